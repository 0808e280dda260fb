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
    "Rectangle 399 59 721 541", "Rectangle 400 60 720 540",
    // x ticks at -0.5, -0.125, 0.25, 0.625, 1.0; major to row 559, minor to 553
    "MoveToEx 400 540", "LineTo 400 559", "MoveToEx 480 540", "LineTo 480 553",
    "MoveToEx 560 540", "LineTo 560 559", "MoveToEx 640 540", "LineTo 640 553",
    "MoveToEx 720 540", "LineTo 720 559",
    // y ticks every 0.25 from -1; major to column 387, minor to 391
    "MoveToEx 400 540", "LineTo 387 540", "MoveToEx 400 480", "LineTo 391 480",
    "MoveToEx 400 420", "LineTo 387 420", "MoveToEx 400 360", "LineTo 391 360",
    "MoveToEx 400 300", "LineTo 387 300", "MoveToEx 400 240", "LineTo 391 240",
    "MoveToEx 400 180", "LineTo 387 180", "MoveToEx 400 120", "LineTo 391 120",
    "MoveToEx 400 60", "LineTo 387 60",
    // x labels: 4 pixels per character left of the tip, 3 up
    R"(TextOutA 380 556 "-0.50")", R"(TextOutA 544 556 "0.25")", R"(TextOutA 704 556 "1.00")",
    // y labels: 7 pixels per character left of the tip, 8 up
    R"(TextOutA 352 532 "-1.00")", R"(TextOutA 352 412 "-0.50")", R"(TextOutA 359 292 "0.00")",
    R"(TextOutA 359 172 "0.50")", R"(TextOutA 359 52 "1.00")",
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
    {"FiveIntervals", 5, 2, 4,
     {"LineTo 400 559", "LineTo 464 553", "LineTo 528 559", "LineTo 592 553", "LineTo 656 559",
      "LineTo 720 553"},
     {R"(TextOutA 380 556 "-0.50")", R"(TextOutA 512 556 "0.10")",
      R"(TextOutA 640 556 "0.70")"}},
    {"ZeroDrawsNothing", 0, 2, 4, {}, {}},
    {"NegativeDrawsNothing", -1, 2, 4, {}, {}},
    {"DigitsOutOfRangeGiveEmptyLabels", 2, 5, 4,
     {"LineTo 400 559", "LineTo 560 553", "LineTo 720 559"},
     {R"(TextOutA 400 556 "")", R"(TextOutA 720 556 "")"}},
    {"NoDigits", 2, 0, 4,
     {"LineTo 400 559", "LineTo 560 553", "LineTo 720 559"},
     {R"(TextOutA 392 556 "-0")", R"(TextOutA 716 556 "1")"}},
    // Zero length: the calls still run; labels 3 pixels above the bottom edge.
    {"ZeroLength", 2, 1, 0,
     {"LineTo 400 540", "LineTo 560 540", "LineTo 720 540"},
     {R"(TextOutA 384 537 "-0.5")", R"(TextOutA 708 537 "1.0")"}},
    // Negative length turns ticks and labels into the box: 0.08 above y = -1 is row 521.
    {"NegativeLength", 2, 2, -4,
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

// A wide range whose last tick value overshoots xMax by more than the absolute 1e-8 through
// rounding loses its last label: 3 * 0.1 + 0 gives 0.30000000000000004, within tolerance, but
// scaled by 1e9 the overshoot is about 60 world units.
TEST(GBoxDrawFrame, LabelToleranceIsAbsolute) {
    for (const double scale : {1.0, 1e9}) {
        SCOPED_TRACE(scale);
        GBox box;
        box.m_roundScales = 0;
        box.SetWorld(0.0, -1.0, 0.3 * scale, 1.0);
        box.SetTicks(2, -1, 4, 4, 2, 2);  // values 0, 0.15, 0.3 scaled
        const double last = 2.0 * ((0.3 * scale) / 2) + 0.0;
        const bool overshoots = last > 0.3 * scale + 1e-8;
        EXPECT_EQ(Only(FrameCalls(LaidOut(box)), "TextOutA").size(), overshoots ? 1u : 2u);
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
