// PlotSeries against the per-point calls it stands for: the same pixels and the same pen for
// random series on random boxes, drawn from spans and through a SeriesData's index (assigned
// whole or appended piece by piece), long series of every shape through the index, and the
// calls it leaves out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gbox/gbox.h"
#include "gbox/series.h"
#include "gbox/series_data.h"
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

// Where two pictures of that width first differ, and in how many pixels; empty when they do not.
std::string FirstDifference(const std::vector<uint32_t>& actual,
                            const std::vector<uint32_t>& expected, int width) {
    size_t first = actual.size(), count = 0;
    for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        if (count++ == 0) first = i;
    }
    if (count == 0 && actual.size() == expected.size()) return "";
    const size_t w = static_cast<size_t>(width);
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % w) +
           ", " + std::to_string(first / w) + ")";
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

// The points of x and y appended to a series in pieces of random length.
SeriesData AppendedInPieces(std::mt19937& rng, std::span<const double> x,
                            std::span<const double> y) {
    std::uniform_int_distribution<size_t> piece(1, 200);
    const size_t n = std::min(x.size(), y.size());
    SeriesData data;
    for (size_t at = 0; at < n;) {
        const size_t k = std::min(n - at, piece(rng));
        if (k == 1) {
            data.Append(x[at], y[at]);
        } else {
            data.Append(x.subspan(at, k), y.subspan(at, k));
        }
        at += k;
    }
    return data;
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

        // Through the index, of the points assigned at once or appended in pieces of 1 to 200.
        const SeriesData data = trial % 2 == 0 ? SeriesData(x, y) : AppendedInPieces(rng, x, y);
        const Drawn indexed = DrawOnImage(
            width, height, box, [&](HDC hdc, GBox& b) { PlotSeries(hdc, b, data, style); });
        ASSERT_EQ(indexed.pixels, expected.pixels);
        ASSERT_EQ(indexed.pen, expected.pen);
        ASSERT_EQ(indexed.position, expected.position);
    }
}

// Long series of every shape through the index against the per-point calls, in the one-pixel
// solid pen that the index draws, with and without clipping and markers, in views that show
// the whole series, a hundredth of it about the centre, and the series in a hundredth of the
// window. The series lie in 0..1 by 0..1 unless they jump; each is also appended in pieces,
// and the index kept by the appends draws the same pixels.
enum class Shape {
    kSmooth,     // x sorted, a sine of four periods: long runs on one pixel, column and row
    kNoisy,      // x sorted, y random: every line long, thousands of points on each column
    kLissajous,  // x not sorted: a closed curve crossing itself
    kColumns,    // runs of 5000 points on one x, y random: whole blocks on one column
    kWalk,       // a random walk in both coordinates, about a hundredth of a pixel a step
    kHoles,      // the smooth curve with a NaN, an infinity or a far value now and then
    kFar,        // the smooth curve with jumps to 1e300 and back: lines to far coordinates
};

std::vector<double> ShapeX(Shape shape, size_t n, std::mt19937& rng) {
    std::vector<double> x(n);
    std::normal_distribution<double> step(0.0, 3e-5);
    double walk = 0.5;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        switch (shape) {
            case Shape::kLissajous:
                x[i] = 0.5 + 0.45 * std::sin(6 * std::numbers::pi * t + 0.5);
                break;
            case Shape::kColumns:
                x[i] = static_cast<double>(i / 5000) * 5000.0 / static_cast<double>(n);
                break;
            case Shape::kWalk:
                walk = std::clamp(walk + step(rng), 0.0, 1.0);
                x[i] = walk;
                break;
            default: x[i] = t; break;
        }
    }
    return x;
}

std::vector<double> ShapeY(Shape shape, const std::vector<double>& x, std::mt19937& rng) {
    const size_t n = x.size();
    std::vector<double> y(n);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> step(0.0, 3e-5);
    double walk = 0.5;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        const double smooth = 0.5 + 0.4 * std::sin(8 * std::numbers::pi * (x[i] - 0.5));
        switch (shape) {
            case Shape::kNoisy:
            case Shape::kColumns: y[i] = unit(rng); break;
            case Shape::kLissajous: y[i] = 0.5 + 0.45 * std::sin(8 * std::numbers::pi * t); break;
            case Shape::kWalk:
                walk = std::clamp(walk + step(rng), 0.0, 1.0);
                y[i] = walk;
                break;
            case Shape::kHoles: {
                const double r = unit(rng);
                y[i] = r < 2e-5   ? std::numeric_limits<double>::quiet_NaN()
                       : r < 3e-5 ? std::numeric_limits<double>::infinity()
                       : r < 4e-5 ? -1e200
                                  : smooth;
                break;
            }
            case Shape::kFar:
                y[i] = unit(rng) < 1e-4 ? (unit(rng) < 0.5 ? 1e300 : -1e300) : smooth;
                break;
            default: y[i] = smooth; break;
        }
    }
    return y;
}

TEST(PlotSeries, LongSeriesThroughTheIndexAsThePerPointCalls) {
    struct View {
        const char* name;
        double xMin, yMin, xMax, yMax;
    };
    const View views[] = {
        {"whole", 0.0, 0.0, 1.0, 1.0},
        {"zoomed in", 0.495, 0.495, 0.505, 0.505},
        {"zoomed out", -49.5, -49.5, 50.5, 50.5},
        {"off the side", 0.9, 0.3, 1.3, 0.7},
    };
    struct Case {
        const char* name;
        Shape shape;
        size_t n;
    };
    const Case cases[] = {
        {"smooth", Shape::kSmooth, 1'000'000},
        {"noisy", Shape::kNoisy, 200'000},
        {"lissajous", Shape::kLissajous, 300'000},
        {"columns", Shape::kColumns, 200'000},
        {"walk", Shape::kWalk, 200'000},
        {"holes", Shape::kHoles, 300'000},
        {"far", Shape::kFar, 200'000},
    };
    std::mt19937 rng(20261225);
    for (const Case& c : cases) {
        const std::vector<double> x = ShapeX(c.shape, c.n, rng);
        const std::vector<double> y = ShapeY(c.shape, x, rng);
        const SeriesData assigned(x, y);
        const SeriesData appended = AppendedInPieces(rng, x, y);
        for (size_t v = 0; v < std::size(views); ++v) {
            const View& view = views[v];
            for (const bool clip : {false, true}) {
                // Markers in every other drawing: they hide the line's end, which must show too.
                const bool markers = (v + (clip ? 1 : 0)) % 2 == 1;
                SCOPED_TRACE(std::string(c.name) + ", " + view.name + (clip ? ", clipped" : "") +
                             (markers ? ", markers" : ""));
                GBox box;
                box.m_roundScales = 0;
                box.SetWorld(view.xMin, view.yMin, view.xMax, view.yMax);
                box.SetScreenPercent(10, 10, 90, 90);
                box.Layout(RECT{0, 0, 320, 240});
                // The one-pixel pen the index draws, and the pens that walk the points, passing
                // over the index's blocks that show nothing.
                for (const auto& [pen, width] :
                     {std::pair{PS_SOLID, 1}, std::pair{PS_SOLID, 3}, std::pair{PS_DASH, 1}}) {
                    SCOPED_TRACE("pen " + std::to_string(pen) + " " + std::to_string(width));
                    SeriesStyle style = SeriesStyle::Line(RGB(0, 0, 200), width, pen);
                    if (markers) style = style.WithMarkers(1, RGB(160, 0, 0));
                    style.clip = clip;
                    const Drawn expected = DrawOnImage(320, 240, box, [&](HDC hdc, GBox& b) {
                        PlotPerPoint(hdc, b, x, y, style);
                    });
                    for (const SeriesData* data : {&assigned, &appended}) {
                        const Drawn actual = DrawOnImage(320, 240, box, [&](HDC hdc, GBox& b) {
                            PlotSeries(hdc, b, *data, style);
                        });
                        ASSERT_EQ(FirstDifference(actual.pixels, expected.pixels, 320), "");
                        ASSERT_EQ(actual.pen, expected.pen);
                        ASSERT_EQ(actual.position, expected.position);
                    }
                }
            }
        }
    }
}

// Series of whole blocks of the index (64 points each) that the index draws from their bounds,
// against the per-point calls, clipped at the frame of a box over 0..1 by 0..1 in 100 x 100.
TEST(PlotSeries, BlocksDrawnFromTheirBoundsAsThePerPointCalls) {
    struct Block {
        double x0, y0, x1, y1;  // the block's points run from (x0, y0) to (x1, y1)
    };
    struct Case {
        const char* name;
        std::vector<Block> blocks;
    };
    const Case cases[] = {
        // A column; a block that goes on up that column, far outside the frame, and then far
        // to the left; and the column again: the line back crosses the frame, and the column
        // between the two stays empty.
        {"ColumnOutAndBack", {{0.5, 0.2, 0.5, 0.3}, {0.5, 5.0, -10.0, 5.0}, {0.5, 0.8, 0.5, 0.9}}},
        // A row, then a column from its last pixel, then the row again: two spans that meet.
        {"RowColumnRow", {{0.2, 0.5, 0.4, 0.5}, {0.4, 0.5, 0.4, 0.8}, {0.4, 0.8, 0.7, 0.8}}},
        // A column that ends on its lowest pixel, reached there only: the line leaves it out.
        {"ColumnEndsOnItsEdge", {{0.3, 0.6, 0.3, 0.9}, {0.3, 0.9, 0.3, 0.1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x, y;
        for (const Block& b : c.blocks) {
            for (int i = 0; i < 64; ++i) {
                x.push_back(b.x0 + (b.x1 - b.x0) * i / 63.0);
                y.push_back(b.y0 + (b.y1 - b.y0) * i / 63.0);
            }
        }
        GBox box;
        box.m_roundScales = 0;
        box.SetWorld(0.0, 0.0, 1.0, 1.0);
        box.SetScreenPercent(10, 10, 90, 90);
        box.Layout(RECT{0, 0, 100, 100});
        const SeriesStyle style = SeriesStyle().Clipped();
        const SeriesData data(x, y);
        const Drawn expected = DrawOnImage(
            100, 100, box, [&](HDC hdc, GBox& b) { PlotPerPoint(hdc, b, x, y, style); });
        const Drawn actual =
            DrawOnImage(100, 100, box, [&](HDC hdc, GBox& b) { PlotSeries(hdc, b, data, style); });
        EXPECT_EQ(FirstDifference(actual.pixels, expected.pixels, 100), "");
        EXPECT_EQ(actual.pen, expected.pen);
        EXPECT_EQ(actual.position, expected.position);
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
