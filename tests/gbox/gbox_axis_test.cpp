// The axis type: the linear rule the box has always had, and logarithmic axes through the box's
// mapping, range check, rounding and frame.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gbox/axis.h"
#include "gbox/gbox.h"
#include "platform/gdi/recording_surface.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Worked by hand: linear over -0.5..1 on columns 400..720 (the default box in 800 x 600);
// logarithmic over 1..1000 on columns 100..400, 100 pixels a decade.
TEST(AxisMap, PixelsBothWays) {
    const AxisMap linear = AxisMap::Fit(400, 720, -0.5, 1.0, AxisScale::kLinear);
    EXPECT_DOUBLE_EQ(linear.scale, 320 / 1.5);
    EXPECT_EQ(linear.Pixel(0.0), 507);
    EXPECT_EQ(linear.Pixel(-2.5), -26);  // toward zero, not -27
    const AxisMap log = AxisMap::Fit(100, 400, 1.0, 1000.0, AxisScale::kLogarithmic);
    EXPECT_DOUBLE_EQ(log.scale, 100.0);
    const struct {
        double value;
        int pixel;
    } cases[] = {{1.0, 100},
                 {10.0, 200},
                 {100.0, 300},
                 {1000.0, 400},
                 {0.1, 0},
                 {5.0, 170},                                  // 100 * log10(5) = 69.9
                 {0.0, std::numeric_limits<int32_t>::min()},  // log10(0) = -inf saturates
                 {-1.0, 0}};                                  // NaN gives 0
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(log.Pixel(c.value), c.pixel);
    }
    double v = 0.0;
    ASSERT_TRUE(log.WorldOfPixel(250, &v));
    EXPECT_NEAR(v, std::pow(10.0, 1.5), 1e-9);
    // A range the axis cannot map: every value on the low edge.
    for (const double low : {0.0, -5.0, kNaN}) {
        const AxisMap none = AxisMap::Fit(100, 400, low, 1000.0, AxisScale::kLogarithmic);
        EXPECT_EQ(none.scale, 0.0);
        EXPECT_EQ(none.Pixel(10.0), 100);
        EXPECT_FALSE(none.WorldOfPixel(200, &v));
    }
}

// A box with a logarithmic x axis: the range check refuses x <= 0; PixelToWorld converts back
// on the same scale; SetWorld rounds out to decades; the frame's ticks lie evenly in pixels and
// label the world values.
TEST(AxisMap, LogarithmicBox) {
    GBox box;
    box.SetAxisScales(AxisScale::kLogarithmic, AxisScale::kLinear);
    box.SetWorld(3.0, -1.0, 250.0, 1.0);  // rounded: 1..1000
    double xMin, yMin, xMax, yMax;
    box.GetWorld(&xMin, &yMin, &xMax, &yMax);
    EXPECT_EQ(xMin, 1.0);
    EXPECT_EQ(xMax, 1000.0);
    EXPECT_EQ(yMin, -1.0);              // the linear axis as RoundScale leaves it
    box.Layout(RECT{0, 0, 1000, 600});  // columns 500..900
    EXPECT_EQ(box.WorldToPixel(10.0, 0.0, 1).x, 633);
    EXPECT_EQ(box.WorldToPixel(0.0, 0.0, 1).x, 0);  // refused
    EXPECT_FALSE(box.InWorld(-1.0, 0.0));
    EXPECT_FALSE(box.InWorld(kNaN, 0.0));
    EXPECT_TRUE(box.InWorld(1.0, 0.0));
    double x = 0.0, y = 0.0;
    EXPECT_EQ(box.PixelToWorld(700, 300, &x, &y), 1);
    EXPECT_NEAR(x, std::pow(10.0, 1.5), 1e-9);

    box.SetTicks(3, 2, 4, 4, 0, 1);
    RecordingSurface surface;
    box.DrawFrame(surface.hdc());
    // The x ticks (drawn first) at 1, 10, 100, 1000: every 133 or 134 columns; labels at the
    // even ones.
    std::vector<std::string> xTicks, labels;
    for (const std::string& line : surface.lines()) {
        if (line.rfind("MoveToEx", 0) == 0 && xTicks.size() < 4) xTicks.push_back(line);
        if (line.rfind("TextOutA", 0) == 0) labels.push_back(line.substr(line.find('"')));
    }
    EXPECT_EQ(xTicks, (std::vector<std::string>{"MoveToEx 500 540", "MoveToEx 633 540",
                                                "MoveToEx 767 540", "MoveToEx 900 540"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"\"1\"", "\"100\"", "\"-1.0\"", "\"1.0\""}));
}

}  // namespace
