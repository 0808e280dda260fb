// Round ticks and their labels: the step chosen for a window and a length in pixels, the label
// texts, logarithmic decades, and windows that cannot be shown.

#include "gbox/ticks.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Labels 7 pixels a character, as the frame font's digits about are.
int Width(const std::string& label) { return 7 * static_cast<int>(label.size()); }

AxisMap Linear(double min, double max, int pixels) {
    return AxisMap::Fit(0, pixels, min, max, AxisScale::kLinear);
}

std::string Joined(const std::vector<std::string>& labels) {
    std::string out;
    for (const std::string& l : labels) out += (out.empty() ? "" : " ") + l;
    return out;
}

TEST(Ticks, StepFirstTickAndDecimalsForAWindowAndItsPixels) {
    const struct {
        const char* name;
        double min, max;
        int pixels;
        const char* labels;
    } cases[] = {
        {"UnitOn320", 0.0, 1.0, 320, "0 0.2 0.4 0.6 0.8 1.0"},
        {"UnitOn150", 0.0, 1.0, 150, "0 0.5 1.0"},
        // After a zoom: no label on an arbitrary value.
        {"Zoomed", -0.29, 0.83, 320, "-0.2 0 0.2 0.4 0.6 0.8"},
        {"StraddlesZero", -3.7, 8.2, 640, "-3 -2 -1 0 1 2 3 4 5 6 7 8"},  // 54 apart
        {"Hundreds", 0.0, 1234.0, 600, "0 200 400 600 800 1000 1200"},
        {"QuarterSteps", 0.25, 1.0, 60, "0.5 1.0"},  // two labels fit, 60 pixels do not
        // Labels 49 pixels wide, 67 apart.
        {"Millions", 0.0, 3e6, 400, "0 5.0e+05 1.0e+06 1.5e+06 2.0e+06 2.5e+06 3.0e+06"},
        {"NearAQuadrillion", 1e15, 1e15 + 100.0, 400,
         "1.00000000000000e+15 1.00000000000005e+15 1.00000000000010e+15"},
        {"Tiny", 0.0, 1e-7, 300, "0 2.0e-08 4.0e-08 6.0e-08 8.0e-08 1.0e-07"},
        {"Wide", -8e307, 8e307, 300, "-5e+307 0 5e+307"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisTicks t = ChooseTicks(Linear(c.min, c.max, c.pixels), c.min, c.max, Width);
        EXPECT_EQ(Joined(t.labels), c.labels);
        EXPECT_EQ(t.majors.size(), t.labels.size());
        for (const double v : t.majors) {
            EXPECT_GE(v, c.min - 1e-12 * std::fabs(c.min));
            EXPECT_LE(v, c.max + 1e-12 * std::fabs(c.max));
        }
    }
}

TEST(Ticks, LabelTexts) {
    const struct {
        double value, step, magnitude;
        const char* text;
    } cases[] = {
        {0.0, 0.25, 1.0, "0"},
        {-0.0, 0.01, 1.0, "0"},
        {0.5, 0.5, 1.0, "0.5"},
        {0.25, 0.05, 1.0, "0.25"},
        {30.0, 10.0, 100.0, "30"},
        {-0.2, 0.2, 1.0, "-0.2"},
        {1.5e6, 5e5, 3e6, "1.5e+06"},
        {1e-7, 2e-8, 1e-7, "1.0e-07"},
        {DBL_MAX, 5e307, DBL_MAX, "1.8e+308"},
        {-DBL_MAX, 5e307, DBL_MAX, "-1.8e+308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LinearTickLabel(c.value, c.step, c.magnitude), c.text);
    }
}

TEST(Ticks, MinorTicksBetweenTheMajors) {
    const AxisTicks t = ChooseTicks(Linear(0.0, 1.0, 320), 0.0, 1.0, Width);  // step 0.2
    ASSERT_EQ(t.minors.size(), 15u);  // every 0.05 (a step of 2 in four) but the six majors
    EXPECT_DOUBLE_EQ(t.minors[0], 0.05);
    EXPECT_DOUBLE_EQ(t.minors[3], 0.25);
}

TEST(Ticks, LogarithmicDecades) {
    const auto ticks = [](double min, double max, int pixels) {
        return ChooseTicks(AxisMap::Fit(0, pixels, min, max, AxisScale::kLogarithmic), min, max,
                           Width);
    };
    EXPECT_EQ(Joined(ticks(0.01, 100.0, 400).labels), "0.01 0.1 1 10 100");
    EXPECT_EQ(Joined(ticks(1e-5, 1e6, 600).labels),
              "1e-05 0.0001 0.001 0.01 0.1 1 10 100 1000 10000 100000 1e+06");
    // Eleven decades on 200 pixels: every second or fifth decade, the others minor.
    const AxisTicks few = ticks(1e-5, 1e6, 200);
    EXPECT_LT(few.majors.size(), 6u);
    EXPECT_GE(few.majors.size(), 2u);
    EXPECT_FALSE(few.minors.empty());
    // 2..9 times each decade between them when a decade is wide enough.
    const AxisTicks wide = ticks(1.0, 100.0, 400);
    EXPECT_EQ(wide.minors.size(), 16u);
    EXPECT_DOUBLE_EQ(wide.minors.front(), 2.0);
    // Within one decade: round values placed on the logarithmic scale.
    // 7 and 8 lie 29 pixels apart, 6 and 8 62.
    EXPECT_EQ(Joined(ticks(2.0, 8.0, 300).labels), "2 4 6 8");
}

TEST(Ticks, WindowsThatCannotBeShownGetNone) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double min, max;
        AxisScale kind;
    } cases[] = {
        {"Empty", 1.0, 1.0, AxisScale::kLinear},
        {"Reversed", 2.0, 1.0, AxisScale::kLinear},
        {"Infinite", 0.0, inf, AxisScale::kLinear},
        {"NaN", nan, 1.0, AxisScale::kLinear},
        {"WiderThanTheDoubles", -DBL_MAX, DBL_MAX, AxisScale::kLinear},
        {"LogThroughZero", -1.0, 10.0, AxisScale::kLogarithmic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisTicks t = ChooseTicks(AxisMap{1.0, 0.0, c.kind}, c.min, c.max, Width);
        EXPECT_TRUE(t.majors.empty());
        EXPECT_TRUE(t.minors.empty());
    }
}

}  // namespace
