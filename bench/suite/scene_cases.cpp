// One full paint of the demo scene, as the view paints it, at 800 x 600 and 1920 x 1080: the
// background cleared, then the scene on the Qt surface of the RGB32 picture (the widget's
// backing store is one). Beside it the same calls (captured once from the scene) drawn by hand
// with a plain QPainter, texts included; the floor, which writes the scene's pixels without
// the texts; and the scene on a null surface, which is what the box's logic costs alone.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene.h"
#include "bench/suite/support.h"
#include "platform/gdi/buffer_surface.h"
#include "platform/gdi/surface.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_surface.h"

namespace bench {
namespace {

constexpr ClickReadout kReadout{{600, 120}, 0.4375, 0.75};

// The scene's calls as plain data.
struct Primitive {
    enum Kind { Rect, Move, Line, Pixel, Text, Font } kind;
    int a, b, c, d;
    std::string text;
    LogicalFont font;
};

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
    void OnLineTo(POINT, POINT p) override {
        primitives.push_back({Primitive::Line, p.x, p.y, 0, 0, {}, {}});
    }
    void OnSetPixel(int x, int y, COLORREF c) override {
        primitives.push_back({Primitive::Pixel, x, y, static_cast<int>(c), 0, {}, {}});
    }
    void OnTextOut(int x, int y, std::string_view t) override {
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

void BoxOnQtSurface(benchmark::State& state, int width, int height) {
    Picture picture(width, height);
    GBox box;
    for (auto _ : state) {
        picture.Clear();
        QtSurface surface(&picture.image);
        DrawScene(surface.hdc(), RECT{0, 0, width, height}, box, kReadout);
    }
    benchmark::DoNotOptimize(picture.image.constBits());
    state.SetItemsProcessed(state.iterations());
}

// The primitives as one draws them straight with QPainter: outlined white rectangles, one-pixel
// lines, one-pixel fills, and opaque text in a serif font.
void PaintByHand(QPainter& painter, const std::vector<Primitive>& primitives) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    QFont font = QtFontFace("");
    font.setPixelSize(14);
    painter.setFont(font);
    int ascent = QFontMetrics(font).ascent();
    QPoint position(0, 0);
    for (const Primitive& p : primitives) {
        switch (p.kind) {
            case Primitive::Rect: painter.drawRect(p.a, p.b, p.c - p.a - 1, p.d - p.b - 1); break;
            case Primitive::Move: position = QPoint(p.a, p.b); break;
            case Primitive::Line:
                painter.drawLine(position, QPoint(p.a, p.b));
                position = QPoint(p.a, p.b);
                break;
            case Primitive::Pixel: {
                const auto c = static_cast<COLORREF>(p.c);
                painter.fillRect(p.a, p.b, 1, 1, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
                break;
            }
            case Primitive::Text:
                painter.drawText(p.a, p.b + ascent, QString::fromLatin1(p.text.c_str()));
                break;
            case Primitive::Font:
                font = QtFontFace(p.font.faceName);
                font.setPixelSize(p.font.height > 2 ? p.font.height - 2 : 14);
                font.setItalic(p.font.italic != 0);
                font.setWeight(p.font.weight >= 600 ? QFont::DemiBold : QFont::Normal);
                painter.setFont(font);
                ascent = QFontMetrics(font).ascent();
                break;
        }
    }
}

void WithQPainter(benchmark::State& state, int width, int height) {
    const std::vector<Primitive> primitives = CaptureScene(width, height);
    Picture picture(width, height);
    for (auto _ : state) {
        picture.Clear();
        QPainter painter(&picture.image);
        PaintByHand(painter, primitives);
    }
    benchmark::DoNotOptimize(picture.image.constBits());
    state.SetItemsProcessed(state.iterations());
}

// The floor's form of the scene, in the scene's order (later lines cross earlier markers):
// rectangles, lines and single pixels that lie inside the picture (in the demo scene all do,
// which the floor's check confirms); no texts.
struct FloorScene {
    struct Op {
        enum Kind { Rect, Line, Dot } kind;
        // Rect: sorted corners; Line: from (left, top) to (right, bottom); Dot: (left, top).
        RECT r;
        uint32_t value;
    };
    std::vector<Op> ops;

    FloorScene(const std::vector<Primitive>& primitives, int width, int height) {
        const auto inside = [&](POINT q) {
            return q.x >= 0 && q.y >= 0 && q.x < width && q.y < height;
        };
        POINT position{0, 0};
        for (const Primitive& p : primitives) {
            switch (p.kind) {
                case Primitive::Rect: {
                    const RECT r = SortedRect(RECT{p.a, p.b, p.c, p.d});
                    if (r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height) {
                        ops.push_back({Op::Rect, r, kBlack});
                    }
                    break;
                }
                case Primitive::Move: position = POINT{p.a, p.b}; break;
                case Primitive::Line: {
                    const POINT to{p.a, p.b};
                    if (inside(position) && inside(to)) {
                        ops.push_back({Op::Line, RECT{position.x, position.y, to.x, to.y}, kBlack});
                    }
                    position = to;
                    break;
                }
                case Primitive::Pixel:
                    if (inside(POINT{p.a, p.b})) {
                        ops.push_back({Op::Dot, RECT{p.a, p.b, 0, 0},
                                       ArgbFromColor(static_cast<COLORREF>(p.c))});
                    }
                    break;
                case Primitive::Text:
                case Primitive::Font: break;
            }
        }
    }

    void Paint(Picture& picture) const {
        const PixelBuffer pixels = picture.buffer();
        for (const Op& op : ops) {
            switch (op.kind) {
                case Op::Rect: FloorRectangle(picture.bits, picture.stride, op.r); break;
                case Op::Line:
                    FloorLine(pixels, POINT{op.r.left, op.r.top}, POINT{op.r.right, op.r.bottom},
                              op.value);
                    break;
                case Op::Dot: FloorPut(pixels, op.r.left, op.r.top, op.value); break;
            }
        }
    }
};

void Floor(benchmark::State& state, int width, int height) {
    const FloorScene scene(CaptureScene(width, height), width, height);
    Picture picture(width, height);
    {
        Picture measured(width, height);
        BufferSurface surface(measured.buffer());
        GBox box;
        DrawScene(surface.hdc(), RECT{0, 0, width, height}, box, kReadout);
        scene.Paint(picture);
        if (!CheckFloor(state, picture.image, measured.image)) return;
    }
    for (auto _ : state) {
        picture.Clear();
        scene.Paint(picture);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BoxOnNullSurface(benchmark::State& state, int width, int height) {
    GBox box;
    NullSurface surface;
    for (auto _ : state) DrawScene(surface.hdc(), RECT{0, 0, width, height}, box, kReadout);
    state.SetItemsProcessed(state.iterations());
}

[[maybe_unused]] const bool registered = [] {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{800, 600}, Size{1920, 1080}}) {
        const std::string group =
            "Scene/" + std::to_string(size.width) + "x" + std::to_string(size.height) + "/";
        const int w = size.width, h = size.height;
        const auto unit = benchmark::kMicrosecond;
        // clang-format off
        Register(group + "Box", [w, h](benchmark::State& s) { BoxOnQtSurface(s, w, h); }, unit);
        Register(group + "Floor", [w, h](benchmark::State& s) { Floor(s, w, h); }, unit);
        Register(group + "QPainter", [w, h](benchmark::State& s) { WithQPainter(s, w, h); }, unit);
        Register(group + "NullSurface", [w, h](benchmark::State& s) { BoxOnNullSurface(s, w, h); },
                 unit);
        // clang-format on
    }
    return true;
}();

}  // namespace
}  // namespace bench
