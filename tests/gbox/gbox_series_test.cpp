// PlotSeries against the per-point calls it stands for: the same pixels and the same pen for
// random series on random boxes, and the calls it leaves out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gbox/gbox.h"
#include "gbox/series.h"
#include "platform/gdi/buffer_surface.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/recording_surface.h"

namespace {

using testing::ElementsAre;

// The calls PlotSeries stands for, one per point.
void PlotPerPoint(HDC hdc, GBox& box, const std::vector<double>& x, const std::vector<double>& y,
                  const SeriesStyle& style) {
    const size_t n = std::min(x.size(), y.size());
    if (n == 0) return;
    if (style.clip) {
        const RECT r = box.GetPixelRect();
        SaveDC(hdc);
        IntersectClipRect(hdc, std::min(r.left, r.right), std::min(r.top, r.bottom),
                          std::max(r.left, r.right) + 1, std::max(r.top, r.bottom) + 1);
    }
    // With clipping, a point the axes cannot map breaks the line.
    const auto mappable = [&](size_t i) {
        return std::isfinite(x[i]) && std::isfinite(y[i]) && box.XAxis().Admits(x[i]) &&
               box.YAxis().Admits(y[i]);
    };
    if (style.line.shown) {
        CPen pen;
        pen.CreatePen(style.line.style, style.line.width, style.line.color);
        const CPen* previous = SelectPen(hdc, &pen);
        box.MoveToWorld(x[0], y[0]);
        bool broken = style.clip && !mappable(0);
        for (size_t i = 1; i < n; ++i) {
            if (!style.clip) {
                box.LineToWorld(hdc, x[i], y[i], 1);
            } else if (!mappable(i)) {
                broken = true;
            } else if (broken) {
                box.MoveToWorld(x[i], y[i]);
                broken = false;
            } else {
                box.LineToWorld(hdc, x[i], y[i], 0);
            }
        }
        SelectPen(hdc, previous);
    }
    if (style.marker.halfSize >= 0) {
        for (size_t i = 0; i < n; ++i) {
            box.PlotMarker(hdc, x[i], y[i], style.marker.halfSize, style.marker.color, 1);
        }
    }
    if (style.clip) RestoreDC(hdc, -1);
}

struct Drawn {
    std::vector<uint32_t> pixels;
    POINT pen;
    POINT position;  // the surface's current position
};

template <class Plot>
Drawn DrawOnImage(int width, int height, GBox box, Plot plot) {
    // Grey, so that the white gaps of a dashed pen show.
    Drawn d{std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF808080u), {}, {}};
    BufferSurface surface(PixelBuffer{d.pixels.data(), width, height, width});
    plot(surface.hdc(), box);
    d.pen = box.GetPenPos();
    d.position = surface.CurrentPosition();
    return d;
}

// A random series with the values that matter: walks of steps of about `step` (below a pixel:
// long runs on one pixel), jumps, points outside the window and far beyond it, the window's
// bounds, NaN and the infinities.
std::vector<double> RandomValues(std::mt19937& rng, size_t n, double lo, double hi, double step) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double span = hi - lo;
    std::vector<double> v(n);
    double walk = lo + span * unit(rng);
    for (size_t i = 0; i < n; ++i) {
        const double r = unit(rng);
        if (r < 0.03) {
            v[i] = std::numeric_limits<double>::quiet_NaN();
        } else if (r < 0.05) {
            v[i] = unit(rng) < 0.5 ? std::numeric_limits<double>::infinity()
                                   : -std::numeric_limits<double>::infinity();
        } else if (r < 0.07) {
            v[i] = (unit(rng) < 0.5 ? -1.0 : 1.0) * std::pow(10.0, 20.0 + 288.0 * unit(rng));
        } else if (r < 0.09) {
            v[i] = unit(rng) < 0.5 ? lo : hi;
        } else if (r < 0.15) {
            walk = lo - span + 3.0 * span * unit(rng);  // a jump, maybe outside
            v[i] = walk;
        } else {
            walk += (unit(rng) - 0.5) * 2 * step;
            // Kept near the window, so that most points are drawn.
            if (walk < lo - 0.1 * span || walk > hi + 0.1 * span) walk = lo + span * unit(rng);
            v[i] = walk;
        }
    }
    return v;
}

// In every pen: one pixel or wider (whose lines of no length are round dots), solid, dashed,
// dotted and PS_NULL; a third of them clipped at the frame, with segments that enter, leave and
// cross the window and points far beyond it.
TEST(PlotSeries, SamePixelsAndPenAsThePerPointCalls) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> size(20, 160);
    const int halfSizes[] = {-1, 0, 1, 3};
    const int widths[] = {1, 1, 0, 2, 3, 6};
    const int penStyles[] = {PS_SOLID,      PS_SOLID, PS_DASH,       PS_DOT,
                             PS_DASHDOTDOT, PS_NULL,  PS_INSIDEFRAME};
    for (int trial = 0; trial < 600; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int width = size(rng), height = size(rng);
        GBox box;
        box.m_roundScales = 0;
        box.m_visible = trial % 50 == 7 ? 0 : 1;
        // One box in six with a logarithmic axis (x, y or both) over positive values; the
        // random values around it include values at and below 0, which it refuses.
        const bool logX = trial % 6 == 5 && trial % 4 != 1;
        const bool logY = trial % 6 == 5 && trial % 4 != 3;
        box.SetAxisScales(logX ? AxisScale::kLogarithmic : AxisScale::kLinear,
                          logY ? AxisScale::kLogarithmic : AxisScale::kLinear);
        const double xMin =
            logX ? std::pow(10.0, -3.0 + 4.0 * unit(rng)) : -10.0 + 20.0 * unit(rng);
        const double yMin =
            logY ? std::pow(10.0, -3.0 + 4.0 * unit(rng)) : -10.0 + 20.0 * unit(rng);
        const double xSpan = std::pow(10.0, -3.0 + 5.0 * unit(rng)) * (logX ? xMin : 1.0);
        const double ySpan = std::pow(10.0, -3.0 + 5.0 * unit(rng)) * (logY ? yMin : 1.0);
        box.SetWorld(xMin, yMin, xMin + xSpan, yMin + ySpan);
        box.SetScreenPercent(static_cast<int>(unit(rng) * 30), static_cast<int>(unit(rng) * 30),
                             70 + static_cast<int>(unit(rng) * 31),
                             70 + static_cast<int>(unit(rng) * 31));
        box.Layout(RECT{0, 0, width, height});
        box.MoveToWorld(xMin + xSpan * unit(rng), yMin + ySpan * unit(rng));

        // Now and then a series longer than PlotSeries's blocks of 1024 points.
        const size_t n = static_cast<size_t>(unit(rng) * (trial % 10 == 0 ? 5000 : 300));
        // Steps of a third of a pixel, about one, and several.
        const double pixels = (trial / 4) % 3 == 0 ? 0.3 : (trial / 4) % 3 == 1 ? 1.0 : 4.0;
        std::vector<double> x = RandomValues(rng, n, xMin, xMin + xSpan, pixels * xSpan / width);
        std::vector<double> y = RandomValues(rng, n + (trial % 5 == 3 ? 4 : 0), yMin, yMin + ySpan,
                                             pixels * ySpan / height);
        SeriesStyle style =
            SeriesStyle::Line(RGB(200, static_cast<BYTE>(trial), 40),
                              widths[static_cast<size_t>(trial / 7) % std::size(widths)],
                              penStyles[static_cast<size_t>(trial) % std::size(penStyles)])
                .WithMarkers(halfSizes[(trial / 3) % 4], RGB(static_cast<BYTE>(trial), 40, 200));
        style.line.shown = unit(rng) < 0.7;
        style.clip = trial % 3 == 1;

        const Drawn expected = DrawOnImage(
            width, height, box, [&](HDC hdc, GBox& b) { PlotPerPoint(hdc, b, x, y, style); });
        const Drawn actual = DrawOnImage(
            width, height, box, [&](HDC hdc, GBox& b) { PlotSeries(hdc, b, x, y, style); });
        ASSERT_EQ(actual.pixels, expected.pixels);
        ASSERT_EQ(actual.pen, expected.pen);
        ASSERT_EQ(actual.position, expected.position);
    }
}

// A point inside the window whose pixel lies past the 32-bit range saturates as RoundToPixel
// says, in the series as in the per-point calls: a box over the whole 32-bit plane with a world
// far from 0, whose right edge maps to just past 2^31 - 1. The pen already stands on that pixel,
// so the series draws no line and leaves the surface's position there.
TEST(PlotSeries, SaturatedPixelsAsThePerPointCalls) {
    GBox box;
    box.m_roundScales = 0;
    box.SetWorld(1e15, 0.0, 1e15 + 1.0, 1.0);
    box.SetScreenPercent(1, 1, 100, 100);
    box.Layout(RECT{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647});
    box.MoveToWorld(1e15 + 1.0, 0.5);
    ASSERT_EQ(box.GetPenPos().x, 2147483647);
    const std::vector<double> x{1e15 + 1.0, 1e15 + 1.0}, y{0.5, 0.5};
    const SeriesStyle style;
    const Drawn expected =
        DrawOnImage(8, 8, box, [&](HDC hdc, GBox& b) { PlotPerPoint(hdc, b, x, y, style); });
    const Drawn actual =
        DrawOnImage(8, 8, box, [&](HDC hdc, GBox& b) { PlotSeries(hdc, b, x, y, style); });
    EXPECT_EQ(actual.position, expected.position);
    EXPECT_EQ(actual.pen, expected.pen);
}

// What is left out, on the default box laid out in 800 x 600 (origin at pixel (507, 300), one
// pixel 1 / 213.33 wide and 1 / 240 high).
TEST(PlotSeries, LeavesOutWhatChangesNoPixel) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        SeriesStyle style;
        std::vector<std::string> calls;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        // Four points on pixel (507, 300): no line (the surface's position still goes to the
        // pen, as the lines of no length would take it), one marker.
        {"OnePixel", {0.0, 0.001, 0.002, 0.0015}, {0.0, 0.001, -0.001, 0.0},
         SeriesStyle().WithMarkers(0, 0xA0), {"MoveToEx 507 300", "SetPixel 507 300 0x0000A0"}},
        // The run on (560, 180) draws one line and one marker; NaN and the point outside draw
        // nothing, and the last point, back on (560, 180), nothing either.
        {"RunsAndGaps", {0.0, 0.25, 0.251, nan, 1.5, 0.25}, {0.0, 0.5, 0.501, 0.5, 0.5, 0.5},
         SeriesStyle().WithMarkers(0, 0xA0),
         {"MoveToEx 507 300", "LineTo 560 180", "SetPixel 507 300 0x0000A0",
          "SetPixel 560 180 0x0000A0"}},
        // Without a line the first point has no pen to compare with: its marker is drawn.
        {"MarkersOnly", {0.25, 0.251}, {0.5, 0.5}, SeriesStyle::Markers(0, 0xA0),
         {"SetPixel 560 180 0x0000A0"}},
        // Unequal lengths: the third x has no y.
        {"ShorterY", {0.0, 0.25, 1.0}, {0.0, 0.5}, SeriesStyle(),
         {"MoveToEx 507 300", "LineTo 560 180"}},
        // The series' pen is selected for the line and the surface's put back; in a wide pen
        // the first line of no length is its round dot, the next one nothing.
        {"WidePenDot", {0.0, 0.001, 0.002}, {0.0, 0.0, 0.0}, SeriesStyle::Line(0xFF, 3),
         {"SelectPen PS_SOLID 3 0x0000FF", "MoveToEx 507 300", "LineTo 507 300",
          "SelectPen PS_SOLID 1 0x000000"}},
        // So is a first line of no length from a start outside the window (just right of it,
        // on the pixel of the right edge).
        {"WidePenDotFromOutside", {1.0000001, 1.0}, {0.0, 0.0}, SeriesStyle::Line(0xFF, 3),
         {"SelectPen PS_SOLID 3 0x0000FF", "MoveToEx 720 300", "LineTo 720 300",
          "SelectPen PS_SOLID 1 0x000000"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBox box;
        box.Layout(RECT{0, 0, 800, 600});
        RecordingSurface surface;
        PlotSeries(surface.hdc(), box, c.x, c.y, c.style);
        EXPECT_EQ(surface.lines(), c.calls);
    }
}

// Zoomed in on a zigzag (0,0) (1,10) (2,0) (3,10) (4,0) shown in y -1..5: without clipping only
// the points at 0 are inside and the line is flat; clipped, each segment is drawn where it
// crosses the window, up to its top edge, and nothing outside the frame.
TEST(PlotSeries, ClippedSegmentsCrossTheWindow) {
    GBox box;
    box.m_roundScales = 0;
    box.SetWorld(0.0, -1.0, 4.0, 5.0);
    box.SetScreenPercent(10, 10, 90, 90);
    box.Layout(RECT{0, 0, 100, 100});
    const RECT frame = box.GetPixelRect();  // 10, 10, 90, 90
    const std::vector<double> x{0, 1, 2, 3, 4}, y{0, 10, 0, 10, 0};
    for (const bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "clipped" : "range-checked");
        const SeriesStyle style = clip ? SeriesStyle().Clipped() : SeriesStyle();
        const Drawn d =
            DrawOnImage(100, 100, box, [&](HDC hdc, GBox& b) { PlotSeries(hdc, b, x, y, style); });
        int above = 0, outside = 0;
        for (int py = 0; py < 100; ++py) {
            for (int px = 0; px < 100; ++px) {
                if (d.pixels[static_cast<size_t>(py * 100 + px)] != 0xFF000000u) continue;
                if (py < 50) ++above;
                if (px < frame.left || px > frame.right || py < frame.top || py > frame.bottom) {
                    ++outside;
                }
            }
        }
        EXPECT_EQ(above > 0, clip);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
