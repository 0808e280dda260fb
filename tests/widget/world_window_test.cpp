// The widget's zoom and pan arithmetic on one axis: which ranges can be shown, the zoom, pan,
// rubber-band and fit ranges, and where zooming stops at the limits of the doubles.

#include "widget/world_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "gbox/gbox.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

TEST(WorldWindow, WhichRangesCanBeShown) {
    struct Case {
        const char* name;
        AxisRange r;
        bool showable;
    };
    const Case cases[] = {
        {"Plain", {0, 10}, true},
        {"Empty", {5, 5}, false},
        {"Reversed", {10, 0}, false},
        {"NaN", {kNaN, 1}, false},
        {"Infinite", {0, kInf}, false},
        {"WidestBelowTheLimit", {-8e307, 8e307}, true},
        {"WidthOverflows", {-1e308, 1e308}, false},
        {"NarrowestAtOne", {1, 1 + 1e-12}, true},
        {"BelowTheNarrowestAtOne", {1, 1 + 5e-13}, false},
        {"NarrowestAtABillion", {1e9, 1e9 + 2e-3}, true},
        {"BelowTheNarrowestAtABillion", {1e9, 1e9 + 5e-4}, false},
        {"AbsoluteFloorAboutZero", {0, 1e-290}, true},
        {"BelowTheAbsoluteFloor", {0, 1e-291}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsShowable(c.r), c.showable);
    }
}

TEST(WorldWindow, ZoomPanAndSpan) {
    struct Case {
        const char* name;
        AxisRange result;
        AxisRange expected;
    };
    const AxisRange r{0, 10};
    const Case cases[] = {
        {"ZoomInAboutTheMiddle", ZoomRange(r, 5, 1.25), {1, 9}},
        {"ZoomInAboutTheLeftEdge", ZoomRange(r, 0, 2), {0, 5}},
        {"ZoomOutAboutTheMiddle", ZoomRange(r, 5, 0.8), {-1.25, 11.25}},
        {"ZoomAboutAPointOutside", ZoomRange(r, 20, 2), {10, 15}},
        {"InfiniteFactor", ZoomRange(r, 5, kInf), r},
        {"ZeroFactor", ZoomRange(r, 5, 0), r},
        {"NegativeFactor", ZoomRange(r, 5, -2), r},
        {"NaNAnchor", ZoomRange(r, kNaN, 2), r},
        {"EmptyRangeStaysAsItIs", ZoomRange({3, 3}, 3, 2), {3, 3}},
        {"Pan", PanRange(r, 2.5), {2.5, 12.5}},
        {"PanTooFarForTheWidth", PanRange({0, 1e-3}, 1e12), {0, 1e-3}},
        {"PanBeyondTheDoubles", PanRange(r, kMax), r},
        {"PanByNaN", PanRange(r, kNaN), r},
        {"Span", SpanRange(r, 8, 2), {2, 8}},
        {"SpanOfNoWidth", SpanRange(r, 3, 3), r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.result.min, c.expected.min);
        EXPECT_DOUBLE_EQ(c.result.max, c.expected.max);
    }
}

// Steps of 1.25 until the range stops changing; every range on the way can be shown.
TEST(WorldWindow, ZoomStopsAtTheLimits) {
    struct Case {
        const char* name;
        AxisRange start;
        double factor;
        int steps;
        double lastWidth;
    };
    const Case cases[] = {
        // 1e-11 / 1.25^10 = 1.07e-12; one more would be 8.6e-13, under 1e-12.
        {"InAtOne", {1, 1 + 1e-11}, 1.25, 10, 1.0737e-12},
        // 2e307 * 1.25^9 = 1.49e308; the tenth would be 1.86e308, beyond DBL_MAX.
        {"OutToTheDoubleRange", {-1e307, 1e307}, 0.8, 9, 1.4901e308},
        // About 0 the floor 1e-290 stops it: 1e-289 / 1.25^10 = 1.07e-290.
        {"InAboutZero", {0, 1e-289}, 1.25, 10, 1.0737e-290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxisRange r = c.start;
        int steps = 0;
        for (int i = 0; i < 1000; ++i) {
            const AxisRange next = ZoomRange(r, r.min / 2 + r.max / 2, c.factor);
            if (next == r) break;
            ASSERT_TRUE(IsShowable(next));
            r = next;
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR((r.max - r.min) / c.lastWidth, 1.0, 1e-3);
    }
}

TEST(WorldWindow, FitRangeShowsAllTheData) {
    struct Case {
        const char* name;
        double lo, hi;
        AxisRange expected;
    };
    const Case cases[] = {
        {"Rounded", 0.03, 9.97, {0, 10}},
        {"RoundingWouldLeaveDataOut", -0.05, 10.05, {-0.05, 10.05}},
        {"OneValue", 5, 5, {4, 6}},
        {"Zero", 0, 0, {-1, 1}},
        {"OneHugeValue", 1e300, 1e300, {9e299, 1.1e300}},
        // Narrower than 1e-12 of 1: shown as one value.
        {"BelowTheResolution", 1, 1 + 1e-15, {0, 2}},
        // Wider than DBL_MAX: the middle +- DBL_MAX / 4 = 4.49e307, rounded to steps of 1e307.
        {"WiderThanTheDoubles", -1e308, 1e308, {-5e307, 5e307}},
        // 1.53e308..DBL_MAX would round beyond DBL_MAX, so it stays unrounded.
        {"NearTheLargestDouble", 1.7e308, 1.7e308, {1.53e308, kMax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBox box;
        const AxisRange r = FitRange(box, c.lo, c.hi);
        EXPECT_TRUE(IsShowable(r));
        EXPECT_DOUBLE_EQ(r.min, c.expected.min);
        EXPECT_DOUBLE_EQ(r.max, c.expected.max);
    }
}

}  // namespace
