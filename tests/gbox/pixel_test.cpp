// The double-to-pixel conversion: round half up by truncation, saturation, NaN.

#include "gbox/pixel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks RoundToPixel against two tables of inputs and exact answers. A test walks the first at
// run time, while a static_assert evaluates the second during compilation, so a wrong answer there
// stops the build.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct PixelCase {
    const char* name;
    double in;
    int32_t out;
};

// The conversion adds 0.5 and drops the fraction: -26.67 becomes -26.17 and then -26. For the same
// reason -2147483648.0 gives -2147483647, and kMin is first reached at -2147483648.5.
const PixelCase kPixelCases[] = {
    {"HalfGoesUp", 2.5, 3},
    {"BelowHalf", 2.49, 2},
    {"NegativeMovesTowardZero", -26.67, -26},
    {"MinusHalf", -0.5, 0},
    {"MinusOneAndHalf", -1.5, -1},
    {"LargestExact", 2147483646.5, kMax},
    {"JustAboveRange", 2147483647.5, kMax},
    {"FarAbove", 1e300, kMax},
    {"PlusInfinity", HUGE_VAL, kMax},
    {"LowestTruncatesUp", -2147483648.0, -2147483647},
    {"LowerLimit", -2147483648.5, kMin},
    {"TruncatesToLowerLimit", -2147483649.4, kMin},
    {"JustBelowRange", -2147483649.6, kMin},
    {"MinusInfinity", -HUGE_VAL, kMin},
    {"NaN", std::nan(""), 0},
};

TEST(RoundToPixel, DefinedForEveryDouble) {
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundToPixel(c.in), c.out);
    }
}

// A constant expression takes a path of its own (the processor's truncation answers only at run
// time), with the same answers.
constexpr PixelCase kConstantCases[] = {
    {"HalfGoesUp", 2.5, 3},
    {"NegativeMovesTowardZero", -26.67, -26},
    {"JustAboveRange", 2147483647.5, kMax},
    {"LowerLimit", -2147483648.5, kMin},
    {"JustBelowRange", -2147483649.6, kMin},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), kMin},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
};
// Stops at the first mismatch and yields only a bool, so a failed assertion does not tell which
// row was wrong.
constexpr bool SameAtCompileTime() {
    for (const PixelCase& c : kConstantCases) {
        if (RoundToPixel(c.in) != c.out) return false;
    }
    return true;
}
static_assert(SameAtCompileTime());

}  // namespace
