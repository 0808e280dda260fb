// One paint of the demo scene, as the view paints it: on the Qt surface of an RGB32 picture
// (the widget's backing store is one), at 800 x 600 and 1920 x 1080. Beside it, in the same
// run, the baseline: the same primitives (the scene's calls, captured once) drawn by hand with
// a plain QPainter, and the scene on a null surface, which is what the box's logic costs alone.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene.h"
#include "platform/qt_surface.h"
#include "platform/surface.h"

namespace {

constexpr ClickReadout kReadout{{600, 120}, 0.4375, 0.75};

// The scene's calls as plain data, for the hand-written baseline.
struct Primitive {
    // The kind decides what the other fields hold: Rect has left, top, right and bottom in a..d;
    // Move and Line have their target in a and b; Pixel has its place in a and b and its colour in
    // c; Text has its place in a and b and its characters in text; Font uses font alone.
    enum Kind { Rect, Move, Line, Pixel, Text, Font } kind;
    int a, b, c, d;
    std::string text;
    LogicalFont font;
};

// Appends in call order, and the order must be kept: Move and Font draw nothing themselves but set
// the position and font that later entries rely on.
class CaptureSurface final : public Surface {
public:
    std::vector<Primitive> primitives;

protected:
    void OnRectangle(const RECT& r) override {
        primitives.push_back({Primitive::Rect, r.left, r.top, r.right, r.bottom, {}, {}});
    }
    void OnMoveTo(POINT p) override {
        primitives.push_back({Primitive::Move, p.x, p.y, 0, 0, {}, {}});
    }
    // The first point is dropped, since PaintByHand follows the pen position itself from the Move
    // and Line entries.
    void OnLineTo(POINT, POINT p) override {
        primitives.push_back({Primitive::Line, p.x, p.y, 0, 0, {}, {}});
    }
    void OnSetPixel(int x, int y, COLORREF c) override {
        // The colour travels as an int to share the field c; PaintByHand casts it back before
        // taking its channels.
        primitives.push_back({Primitive::Pixel, x, y, static_cast<int>(c), 0, {}, {}});
    }
    void OnTextOut(int x, int y, std::string_view t) override {
        // Copied into a string of its own, because a string_view does not keep its characters
        // alive until the replay.
        primitives.push_back({Primitive::Text, x, y, 0, 0, std::string(t), {}});
    }
    void OnSelectFont(const LogicalFont& f) override {
        primitives.push_back({Primitive::Font, 0, 0, 0, 0, {}, f});
    }
};

std::vector<Primitive> CaptureScene(int width, int height) {
    CaptureSurface capture;
    GBox box;
    DrawScene(capture.hdc(), RECT{0, 0, width, height}, box, kReadout);
    return capture.primitives;
}

// The primitives as one would draw them straight with QPainter: outlined white rectangles,
// one-pixel lines, one-pixel fills, and opaque text in a serif font.
void PaintByHand(QPainter& painter, const std::vector<Primitive>& primitives) {
    // Pen, brush, background and font are set on each call, because the caller makes a new
    // QPainter for each pass and that starts from Qt's defaults.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    int ascent = QFontMetrics(font).ascent();
    QPoint position(0, 0);
    for (const Primitive& p : primitives) {
        switch (p.kind) {
            case Primitive::Rect:
                // QPainter's one-pixel outline reaches one pixel past the given width and height,
                // while a RECT's right and bottom lie outside it. With left 10 and right 20 the
                // width passed is 9, and columns 10 to 19 are covered.
                painter.drawRect(p.a, p.b, p.c - p.a - 1, p.d - p.b - 1);
                break;
            case Primitive::Move:
                position = QPoint(p.a, p.b);
                break;
            case Primitive::Line:
                painter.drawLine(position, QPoint(p.a, p.b));
                // The end becomes the next start, so a run of Line entries after one Move draws a
                // connected path.
                position = QPoint(p.a, p.b);
                break;
            case Primitive::Pixel: {
                const auto c = static_cast<COLORREF>(p.c);
                painter.fillRect(p.a, p.b, 1, 1, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
                break;
            }
            case Primitive::Text:
                // The recorded y is the top of the text but drawText wants the baseline, so the
                // ascent is added: top 100 with an ascent of 13 draws at 113.
                painter.drawText(p.a, p.b + ascent, QString::fromLatin1(p.text.c_str()));
                break;
            case Primitive::Font:
                font = QFont(p.font.faceName.empty() ? QStringLiteral("Liberation Sans")
                                                     : QStringLiteral("Liberation Serif"));
                // A height of 16 gives 14 pixels and 3 gives 1; heights of 2 or less, negative
                // ones included, fall back to 14, so the size handed to Qt is always positive.
                font.setPixelSize(p.font.height > 2 ? p.font.height - 2 : 14);
                font.setItalic(p.font.italic != 0);
                font.setWeight(p.font.weight >= 600 ? QFont::DemiBold : QFont::Normal);
                painter.setFont(font);
                // Must be measured again after every font change, or later text would sit at the
                // old font's height.
                ascent = QFontMetrics(font).ascent();
                break;
        }
    }
}

void SetSize(benchmark::State& state, int* width, int* height) {
    *width = static_cast<int>(state.range(0));
    *height = static_cast<int>(state.range(1));
}

void BM_SceneOnQtSurface(benchmark::State& state) {
    int width, height;
    SetSize(state, &width, &height);
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents. The fill happens once, outside the timing, so each
    // later pass paints over the one before.
    image.fill(Qt::white);
    GBox box;
    for (auto _ : state) {
        // Made and destroyed inside the loop, so its setup and teardown are timed, as the
        // QPainter's are in the baseline.
        QtSurface surface(&image);
        DrawScene(surface.hdc(), RECT{0, 0, width, height}, box, kReadout);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations());
}

void BM_HandWrittenQPainter(benchmark::State& state) {
    int width, height;
    SetSize(state, &width, &height);
    // Captured before the loop, so the baseline's time holds none of the box's own work.
    const std::vector<Primitive> primitives = CaptureScene(width, height);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintByHand(painter, primitives);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations());
    state.counters["primitives"] = static_cast<double>(primitives.size());
}

void BM_SceneOnNullSurface(benchmark::State& state) {
    int width, height;
    SetSize(state, &width, &height);
    GBox box;
    NullSurface surface;
    for (auto _ : state) DrawScene(surface.hdc(), RECT{0, 0, width, height}, box, kReadout);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SceneOnQtSurface)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandWrittenQPainter)
    ->Args({800, 600})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneOnNullSurface)
    ->Args({800, 600})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);
