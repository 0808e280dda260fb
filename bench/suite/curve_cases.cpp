// Big data: the demo curve through the graph box onto an 800 x 600 image, LineToWorld and
// PlotMarker (half-size 1, dark red) at every point with the range check on, as the view does,
// over 1e4 and 1e6 points that all lie inside the default box.

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <string>
#include <vector>

#include "bench/suite/support.h"
#include "gbox/gbox.h"
#include "platform/gdi/buffer_surface.h"
#include "platform/qt/qt_surface.h"

namespace bench {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint32_t kMarkerPixel = 0xFFA00000u;  // the demo curve's marker, RGB(160, 0, 0)

GBox LaidOutBox() {
    GBox box;
    box.Layout(RECT{0, 0, kWidth, kHeight});
    return box;
}

void Box(benchmark::State& state, const Curve& curve) {
    Picture picture(kWidth, kHeight);
    GBox box = LaidOutBox();
    for (auto _ : state) {
        picture.Clear();  // before the surface: nothing else writes the image while one lives
        QtSurface surface(&picture.image);
        PlotDemoCurve(surface.hdc(), box, curve);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curve.x.size()));
}

// The same pixels by hand: the mapping's arithmetic (no range check: every point is inside), a
// plain Bresenham for each segment and nine stores for each marker. With checked stores, as a
// plain loop that cannot trust its input must; unchecked, with the marker's stores unrolled, it
// is the least any program can do for these pixels.
template <bool kChecked>
void FloorPlot(Picture& picture, const GBox::Mapping& m, const Curve& curve) {
    const PixelBuffer pixels = picture.buffer();
    POINT pen{static_cast<int>(0.0 * m.xScale - m.xOffset + 0.5),
              static_cast<int>(0.0 * m.yScale - m.yOffset + 0.5)};
    for (size_t i = 0; i < curve.x.size(); ++i) {
        const POINT p{static_cast<int>(curve.x[i] * m.xScale - m.xOffset + 0.5),
                      static_cast<int>(curve.y[i] * m.yScale - m.yOffset + 0.5)};
        FloorLine(pixels, pen, p, kBlack);
        if constexpr (kChecked) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = p.x + dx, y = p.y + dy;
                    if (static_cast<unsigned>(x) < kWidth && static_cast<unsigned>(y) < kHeight) {
                        picture.bits[y * picture.stride + x] = kMarkerPixel;
                    }
                }
            }
        } else {
            uint32_t* corner = picture.bits + (p.y - 1) * picture.stride + (p.x - 1);
            for (int row = 0; row < 3; ++row, corner += picture.stride) {
                corner[0] = kMarkerPixel;
                corner[1] = kMarkerPixel;
                corner[2] = kMarkerPixel;
            }
        }
        pen = p;
    }
}

template <bool kChecked>
void Floor(benchmark::State& state, const Curve& curve) {
    Picture picture(kWidth, kHeight);
    const GBox::Mapping m = LaidOutBox().GetMapping();
    {
        Picture measured(kWidth, kHeight);
        BufferSurface surface(measured.buffer());
        GBox box = LaidOutBox();
        PlotDemoCurve(surface.hdc(), box, curve);
        FloorPlot<kChecked>(picture, m, curve);
        if (!CheckFloor(state, picture.image, measured.image)) return;
    }
    for (auto _ : state) {
        picture.Clear();
        FloorPlot<kChecked>(picture, m, curve);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curve.x.size()));
}

// A typical Qt program: a line from the last point and a filled 3 x 3 square per point.
void WithQPainter(benchmark::State& state, const Curve& curve) {
    Picture picture(kWidth, kHeight);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    const GBox box = LaidOutBox();
    const QColor marker(160, 0, 0);
    for (auto _ : state) {
        picture.Clear();
        POINT pen = box.WorldToPixel(0.0, 0.0, 0);
        for (size_t i = 0; i < curve.x.size(); ++i) {
            const POINT p = box.WorldToPixel(curve.x[i], curve.y[i], 1);
            painter.drawLine(pen.x, pen.y, p.x, p.y);
            painter.fillRect(p.x - 1, p.y - 1, 3, 3, marker);
            pen = p;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curve.x.size()));
}

// The fastest plain QPainter way found: the pixels first, then one polyline and one batch of
// squares.
void WithQPainterBatch(benchmark::State& state, const Curve& curve) {
    Picture picture(kWidth, kHeight);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const GBox box = LaidOutBox();
    const QColor marker(160, 0, 0);
    std::vector<QPoint> points(curve.x.size() + 1);
    std::vector<QRect> squares(curve.x.size());
    for (auto _ : state) {
        picture.Clear();
        const POINT origin = box.WorldToPixel(0.0, 0.0, 0);
        points[0] = QPoint(origin.x, origin.y);
        for (size_t i = 0; i < curve.x.size(); ++i) {
            const POINT p = box.WorldToPixel(curve.x[i], curve.y[i], 1);
            points[i + 1] = QPoint(p.x, p.y);
            squares[i] = QRect(p.x - 1, p.y - 1, 3, 3);
        }
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(marker);
        painter.drawRects(squares.data(), static_cast<int>(squares.size()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(curve.x.size()));
}

[[maybe_unused]] const bool registered = [] {
    struct Size {
        const char* name;
        int points;
    };
    for (const Size size : {Size{"1e4", 10'000}, Size{"1e6", 1'000'000}}) {
        const std::string group = std::string("Curve/") + size.name + "/";
        const int n = size.points;
        const auto unit = n > 100'000 ? benchmark::kMillisecond : benchmark::kMicrosecond;
        // clang-format off
        Register(group + "Box", [n](benchmark::State& s) { Box(s, DemoCurve(n)); }, unit);
        Register(group + "Floor", [n](benchmark::State& s) { Floor<true>(s, DemoCurve(n)); }, unit);
        Register(group + "FloorUnchecked",
                 [n](benchmark::State& s) { Floor<false>(s, DemoCurve(n)); }, unit);
        Register(group + "QPainter", [n](benchmark::State& s) { WithQPainter(s, DemoCurve(n)); },
                 unit);
        Register(group + "QPainterBatch",
                 [n](benchmark::State& s) { WithQPainterBatch(s, DemoCurve(n)); }, unit);
        // clang-format on
    }
    return true;
}();

}  // namespace
}  // namespace bench
