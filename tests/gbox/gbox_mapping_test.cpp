// The mapping between world and pixel coordinates.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gbox/gbox.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

GBox DefaultLaidOut(RECT client = RECT{0, 0, 800, 600}) {
    GBox box;
    box.Layout(client);
    return box;
}

TEST(GBoxLayout, DefaultBoxIn800x600) {
    const GBox box = DefaultLaidOut();
    const GBox::Mapping m = box.GetMapping();
    EXPECT_DOUBLE_EQ(m.xScale, 320.0 / 1.5);
    EXPECT_DOUBLE_EQ(m.xOffset, -506.0 - 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(m.yScale, -240.0);
    EXPECT_DOUBLE_EQ(m.yOffset, -300.0);
    EXPECT_EQ(box.GetPixelRect(), (RECT{400, 60, 720, 540}));
}

TEST(GBoxLayout, OnlyWidthAndHeightCount) {
    EXPECT_EQ(DefaultLaidOut(RECT{10, 10, 810, 610}).GetMapping(), DefaultLaidOut().GetMapping());
    EXPECT_EQ(DefaultLaidOut(RECT{0, 0, 801, 601}).GetPixelRect(), (RECT{401, 60, 721, 541}));
}

struct PixelCase {
    const char* name;
    double x, y;
    int rangeCheck;
    POINT out;
};

const PixelCase kDefaultPixels[] = {
    {"Origin", 0, 0, 1, {507, 300}},
    {"TopLeftCorner", -0.5, 1.0, 1, {400, 60}},
    {"BottomRightCorner", 1.0, -1.0, 1, {720, 540}},
    {"Inside", 0.25, 0.5, 1, {560, 180}},
    {"OutsideUnchecked", 1.5, 0, 0, {827, 300}},
    {"OutsideChecked", 1.5, 0, 1, {0, 0}},
    // -26.67 + 0.5 truncates toward zero: -26, not -27.
    {"NegativePixelTowardZero", -2.5, -3, 0, {-26, 1020}},
    {"NaNIsOutside", std::nan(""), 0, 1, {0, 0}},
    {"NaNUncheckedGivesZero", std::nan(""), 0, 0, {0, 300}},
    {"FarOutsideSaturates", 1e300, -1e300, 0, {kMax, kMax}},
    {"FarOutsideOtherWay", -1e300, 1e300, 0, {kMin, kMin}},
    {"InfinitySaturates", HUGE_VAL, 0, 0, {kMax, 300}},
};

TEST(GBoxWorldToPixel, DefaultBox) {
    const GBox box = DefaultLaidOut();
    for (const PixelCase& c : kDefaultPixels) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box.WorldToPixel(c.x, c.y, c.rangeCheck), c.out);
    }
}

TEST(GBoxPixelToWorld, DefaultBox) {
    const GBox box = DefaultLaidOut();
    double x = 99, y = 99;
    EXPECT_EQ(box.PixelToWorld(507, 300, &x, &y), 1);
    EXPECT_NEAR(x, 0.0015625, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);

    EXPECT_EQ(box.PixelToWorld(399, 60, &x, &y), 0);
    EXPECT_NEAR(x, -0.5046875, 1e-12);  // written although outside
    EXPECT_NEAR(y, 1.0, 1e-12);
    EXPECT_EQ(box.PixelToWorld(721, 300, &x, &y), 0);
}

TEST(GBoxPixelToWorld, RoundTripWithinOnePixel) {
    const GBox box = DefaultLaidOut(RECT{0, 0, 1013, 777});
    const GBox::Mapping m = box.GetMapping();
    for (int i = 0; i <= 100; ++i) {
        const double wx = -0.5 + 1.5 * i / 100.0;
        const double wy = 1.0 - 2.0 * i / 100.0;
        const POINT p = box.WorldToPixel(wx, wy, 1);
        double x, y;
        box.PixelToWorld(p.x, p.y, &x, &y);
        EXPECT_LE(std::abs(x - wx) * m.xScale, 0.5 + 1e-9) << i;
        EXPECT_LE(std::abs(y - wy) * -m.yScale, 0.5 + 1e-9) << i;
        // And the pixel comes back unchanged.
        EXPECT_EQ(box.WorldToPixel(x, y, 0), p) << i;
    }
}

TEST(GBoxVisibility, InvisibleBoxGivesOriginButStillConverts) {
    GBox box = DefaultLaidOut();
    box.m_visible = 0;
    EXPECT_EQ(box.WorldToPixel(0.25, 0.5, 0), (POINT{0, 0}));
    EXPECT_EQ(box.WorldToPixel(0.25, 0.5, 1), (POINT{0, 0}));
    EXPECT_EQ(box.GetPixelRect(), (RECT{0, 0, 0, 0}));
    double x, y;
    EXPECT_EQ(box.PixelToWorld(507, 300, &x, &y), 1);
    EXPECT_NEAR(x, 0.0015625, 1e-12);

    box.Layout(RECT{0, 0, 400, 300});  // Layout works the same when invisible.
    box.m_visible = 1;
    EXPECT_EQ(box.GetPixelRect(), (RECT{200, 30, 360, 270}));
}

TEST(GBoxMapping, SettersDoNotRefreshTheMapping) {
    GBox box = DefaultLaidOut();
    box.SetWorld(0, 0, 10, 10);
    box.SetScreenPercent(0, 0, 100, 100);
    EXPECT_EQ(box.WorldToPixel(0.25, 0.5, 0), (POINT{560, 180}));
}

TEST(GBoxMapping, ReversedXRangeRunsRightToLeft) {
    GBox box;
    box.m_roundScales = 0;
    box.SetWorld(1.0, -1.0, -0.5, 1.0);
    box.Layout(RECT{0, 0, 800, 600});
    EXPECT_EQ(box.WorldToPixel(1.0, 0, 0).x, 400);
    EXPECT_EQ(box.WorldToPixel(-0.5, 0, 0).x, 720);
    EXPECT_EQ(box.WorldToPixel(0.25, 0, 1), (POINT{0, 0}));
    double x, y;
    for (int px : {400, 560, 720}) EXPECT_EQ(box.PixelToWorld(px, 300, &x, &y), 0);
}

// An empty client rectangle (or a pair of percentages at 100) gives a box without size: both
// scales are 0, every point maps to the one pixel, and nothing converts back.
TEST(GBoxMapping, ZeroSizedBox) {
    GBox box;
    box.Layout(RECT{0, 0, 0, 0});
    EXPECT_EQ(box.GetMapping(), (GBox::Mapping{0, 0, 0, 0}));
    EXPECT_EQ(box.WorldToPixel(0.3, 0.4, 0), (POINT{0, 0}));
    double x = 99, y = 99;
    EXPECT_EQ(box.PixelToWorld(5, 5, &x, &y), 0);
    EXPECT_EQ(x, -0.5);  // the axis minimum
    EXPECT_EQ(y, -1.0);
}

struct DegenerateCase {
    const char* name;
    double xMin, yMin, xMax, yMax;
};

const DegenerateCase kDegenerate[] = {
    {"EqualX", 2, -1, 2, 1},
    {"NaNX", std::nan(""), -1, 1, 1},
    {"InfiniteX", -HUGE_VAL, -1, 1, 1},
    {"OverflowingXRange", -1e308, -1, 1e308, 1},
    {"DenormalXRange", 0, -1, 5e-324, 1},
};

// A world x range with no usable width: scale 0, every x on the left edge, and the mapping stays
// finite; the y axis is not affected.
TEST(GBoxMapping, EmptyOrNonFiniteRangeMapsToTheEdge) {
    for (const DegenerateCase& c : kDegenerate) {
        SCOPED_TRACE(c.name);
        GBox box;
        box.m_roundScales = 0;
        box.SetWorld(c.xMin, c.yMin, c.xMax, c.yMax);
        box.Layout(RECT{0, 0, 800, 600});
        const GBox::Mapping m = box.GetMapping();
        EXPECT_EQ(m.xScale, 0.0);
        EXPECT_EQ(m.xOffset, -400.0);
        EXPECT_DOUBLE_EQ(m.yScale, -240.0);
        for (double x : {0.0, 1e9, -7.5}) EXPECT_EQ(box.WorldToPixel(x, 0.5, 0), (POINT{400, 180}));
        double x = 99, y = 99;
        EXPECT_EQ(box.PixelToWorld(500, 300, &x, &y), 0);
        EXPECT_TRUE(std::isfinite(x));
        EXPECT_NEAR(y, 0.0, 1e-12);
    }
}

TEST(GBoxMapping, HugeClientRectangleDoesNotOverflow) {
    GBox box;
    box.SetScreenPercent(0, 0, 100, 100);
    box.Layout(RECT{kMin, kMin, kMax, kMax});
    const GBox::Mapping m = box.GetMapping();
    EXPECT_TRUE(std::isfinite(m.xScale) && std::isfinite(m.xOffset));
    EXPECT_TRUE(std::isfinite(m.yScale) && std::isfinite(m.yOffset));
    EXPECT_EQ(box.GetPixelRect(), (RECT{0, 0, kMax, kMax}));
}

// The pixel rule rounds the product x * xScale to a double before it subtracts xOffset. A fused
// multiply-add (a single rounding, which compilers put in on processors that have one unless told
// not to) keeps the product's low bits, and at an exact half pixel that moves the column.
// World x 1000..1000.3 over the 320 pixels 400..720 gives xScale 1066.6666666668284 and xOffset
// 1000 * xScale - 400 = 1066266.6666668283. For x = 1000.0023437499999 the rounded product minus
// the offset is exactly 402.5, so the column is 403; fused it would be 402.49999999997976, so 402.
GBox HalfPixelBox() {
    GBox box;
    box.m_roundScales = 0;
    box.SetWorld(1000.0, -1.0, 1000.3, 1.0);
    box.Layout(RECT{0, 0, 800, 600});
    return box;
}
constexpr double kHalfPixelX = 1000.0023437499999;

#if defined(__GNUC__) && defined(__x86_64__)
// The same inline mapping, compiled for a processor with fused multiply-add: only the build's
// own floating-point options keep the compiler from fusing here.
__attribute__((target("fma"))) POINT MapForAnFmaProcessor(const GBox& box, double x) {
    return box.WorldToPixel(x, 0.0, 0);
}
#endif

TEST(GBoxMapping, HalfPixelAfterARoundedProductNotAFusedOne) {
    const GBox box = HalfPixelBox();
    const GBox::Mapping m = box.GetMapping();
    EXPECT_EQ(m.xScale, 1066.6666666668284);
    EXPECT_EQ(m.xOffset, 1066266.6666668283);  // the offset's product is rounded too
    ASSERT_EQ(std::trunc(std::fma(kHalfPixelX, m.xScale, -m.xOffset) + 0.5), 402.0)
        << "the case must be one that a fused multiply-add changes";
    EXPECT_EQ(box.WorldToPixel(kHalfPixelX, 0.0, 0).x, 403);
#if defined(__GNUC__) && defined(__x86_64__)
    if (__builtin_cpu_supports("fma")) {
        EXPECT_EQ(MapForAnFmaProcessor(box, kHalfPixelX).x, 403);
    }
#endif
}

}  // namespace
