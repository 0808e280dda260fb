// The point of a series nearest a pixel and the bounds of its showable points, found through the
// index, against every point looked at in turn.

#include "gbox/series_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gbox/gbox.h"
#include "gbox/series_data.h"

namespace {

// Each test works out the expected answer with a plain loop over every point and demands the same
// answer from the indexed search. Series makes the data from a seeded generator, and each test
// pairs every shape as x with every shape as y, on a linear and a logarithmic x axis. PlainNearest
// is the reference for FindNearestPoint, while the bounds test keeps its reference loop inline.
// Results are compared exactly, with no tolerance, so a change to how either side computes a
// distance can break the tests through rounding alone.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The nearest point inside the window, every point in turn; the first of equally near ones.
std::optional<NearestPoint> PlainNearest(const GBox& box, const SeriesData& data, double px,
                                         double py) {
    const AxisMap xAxis = box.XAxis(), yAxis = box.YAxis();
    std::optional<NearestPoint> best;
    for (size_t i = 0; i < data.size(); ++i) {
        const double x = data.X()[i], y = data.Y()[i];
        if (!box.InWorld(x, y)) continue;
        const double dx = xAxis.PixelOfAxis(xAxis.ToAxis(x)) - px;
        const double dy = yAxis.PixelOfAxis(yAxis.ToAxis(y)) - py;
        // Strictly less keeps the lower index when two points are equally near; with <= the last
        // one would win and the index comparison in the test would fail. The first point inside
        // the window is taken whatever its distance.
        if (!best || dx * dx + dy * dy < best->distance2) best = NearestPoint{i, dx * dx + dy * dy};
    }
    return best;
}

// Series of the shapes the search must not be misled by: sorted and not, clouds, holes.
std::vector<std::vector<double>> Series(std::mt19937& rng, size_t n) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> sorted(n), noisy(n), cloud(n), holes(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        // Rises from 0.05 to just under 0.95, so a window from 0.1 to 0.8 cuts points off at both
        // ends.
        sorted[i] = 0.05 + 0.9 * t;
        noisy[i] = unit(rng);
        // The sine makes a little over six turns and the values stay between 0.2 and 0.85, so one
        // value is met again in many separate stretches of the series.
        cloud[i] = 0.5 + 0.3 * std::sin(40 * t) + 0.05 * unit(rng);
        const double r = unit(rng);
        // One draw picks the case: 0.004 gives NaN, 0.015 infinity, 0.025 gives -1e300, and from
        // 0.03 up the point lies on a ramp from 0.5 to 0.9. -1e300 is finite, so it counts towards
        // linear bounds but not logarithmic ones.
        holes[i] = r < 0.01 ? kNaN : r < 0.02 ? kInf : r < 0.03 ? -1e300 : 0.5 + 0.4 * t;
    }
    return {sorted, noisy, cloud, holes};
}

TEST(SeriesSearch, NearestPointAsEveryPointLookedAt) {
    std::mt19937 rng(5);
    const std::vector<std::vector<double>> shapes = Series(rng, 20000);
    // Reaches beyond the 320 by 240 screen on every side, so some probes lie outside the picture.
    std::uniform_real_distribution<double> pixel(-20.0, 340.0);
    for (const AxisScale scale : {AxisScale::kLinear, AxisScale::kLogarithmic}) {
        GBox box;
        box.m_roundScales = 0;
        box.SetAxisScales(scale, AxisScale::kLinear);
        // All the bounds are positive, so the same window works on the logarithmic axis.
        box.SetWorld(0.1, 0.2, 0.8, 0.7);
        box.SetScreenPercent(10, 10, 90, 90);
        box.Layout(RECT{0, 0, 320, 240});
        for (size_t xs = 0; xs < shapes.size(); ++xs) {
            for (size_t ys = 0; ys < shapes.size(); ++ys) {
                const SeriesData data(shapes[xs], shapes[ys]);
                for (int probe = 0; probe < 20; ++probe) {
                    const double px = pixel(rng), py = pixel(rng);
                    SCOPED_TRACE("x shape " + std::to_string(xs) + ", y shape " +
                                 std::to_string(ys) + ", at " + std::to_string(px) + " " +
                                 std::to_string(py));
                    const std::optional<NearestPoint> expected = PlainNearest(box, data, px, py);
                    const std::optional<NearestPoint> found =
                        FindNearestPoint(box, data, px, py, kInf);
                    // Must stop the test on a mismatch, since both values are dereferenced below.
                    // Both may be empty, when no point of the pair lies in the window.
                    ASSERT_EQ(found.has_value(), expected.has_value());
                    if (!found) continue;
                    EXPECT_EQ(found->index, expected->index);
                    EXPECT_EQ(found->distance2, expected->distance2);
                    // A limit at that distance leaves nothing nearer to find.
                    EXPECT_FALSE(FindNearestPoint(box, data, px, py, expected->distance2));
                }
            }
        }
    }
}

TEST(SeriesSearch, ShowableBoundsAsEveryPointLookedAt) {
    std::mt19937 rng(6);
    std::vector<std::vector<double>> shapes = Series(rng, 5000);
    // With no finite value on one axis no point can be shown, so the result must equal
    // SeriesBounds::Empty().
    shapes.push_back(std::vector<double>(5000, kNaN));
    std::vector<double> signs(5000);
    for (size_t i = 0; i < signs.size(); ++i) {
        const double v = static_cast<double>(i);
        // Runs -1, 1.5, 2.5, -4, 4.5 and so on. Paired with itself, its lowest bound is -4999 on
        // linear axes and 1.5 on logarithmic ones.
        signs[i] = i % 3 == 0 ? -1.0 - v : 0.5 + v;
    }
    shapes.push_back(signs);
    for (const AxisScale scale : {AxisScale::kLinear, AxisScale::kLogarithmic}) {
        for (size_t xs = 0; xs < shapes.size(); ++xs) {
            for (size_t ys = 0; ys < shapes.size(); ++ys) {
                SCOPED_TRACE("x shape " + std::to_string(xs) + ", y shape " + std::to_string(ys));
                const SeriesData data(shapes[xs], shapes[ys]);
                SeriesBounds expected = SeriesBounds::Empty();
                for (size_t i = 0; i < data.size(); ++i) {
                    const double x = data.X()[i], y = data.Y()[i];
                    // A point counts as a whole: a finite x beside an infinite y must not widen
                    // the x bounds.
                    if (!std::isfinite(x) || !std::isfinite(y)) continue;
                    if (scale == AxisScale::kLogarithmic && !(x > 0.0 && y > 0.0)) continue;
                    expected.Merge(SeriesBounds{x, x, y, y, false});
                }
                const SeriesBounds found = ShowableBounds(data, scale, scale);
                EXPECT_EQ(found.xMin, expected.xMin);
                EXPECT_EQ(found.xMax, expected.xMax);
                EXPECT_EQ(found.yMin, expected.yMin);
                EXPECT_EQ(found.yMax, expected.yMax);
            }
        }
    }
}

}  // namespace
