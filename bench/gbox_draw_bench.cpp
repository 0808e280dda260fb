// The graph box drawing onto an 800 x 600 image through the Qt surface, each case beside a
// hand-written QPainter program (antialiasing off) drawing the same primitives into the same
// image in the same run.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gbox/gbox.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/qt_surface.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCurvePoints = 1'000'000;

QImage WhiteImage() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The demo curve with a step small enough that every point lies inside the default box.
struct Curve {
    std::vector<double> x, y;
    Curve() : x(kCurvePoints), y(kCurvePoints) {
        for (int i = 0; i < kCurvePoints; ++i) {
            const double t = (i + 1) * (1.0 / kCurvePoints);
            const double s = std::sin(6.28 * t);
            x[static_cast<size_t>(i)] = t;
            y[static_cast<size_t>(i)] = s * s;
        }
    }
};

const Curve& TheCurve() {
    static const Curve curve;
    return curve;
}

void BM_Draw_Surface(benchmark::State& state) {
    QImage image = WhiteImage();
    QtSurface surface(&image);
    HDC dc = surface.hdc();
    CFont font;
    GBox::MakeFont(12, 6, 0, 0, font);
    SelectFont(dc, &font);
    GBox box;
    for (auto _ : state) {
        box.Draw(dc, RECT{0, 0, kWidth, kHeight});
        benchmark::ClobberMemory();
    }
    SelectFont(dc, &Surface::DefaultFont());
}
BENCHMARK(BM_Draw_Surface)->Unit(benchmark::kMicrosecond);

// What a typical Qt program writes for the same frame: two rectangles, 14 tick lines and 9
// texts with an opaque background, at the same pixels.
void BM_Draw_QPainter(benchmark::State& state) {
    QImage image = WhiteImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    QFont font("Liberation Serif");
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    struct Text { int x, y; const char* s; };
    const Text texts[] = {{380, 556, "-0.50"}, {544, 556, "0.25"}, {704, 556, "1.00"},
                          {352, 532, "-1.00"}, {352, 412, "-0.50"}, {359, 292, "0.00"},
                          {359, 172, "0.50"},  {359, 52, "1.00"},   {536, 35, "tobrel"}};
    const int ascent = painter.fontMetrics().ascent();
    for (auto _ : state) {
        painter.drawRect(399, 59, 321, 481);
        painter.drawRect(400, 60, 319, 479);
        for (int i = 0; i < 5; ++i) {
            const int x = 400 + 80 * i;
            painter.drawLine(x, 540, x, i % 2 ? 552 : 558);
        }
        for (int j = 0; j < 9; ++j) {
            const int y = 540 - 60 * j;
            painter.drawLine(400, y, j % 2 ? 392 : 388, y);
        }
        for (const Text& t : texts) painter.drawText(t.x, t.y + ascent, QString::fromLatin1(t.s));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Draw_QPainter)->Unit(benchmark::kMicrosecond);

void BM_Curve1e6_Surface(benchmark::State& state) {
    const Curve& curve = TheCurve();
    QImage image = WhiteImage();
    QtSurface surface(&image);
    HDC dc = surface.hdc();
    GBox box;
    box.Layout(RECT{0, 0, kWidth, kHeight});
    for (auto _ : state) {
        box.MoveToWorld(0.0, 0.0);
        for (size_t i = 0; i < curve.x.size(); ++i) {
            box.LineToWorld(dc, curve.x[i], curve.y[i], 1);
            box.PlotMarker(dc, curve.x[i], curve.y[i], 1, RGB(160, 0, 0), 1);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCurvePoints);
}
BENCHMARK(BM_Curve1e6_Surface)->Unit(benchmark::kMillisecond);

// The floor: the same pixels written straight into the image's memory by a plain loop, a hand
// Bresenham for the lines (end pixel left out) and direct stores for the markers, with the
// same mapping arithmetic; no seam, no checks beyond the window.
void BM_Curve1e6_Floor(benchmark::State& state) {
    const Curve& curve = TheCurve();
    QImage image = WhiteImage();
    auto* bits = reinterpret_cast<uint32_t*>(image.bits());
    const int stride = static_cast<int>(image.bytesPerLine() / 4);
    GBox box;
    box.Layout(RECT{0, 0, kWidth, kHeight});
    const GBox::Mapping m = box.GetMapping();
    auto put = [&](int x, int y, uint32_t v) {
        if (static_cast<unsigned>(x) < kWidth && static_cast<unsigned>(y) < kHeight) {
            bits[y * stride + x] = v;
        }
    };
    for (auto _ : state) {
        int px = static_cast<int>(0.0 * m.xScale - m.xOffset + 0.5);
        int py = static_cast<int>(0.0 * m.yScale - m.yOffset + 0.5);
        for (size_t i = 0; i < curve.x.size(); ++i) {
            const int x = static_cast<int>(curve.x[i] * m.xScale - m.xOffset + 0.5);
            const int y = static_cast<int>(curve.y[i] * m.yScale - m.yOffset + 0.5);
            // Bresenham from (px, py) to (x, y), the end pixel excluded.
            int dx = std::abs(x - px), sx = px < x ? 1 : -1;
            int dy = -std::abs(y - py), sy = py < y ? 1 : -1;
            int err = dx + dy, cx = px, cy = py;
            while (cx != x || cy != y) {
                put(cx, cy, 0xFF000000u);
                const int e2 = 2 * err;
                if (e2 >= dy) { err += dy; cx += sx; }
                if (e2 <= dx) { err += dx; cy += sy; }
            }
            for (int ddx = -1; ddx <= 1; ++ddx) {
                for (int ddy = -1; ddy <= 1; ++ddy) put(x + ddx, y + ddy, 0xFFA00000u);
            }
            px = x;
            py = y;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCurvePoints);
}
BENCHMARK(BM_Curve1e6_Floor)->Unit(benchmark::kMillisecond);

// The same polyline and 3 x 3 markers with QPainter's fastest plain calls.
void BM_Curve1e6_QPainter(benchmark::State& state) {
    const Curve& curve = TheCurve();
    QImage image = WhiteImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    GBox box;
    box.Layout(RECT{0, 0, kWidth, kHeight});
    const QColor marker(160, 0, 0);
    for (auto _ : state) {
        POINT pen = box.WorldToPixel(0.0, 0.0, 0);
        for (size_t i = 0; i < curve.x.size(); ++i) {
            const POINT p = box.WorldToPixel(curve.x[i], curve.y[i], 1);
            painter.drawLine(pen.x, pen.y, p.x, p.y);
            painter.fillRect(p.x - 1, p.y - 1, 3, 3, marker);
            pen = p;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCurvePoints);
}
BENCHMARK(BM_Curve1e6_QPainter)->Unit(benchmark::kMillisecond);

}  // namespace
