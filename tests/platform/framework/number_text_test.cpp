// The text form of dialog numbers: what is shown reads back as the same value, and reading
// refuses everything but one number with blanks around it.

#include "platform/framework/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// Checks the conversion between numbers and text in both directions. FormatNumber gives the
// shortest text, and ParseNumber must turn that text back into the same double, bit for bit. The
// reading tests run tables of inputs through ParseNumber, which reports its outcome as a
// NumberParse and writes the output variable only on Ok. The type of that variable selects int or
// double reading, so "4.5" is refused for one and would be read for the other.
TEST(NumberText, FormatsShortestForms) {
    struct Case {
        double value;
        const char* text;
    };
    constexpr Case kCases[] = {
        {1.0, "1"},      {-0.5, "-0.5"},    {0.1, "0.1"},
        {1e20, "1e+20"}, {-1e-5, "-1e-05"}, {123456789012345.0, "123456789012345"},
        {-0.0, "-0"},
    };
    for (const Case& c : kCases) EXPECT_EQ(FormatNumber(c.value).str(), c.text);
    EXPECT_EQ(FormatNumber(INT_MIN).str(), "-2147483648");
    EXPECT_EQ(FormatNumber(42).str(), "42");
}

TEST(NumberText, ShownDoublesReadBackUnchanged) {
    // Values that lose bits if too few digits are shown: 0.1 + 0.2 is 0.30000000000000004 and
    // needs 17 digits. DBL_MAX and 5e-324 are the largest finite and the smallest positive double.
    const double kValues[] = {
        0.1 + 0.2, 1.0 / 3.0, 0.123456789012345,        -123456.789012345, DBL_MAX,
        -DBL_MIN,  5e-324,    std::nextafter(1.0, 2.0), 3.2000000000000002};
    for (double value : kValues) {
        SCOPED_TRACE(FormatNumber(value).c_str());
        double back = 0.0;
        ASSERT_EQ(ParseNumber(FormatNumber(value).view(), back), NumberParse::Ok);
        // Bits are stricter than ==, which takes 0.0 and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(value));
    }
}

struct IntCase {
    const char* name;
    const char* text;
    NumberParse result;
    int value;  // when Ok
};

// Well-formed numbers that do not fit give OutOfRange, not Invalid: 2147483648 is INT_MAX + 1. The
// 20 nines exceed even 64 bits, so a wider intermediate integer would overflow as well. The 0 in
// the failing rows is never compared.
constexpr IntCase kIntCases[] = {
    {"Plain", "42", NumberParse::Ok, 42},
    {"BlanksAround", " \t-7 \t", NumberParse::Ok, -7},
    {"LeadingPlus", "+5", NumberParse::Ok, 5},
    {"Largest", "2147483647", NumberParse::Ok, INT_MAX},
    {"Smallest", "-2147483648", NumberParse::Ok, INT_MIN},
    {"Empty", "", NumberParse::Empty, 0},
    {"OnlyBlanks", "   ", NumberParse::Empty, 0},
    {"TrailingLetter", "12a", NumberParse::Invalid, 0},
    {"TwoNumbers", "1 2", NumberParse::Invalid, 0},
    {"Fraction", "4.5", NumberParse::Invalid, 0},
    {"PlusMinus", "+-1", NumberParse::Invalid, 0},
    {"LonePlus", "+", NumberParse::Invalid, 0},
    {"Hex", "0x10", NumberParse::Invalid, 0},
    {"AboveRange", "2147483648", NumberParse::OutOfRange, 0},
    {"BelowRange", "-2147483649", NumberParse::OutOfRange, 0},
    {"FarAboveRange", "99999999999999999999", NumberParse::OutOfRange, 0},
};

struct DoubleCase {
    const char* name;
    const char* text;
    NumberParse result;
    double value;  // when Ok
};

// 1e-400 lies below the smallest positive double, about 4.9e-324, and must be reported rather than
// read as 0. Words for NaN and infinity get their own result, apart from other text.
constexpr DoubleCase kDoubleCases[] = {
    {"BlanksAround", "  2.5 ", NumberParse::Ok, 2.5},
    {"Exponent", "1e3", NumberParse::Ok, 1000.0},
    {"NoLeadingDigit", ".5", NumberParse::Ok, 0.5},
    {"LeadingPlus", "+0.25", NumberParse::Ok, 0.25},
    {"Integer", "-3", NumberParse::Ok, -3.0},
    {"Empty", "", NumberParse::Empty, 0.0},
    {"Text", "abc", NumberParse::Invalid, 0.0},
    {"TrailingText", "1.5x", NumberParse::Invalid, 0.0},
    {"DecimalComma", "1,5", NumberParse::Invalid, 0.0},
    {"HexFloat", "0x1p3", NumberParse::Invalid, 0.0},
    {"NaN", "nan", NumberParse::NotFinite, 0.0},
    {"NaNMixedCase", " NaN ", NumberParse::NotFinite, 0.0},
    {"Infinity", "inf", NumberParse::NotFinite, 0.0},
    {"NegativeInfinity", "-Infinity", NumberParse::NotFinite, 0.0},
    {"Overflow", "1e999", NumberParse::OutOfRange, 0.0},
    {"Underflow", "1e-400", NumberParse::OutOfRange, 0.0},
};

TEST(NumberText, ReadsInts) {
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(c.name);
        // No Ok row expects -99, so a value still at -99 shows that nothing was written.
        int value = -99;
        EXPECT_EQ(ParseNumber(c.text, value), c.result);
        EXPECT_EQ(value, c.result == NumberParse::Ok ? c.value : -99);  // untouched on failure
    }
}

TEST(NumberText, ReadsDoubles) {
    for (const DoubleCase& c : kDoubleCases) {
        SCOPED_TRACE(c.name);
        double value = -99.0;
        EXPECT_EQ(ParseNumber(c.text, value), c.result);
        // Exact comparison works because the expected values, such as 2.5 and 0.25, have exact
        // binary forms.
        EXPECT_EQ(value, c.result == NumberParse::Ok ? c.value : -99.0);
    }
}

}  // namespace
