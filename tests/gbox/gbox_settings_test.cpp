// The graph box record: defaults, the percentage repair rules, world rounding and copies.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gbox/gbox.h"

namespace {

// Exercises the settings of a GBox by storing values through its setters and comparing what its
// getters hand back. The percentage repair and the scale rounding are driven by tables of named
// rows, each applied to a fresh box, so no row depends on an earlier one. The remaining tests fix
// the starting state, the effect of the rounding flag on stored world bounds, the unchecked tick
// values and the independence of copies.
struct Percents {
    int left, top, right, bottom;
    friend bool operator==(const Percents&, const Percents&) = default;
};

// Gathers the four out-parameters into one value, so a single EXPECT_EQ through the defaulted
// operator== compares all four edges.
Percents PercentsOf(const GBox& box) {
    Percents p{};
    box.GetScreenPercent(&p.left, &p.top, &p.right, &p.bottom);
    return p;
}

// The default percentages and world bounds are stable under the box's own rules: the rows
// Defaults, DefaultXStays and DefaultYStays pass the same numbers in and expect them back
// unchanged.
TEST(GBoxDefaults, MatchTheDocumentedValues) {
    const GBox box;
    EXPECT_EQ(PercentsOf(box), (Percents{50, 10, 90, 90}));

    double xMin, yMin, xMax, yMax;
    box.GetWorld(&xMin, &yMin, &xMax, &yMax);
    EXPECT_EQ(xMin, -0.5);
    EXPECT_EQ(yMin, -1.0);
    EXPECT_EQ(xMax, 1.0);
    EXPECT_EQ(yMax, 1.0);

    int t[6];
    box.GetTicks(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
    EXPECT_EQ(std::vector<int>(t, t + 6), (std::vector<int>{4, 8, 4, 4, 2, 2}));

    EXPECT_STREQ(box.m_title.c_str(), "tobrel");
    EXPECT_EQ(box.m_roundScales, 1);
    EXPECT_EQ(box.m_showTicks, 1);
    EXPECT_EQ(box.m_showLabels, 1);
    EXPECT_EQ(box.m_fatBorder, 1);
    EXPECT_EQ(box.m_visible, 1);
    EXPECT_EQ(box.GetPenPos(), (POINT{100, 0}));
    EXPECT_EQ(box.GetMapping(), (GBox::Mapping{0, 0, 0, 0}));
}

// One call of SetScreenPercent and the four values it must leave. With all zeros, left 0 is not
// below right 0 and becomes 1; right 0 is then not above 1 and becomes 100.
struct PercentCase {
    const char* name;
    Percents in;
    Percents out;
};

// Each row pins one of the four tests or their order.
constexpr PercentCase kPercentCases[] = {
    {"Defaults", {50, 10, 90, 90}, {50, 10, 90, 90}},
    {"LeftAboveRight", {60, 10, 40, 90}, {1, 10, 40, 90}},
    {"AllZero", {0, 0, 0, 0}, {1, 1, 100, 100}},
    {"NegativeAndOver100", {-5, 10, 150, 90}, {1, 10, 100, 90}},
    {"EqualPairLeftReplacedFirst", {50, 10, 50, 90}, {1, 10, 50, 90}},
    {"ZeroIsAccepted", {0, 0, 100, 100}, {0, 0, 100, 100}},
    // left passes against 150, then right is replaced: a box of zero width.
    {"LeftPassesAgainstBadRight", {100, 20, 150, 80}, {100, 20, 100, 80}},
    {"TopAboveBottom", {10, 70, 90, 30}, {10, 1, 90, 30}},
    {"BottomTestUsesRepairedTop", {10, 100, 90, 100}, {10, 1, 90, 100}},
    {"IntLimits",
     {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
      std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
     {1, 1, 100, 100}},
    {"BothPairsAt100", {100, 100, 100, 100}, {1, 1, 100, 100}},
};

TEST(GBoxSetScreenPercent, RepairsAsDocumented) {
    for (const PercentCase& c : kPercentCases) {
        SCOPED_TRACE(c.name);
        GBox box;
        box.SetScreenPercent(c.in.left, c.in.top, c.in.right, c.in.bottom);
        const Percents p = PercentsOf(box);
        EXPECT_EQ(p, c.out);
        // The invariant of the record holds whatever came in.
        EXPECT_TRUE(0 <= p.left && p.left <= p.right && p.right <= 100);
        EXPECT_TRUE(0 <= p.top && p.top <= p.bottom && p.bottom <= 100);
    }
}

struct RoundCase {
    const char* name;
    double min, max;
    double outMin, outMax;
};

// Bounds widen outward to multiples of the step, except that a bound barely past a multiple snaps
// back to it. At step 1, -0.05 and 10.05 give 0 and 10, while -0.06 and 10.06 go out to -1 and 11.
// Equal, reversed, tiny and non-finite ranges must come back as they went in.
const RoundCase kRoundCases[] = {
    {"DefaultXStays", -0.5, 1.0, -0.5, 1.0},
    {"DefaultYStays", -1.0, 1.0, -1.0, 1.0},
    {"WidensToStep1", 0.03, 9.97, 0.0, 10.0},
    {"PullBackWithinTolerance", -0.05, 10.05, 0.0, 10.0},
    {"JustBeyondTolerance", -0.06, 10.06, -1.0, 11.0},
    {"NegativeMin", -3.7, 8.2, -4.0, 9.0},
    {"Step100", 0.0, 1234.0, 0.0, 1300.0},
    {"HalfUpStaysStepTenth", 0.0, 3.16, 0.0, 3.2},
    {"HalfUpGoesToStep1", 0.0, 3.17, 0.0, 4.0},
    // d below 10^-0.5: the truncation moves n up to a coarser step.
    {"TruncationTowardZero", 0.12, 0.31, 0.1, 0.4},
    {"EqualBounds", 5.0, 5.0, 5.0, 5.0},
    {"Reversed", 1.0, 0.0, 1.0, 0.0},
    {"TinyRange", 1.0, 1.0 + 1e-10, 1.0, 1.0 + 1e-10},
    {"NaN", std::nan(""), 1.0, std::nan(""), 1.0},
    {"InfiniteMax", 0.0, HUGE_VAL, 0.0, HUGE_VAL},
    {"InfiniteDifference", -1e308, 1e308, -1e308, 1e308},
    // ceil(17.9 - 0.0555) * 1e307 would be 1.8e308, beyond the doubles.
    {"RoundedBoundWouldOverflow", 1e308, 1.79e308, 1e308, 1.79e308},
};

// NaN never equals itself, so a pair of NaNs needs its own test. The tolerance is absolute up to 1
// and relative above; at 1e-12 it still notices a change to the 1e-10 width of the TinyRange row.
bool SameDouble(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b)) ||
           std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b));
}

TEST(GBoxRoundScale, WidensToRoundSteps) {
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(c.name);
        GBox box;
        // RoundScale overwrites its arguments, so it works on copies and the row keeps its inputs.
        double min = c.min, max = c.max;
        box.RoundScale(min, max);
        EXPECT_TRUE(SameDouble(min, c.outMin)) << min;
        EXPECT_TRUE(SameDouble(max, c.outMax)) << max;
    }
}

TEST(GBoxSetWorld, RoundsOnlyWhileTheFlagIsOn) {
    GBox box;
    // Arguments run xMin, yMin, xMax, yMax. The x range 0.04..3.14 is 3.1 wide, just under 10^0.5,
    // so it takes step 0.1, while y takes step 1.
    box.SetWorld(0.04, -3.7, 3.14, 8.2);
    double xMin, yMin, xMax, yMax;
    box.GetWorld(&xMin, &yMin, &xMax, &yMax);
    EXPECT_TRUE(SameDouble(xMin, 0.0));
    EXPECT_TRUE(SameDouble(xMax, 3.2));  // step 0.1
    EXPECT_TRUE(SameDouble(yMin, -4.0));
    EXPECT_TRUE(SameDouble(yMax, 9.0));

    // Rounding twice can change a range again: 0..3.2 has d above 10^0.5, so step 1.
    box.SetWorld(xMin, yMin, xMax, yMax);
    box.GetWorld(&xMin, &yMin, &xMax, &yMax);
    EXPECT_TRUE(SameDouble(xMax, 4.0));
    // At step 1 the bounds 0 and 4 are already multiples, so a third pass changes nothing.
    box.SetWorld(xMin, yMin, xMax, yMax);
    box.GetWorld(&xMin, &yMin, &xMax, &yMax);
    EXPECT_TRUE(SameDouble(xMax, 4.0));

    // Switching the flag off later does not undo a stored rounding; it stores as passed.
    box.m_roundScales = 0;
    // With rounding on, this x range would become 0.1..0.4, as in the row TruncationTowardZero;
    // the reversed y pair must also stay unswapped.
    box.SetWorld(0.12, 7.0, 0.31, 2.0);
    box.GetWorld(&xMin, &yMin, &xMax, &yMax);
    EXPECT_EQ(xMin, 0.12);
    EXPECT_EQ(xMax, 0.31);
    EXPECT_EQ(yMin, 7.0);
    EXPECT_EQ(yMax, 2.0);
}

TEST(GBoxSetTicks, StoresUncheckedInArgumentOrder) {
    GBox box;
    box.SetTicks(0, -1, std::numeric_limits<int>::max(), -7, 5, -1);
    int t[6];
    box.GetTicks(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
    EXPECT_EQ(std::vector<int>(t, t + 6),
              (std::vector<int>{0, -1, std::numeric_limits<int>::max(), -7, 5, -1}));
}

TEST(GBoxCopy, CopiesEveryFieldAndSharesNothing) {
    GBox source;
    source.SetScreenPercent(10, 20, 30, 40);
    source.m_roundScales = 0;
    source.SetWorld(1, 2, 3, 5);
    source.SetTicks(7, 6, 5, 4, 3, 1);
    source.m_title = "copied";
    source.m_fatBorder = 0;
    // A new box has an all-zero mapping, so without a layout the mapping comparisons below could
    // pass even if the copy skipped it.
    source.Layout(RECT{0, 0, 640, 480});

    GBox copy(source);
    GBox assigned;
    assigned = source;
    for (const GBox* b : {&copy, &assigned}) {
        EXPECT_EQ(PercentsOf(*b), (Percents{10, 20, 30, 40}));
        EXPECT_EQ(b->GetMapping(), source.GetMapping());
        EXPECT_EQ(b->WorldToPixel(2.5, 3.5, 1), source.WorldToPixel(2.5, 3.5, 1));
        EXPECT_STREQ(b->m_title.c_str(), "copied");
        EXPECT_EQ(b->m_fatBorder, 0);
        EXPECT_EQ(b->m_roundScales, 0);
    }
    copy.m_title = "changed";
    EXPECT_STREQ(source.m_title.c_str(), "copied");

    // Source and target are the same object here, so an assignment that released its own title
    // before reading it would lose the text.
    GBox& self = assigned;
    assigned = self;
    EXPECT_STREQ(assigned.m_title.c_str(), "copied");
    EXPECT_EQ(assigned.GetMapping(), source.GetMapping());
}

}  // namespace
