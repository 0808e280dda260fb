// Frame, ticks, labels and title, recorded call by call. The expected lines are worked out by
// hand from the default box laid out in 800 x 600: frame (400, 60)-(720, 540), x scale 213.33,
// y scale -240, x ticks 0.08 (major) / 0.056 (minor) below y = -1, y ticks 0.06 / 0.042 left of
// x = -0.5.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "gbox/gbox.h"
#include "platform/gdi/recording_surface.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr RECT kClient{0, 0, 800, 600};

std::vector<std::string> FrameCalls(const GBox& box) {
    RecordingSurface surface;
    box.DrawFrame(surface.hdc());
    return surface.lines();
}

GBox LaidOut(GBox box = GBox()) {
    box.Layout(kClient);
    return box;
}

// Lines starting with the word.
std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (line.rfind(word + " ", 0) == 0) out.push_back(line);
    }
    return out;
}

const std::vector<std::string> kDefaultFrame = {
    "Rectangle 399 59 721 541",
    "Rectangle 400 60 720 540",
    // x ticks at -0.5, -0.125, 0.25, 0.625, 1.0; major to row 559, minor to 553
    "MoveToEx 400 540",
    "LineTo 400 559",
    "MoveToEx 480 540",
    "LineTo 480 553",
    "MoveToEx 560 540",
    "LineTo 560 559",
    "MoveToEx 640 540",
    "LineTo 640 553",
    "MoveToEx 720 540",
    "LineTo 720 559",
    // y ticks every 0.25 from -1; major to column 387, minor to 391
    "MoveToEx 400 540",
    "LineTo 387 540",
    "MoveToEx 400 480",
    "LineTo 391 480",
    "MoveToEx 400 420",
    "LineTo 387 420",
    "MoveToEx 400 360",
    "LineTo 391 360",
    "MoveToEx 400 300",
    "LineTo 387 300",
    "MoveToEx 400 240",
    "LineTo 391 240",
    "MoveToEx 400 180",
    "LineTo 387 180",
    "MoveToEx 400 120",
    "LineTo 391 120",
    "MoveToEx 400 60",
    "LineTo 387 60",
    // x labels: 4 pixels per character left of the tip, 3 up
    R"(TextOutA 380 556 "-0.50")",
    R"(TextOutA 544 556 "0.25")",
    R"(TextOutA 704 556 "1.00")",
    // y labels: 7 pixels per character left of the tip, 8 up
    R"(TextOutA 352 532 "-1.00")",
    R"(TextOutA 352 412 "-0.50")",
    R"(TextOutA 359 292 "0.00")",
    R"(TextOutA 359 172 "0.50")",
    R"(TextOutA 359 52 "1.00")",
};

TEST(GBoxDrawFrame, DefaultBoxCallByCall) {
    EXPECT_THAT(FrameCalls(LaidOut()), ElementsAreArray(kDefaultFrame));
}

TEST(GBoxDraw, LaysOutThenFrameThenTitle) {
    GBox box;
    RecordingSurface surface;
    box.Draw(surface.hdc(), kClient);
    std::vector<std::string> expected = kDefaultFrame;
    expected.push_back(R"(TextOutA 536 35 "tobrel")");  // middle of the top edge, 4*6 left, 25 up
    EXPECT_THAT(surface.lines(), ElementsAreArray(expected));
}

struct FlagCase {
    const char* name;
    int visible, fat, ticks, labels;
    size_t rectangles, lines, texts;
};

const FlagCase kFlagCases[] = {
    {"Invisible", 0, 1, 1, 1, 0, 0, 0},
    {"ThinBorder", 1, 0, 1, 1, 1, 14, 8},
    {"NoTicksNoLabels", 1, 1, 0, 1, 2, 0, 0},
    {"TicksWithoutLabels", 1, 1, 1, 0, 2, 14, 0},
};

TEST(GBoxDrawFrame, FlagsChooseWhatIsDrawn) {
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(c.name);
        GBox box = LaidOut();
        box.m_visible = c.visible;
        box.m_fatBorder = c.fat;
        box.m_showTicks = c.ticks;
        box.m_showLabels = c.labels;
        const auto calls = FrameCalls(box);
        EXPECT_EQ(Only(calls, "Rectangle").size(), c.rectangles);
        EXPECT_EQ(Only(calls, "LineTo").size(), c.lines);
        EXPECT_EQ(Only(calls, "TextOutA").size(), c.texts);
        if (c.rectangles == 1) {
            EXPECT_EQ(calls.front(), "Rectangle 400 60 720 540");
        }
    }
}

struct TickCase {
    const char* name;
    int xTicks;
    int xDigits;
    int xTickPct;
    std::vector<std::string> xLines;  // the LineTo calls of the x edge
    std::vector<std::string> xLabels;
};

// x ticks only: y ticks set to -1 so every line and label belongs to the x edge.
const TickCase kTickCases[] = {
    // Six ticks; labels at 0, 2, 4 only: the tick at xMax has none.
    {"FiveIntervals",
     5,
     2,
     4,
     {"LineTo 400 559", "LineTo 464 553", "LineTo 528 559", "LineTo 592 553", "LineTo 656 559",
      "LineTo 720 553"},
     {R"(TextOutA 380 556 "-0.50")", R"(TextOutA 512 556 "0.10")", R"(TextOutA 640 556 "0.70")"}},
    {"ZeroDrawsNothing", 0, 2, 4, {}, {}},
    {"NegativeDrawsNothing", -1, 2, 4, {}, {}},
    {"DigitsOutOfRangeGiveEmptyLabels",
     2,
     5,
     4,
     {"LineTo 400 559", "LineTo 560 553", "LineTo 720 559"},
     {R"(TextOutA 400 556 "")", R"(TextOutA 720 556 "")"}},
    {"NoDigits",
     2,
     0,
     4,
     {"LineTo 400 559", "LineTo 560 553", "LineTo 720 559"},
     {R"(TextOutA 392 556 "-0")", R"(TextOutA 716 556 "1")"}},
    // Zero length: the calls still run; labels 3 pixels above the bottom edge.
    {"ZeroLength",
     2,
     1,
     0,
     {"LineTo 400 540", "LineTo 560 540", "LineTo 720 540"},
     {R"(TextOutA 384 537 "-0.5")", R"(TextOutA 708 537 "1.0")"}},
    // Negative length turns ticks and labels into the box: 0.08 above y = -1 is row 521.
    {"NegativeLength",
     2,
     2,
     -4,
     {"LineTo 400 521", "LineTo 560 527", "LineTo 720 521"},
     {R"(TextOutA 380 518 "-0.50")", R"(TextOutA 704 518 "1.00")"}},
};

TEST(GBoxDrawFrame, XTickCountsDigitsAndLengths) {
    for (const TickCase& c : kTickCases) {
        SCOPED_TRACE(c.name);
        GBox box;
        box.SetTicks(c.xTicks, -1, c.xTickPct, 4, c.xDigits, 2);
        const auto calls = FrameCalls(LaidOut(box));
        EXPECT_THAT(Only(calls, "LineTo"), ElementsAreArray(c.xLines));
        EXPECT_THAT(Only(calls, "TextOutA"), ElementsAreArray(c.xLabels));
    }
}

TEST(GBoxDrawFrame, YEdgeIsIndependentOfX) {
    GBox box;
    box.SetTicks(-1, 8, 4, 4, 7, 2);
    const auto calls = FrameCalls(LaidOut(box));
    EXPECT_EQ(Only(calls, "LineTo").size(), 9u);
    EXPECT_EQ(Only(calls, "TextOutA").size(), 5u);
    EXPECT_EQ(Only(calls, "TextOutA").front(), R"(TextOutA 352 532 "-1.00")");
}

TEST(GBoxDrawFrame, ReversedXRangeDrawsTicksButNoXLabels) {
    GBox box;
    box.m_roundScales = 0;
    box.SetWorld(1.0, -1.0, -0.5, 1.0);
    box.SetTicks(4, -1, 4, 4, 2, 2);
    const auto calls = FrameCalls(LaidOut(box));
    EXPECT_EQ(Only(calls, "LineTo").size(), 5u);
    EXPECT_THAT(Only(calls, "TextOutA"), IsEmpty());
}

// A label is drawn while its value v satisfies v <= max + 1e-8 in doubles: the tolerance is
// absolute, so on a wide range an overshoot through rounding loses the last label. Each row
// was worked out step by step along value = i * ((max - min) / intervals) + min, every
// intermediate rounded to the nearest double and written out in decimal; "ulp" is the spacing
// of doubles next to max. Every row is run on the x edge and, mirrored, on the y edge.
struct ToleranceCase {
    const char* name;
    double min, max;
    int intervals;
    size_t labels;  // labels drawn at the indices 0, 2, 4, ...
};

const ToleranceCase kToleranceCases[] = {
    // 0.2 is 0.2000000000000000111; 0.2 + 2 rounds to 2.2000000000000001776 (ulp 4.4e-16);
    // halving, doubling and adding -2 are exact, so the last value is 0.2000000000000001776,
    // 1.7e-16 above max: kept.
    {"UnitOvershootWithinTolerance", -2.0, 0.2, 2, 2},
    // Reversed by 5e-9: the first value, min = 1.000000005, is below 1 + 1e-8 = 1.00000001, and
    // the second, max itself, too: both kept.
    {"UnitReversedWithinTolerance", 1.0 + 0.5e-8, 1.0, 2, 2},
    // Reversed by 2e-8: the first value, 1.00000002, is above 1.00000001, so the loop ends
    // before any label.
    {"UnitReversedBeyondTolerance", 1.0 + 2e-8, 1.0, 2, 0},
    // Doubles near 5e7 lie 2^-27 = 7.45e-9 apart, so max + 1e-8 rounds to max + 7.45e-9.
    // max is stored as 50000000.3999999985; max - min = 70000000.3999999985 lies where doubles
    // are 2^-26 apart and rounds up to 70000000.4000000060; halving, doubling and adding -2e7
    // are exact, so the last value is 50000000.4000000060, one ulp above max: kept.
    {"Near5e7OneUlpKept", -2e7, 50000000.4, 2, 2},
    // max is stored as 50000000.2999999970; max - min = 150000000.2999999970 lies where doubles
    // are 2^-25 apart and rounds up to 150000000.3000000119; the rest is exact, so the last
    // value is 50000000.3000000119, two ulps (1.49e-8) above max and beyond max + 1e-8
    // (50000000.3000000045): dropped.
    {"Near5e7TwoUlpsDropped", -1e8, 50000000.3, 2, 1},
    // Doubles near 1e8 lie 2^-26 = 1.49e-8 apart, so max + 1e-8 rounds up to max + 1.49e-8.
    // max is stored as 100000000.2999999970; max - min rounds up to 140000000.3000000119 as
    // above, so the last value is 100000000.3000000119: one ulp, more than 1e-8 above max, yet
    // equal to max + 1e-8 as rounded, so still kept.
    {"Near1e8AtTheTolerance", -4e7, 100000000.3, 2, 2},
    // max 1094689902.9143085480, min -5941733476.7739782333 (ulps 2.4e-7 and 9.5e-7): the
    // difference 7036423379.6882867813 is exact, a sixth is 1172737229.9480478764, six times
    // that rounds up to 7036423379.6882877350, and adding min gives 1094689902.9143095016,
    // 4 ulps = 9.5e-7 above max, while max + 1e-8 rounds to max: three labels, not four.
    {"Near1e9OvershootDropped", -5941733476.773978, 1094689902.9143085, 6, 3},
    // At this size only an exact landing is within tolerance: 3e9 / 6 = 5e8 and 6 * 5e8 are
    // exact, so the last value is max and all four labels stay.
    {"Near1e9ExactKept", 0.0, 3e9, 6, 4},
};

TEST(GBoxDrawFrame, LabelToleranceIsAbsolute) {
    for (const ToleranceCase& c : kToleranceCases) {
        SCOPED_TRACE(c.name);
        GBox xEdge;
        xEdge.m_roundScales = 0;
        xEdge.SetWorld(c.min, -1.0, c.max, 1.0);
        xEdge.SetTicks(c.intervals, -1, 4, 4, 2, 2);
        EXPECT_EQ(Only(FrameCalls(LaidOut(xEdge)), "TextOutA").size(), c.labels) << "x edge";

        GBox yEdge;
        yEdge.m_roundScales = 0;
        yEdge.SetWorld(-1.0, c.min, 1.0, c.max);
        yEdge.SetTicks(-1, c.intervals, 4, 4, 2, 2);
        EXPECT_EQ(Only(FrameCalls(LaidOut(yEdge)), "TextOutA").size(), c.labels) << "y edge";
    }
}

TEST(GBoxDrawFrame, TickCountsAtTheLimits) {
    struct Case {
        const char* name;
        int count;
        size_t lines;
    };
    const Case cases[] = {
        // Up to the edge's length (320 px, floor 4096) every tick is drawn.
        {"OnePerPixel", 320, 321},
        {"AtTheFloor", 4096, 4097},
        {"AboveTheFloor", 4097, 0},
        {"LargestCount", std::numeric_limits<int>::max(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBox box;
        box.SetTicks(c.count, -1, 4, 4, 2, 2);
        EXPECT_EQ(Only(FrameCalls(LaidOut(box)), "LineTo").size(), c.lines);
    }
    EXPECT_EQ(GBox::TickLimit(0), 4096);
    EXPECT_EQ(GBox::TickLimit(-10000), 10000);
    EXPECT_EQ(GBox::TickLimit(int64_t{1} << 40), 32768);
    EXPECT_EQ(GBox::TickLimit(std::numeric_limits<int64_t>::min()), 32768);
}

// Non-finite world values reach the surface only through the conversion: NaN as pixel 0,
// infinities saturated. Nothing may trap under the sanitizers.
TEST(GBoxDrawFrame, NonFiniteWorldStaysDefined) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& w : std::vector<std::vector<double>>{
             {nan, nan, nan, nan}, {-inf, -1, inf, 1}, {-1e308, -1e308, 1e308, 1e308}}) {
        GBox box;
        box.m_roundScales = 0;
        box.SetWorld(w[0], w[1], w[2], w[3]);
        box.SetTicks(std::numeric_limits<int>::max(), 3, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max(), 4, 4);
        RecordingSurface surface;
        box.Draw(surface.hdc(), kClient);
        EXPECT_FALSE(surface.lines().empty());
    }
}

TEST(GBoxDrawTitle, PositionAndInvisibleBox) {
    GBox box = LaidOut();
    box.m_title = "";
    RecordingSurface empty;
    box.DrawTitle(empty.hdc());
    EXPECT_THAT(empty.lines(), ElementsAre(R"(TextOutA 560 35 "")"));  // one zero-length call

    box.m_title = "abc";
    box.m_visible = 0;
    RecordingSurface invisible;
    box.DrawTitle(invisible.hdc());
    EXPECT_THAT(invisible.lines(), ElementsAre(R"(TextOutA -12 -25 "abc")"));
}

}  // namespace
