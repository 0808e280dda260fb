// Plotting primitives and annotations on the default box laid out in 800 x 600: the origin is
// pixel (507, 300), the frame (400, 60)-(720, 540).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gbox/gbox.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/font.h"
#include "platform/gdi/recording_surface.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Checks the box's drawing calls by the text lines a recording surface keeps for them, so both the
// pixels and the order of the calls are pinned. Each test starts from a freshly laid out box,
// since world points become pixels through the mapping that Layout computes. Plotting goes from a
// world point through the optional range check and that mapping to the surface, while lines also
// start at a pen position kept in the box. The last tests cover the caption, the font and the
// cursor, which are checked by their results.
GBox LaidOut() {
    GBox box;
    box.Layout(RECT{0, 0, 800, 600});
    return box;
}

TEST(GBoxPlotPixel, RangeCheckIncludesTheBounds) {
    struct Case {
        const char* name;
        // The value just above 1.0 would still round to column 720, so only a comparison in world
        // coordinates can refuse it. Unchecked, x = 10 gives 10 * 213.33 + 506.67 = 2640.
        double x, y;
        int check;
        int result;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"CornerChecked", 1.0, 1.0, 1, 1, {"SetPixel 720 60 0x0000A0"}},
        {"JustOutsideChecked", std::nextafter(1.0, 2.0), 0.0, 1, 0, {}},
        {"NaNChecked", std::nan(""), 0.0, 1, 0, {}},
        {"FarOutsideUnchecked", 10.0, -10.0, 0, 1, {"SetPixel 2640 2700 0x0000A0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GBox box = LaidOut();
        RecordingSurface surface;
        EXPECT_EQ(box.PlotPixel(surface.hdc(), c.x, c.y, 0xA0, c.check), c.result);
        EXPECT_EQ(surface.lines(), c.calls);
    }
}

// Half-size h covers 2h + 1 pixels each way, here columns 506 to 508 and rows 299 to 301 around
// (507, 300). The result says whether the point was accepted, not whether a pixel was set.
TEST(GBoxPlotMarker, FillsColumnByColumnFromTheTop) {
    const GBox box = LaidOut();
    RecordingSurface surface;
    EXPECT_EQ(box.PlotMarker(surface.hdc(), 0, 0, 1, 160, 1), 1);
    EXPECT_THAT(surface.lines(),
                ElementsAre("SetPixel 506 299 0x0000A0", "SetPixel 506 300 0x0000A0",
                            "SetPixel 506 301 0x0000A0", "SetPixel 507 299 0x0000A0",
                            "SetPixel 507 300 0x0000A0", "SetPixel 507 301 0x0000A0",
                            "SetPixel 508 299 0x0000A0", "SetPixel 508 300 0x0000A0",
                            "SetPixel 508 301 0x0000A0"));

    RecordingSurface one, none, refused;
    EXPECT_EQ(box.PlotMarker(one.hdc(), 0, 0, 0, 160, 1), 1);
    EXPECT_EQ(one.lines().size(), 1u);
    EXPECT_EQ(box.PlotMarker(none.hdc(), 0, 0, -1, 160, 1), 1);  // drew nothing, still 1
    EXPECT_THAT(none.lines(), IsEmpty());
    // The most negative half-size: the bounds pass each other by 2^32, and nothing is drawn.
    RecordingSurface most(RECT{0, 0, 800, 600});
    EXPECT_EQ(box.PlotMarker(most.hdc(), 0, 0, std::numeric_limits<int>::min(), 160, 1), 1);
    EXPECT_THAT(most.lines(), IsEmpty());
    // x = 2 lies beyond the window's right bound of 1, so the range check refuses the whole
    // marker, not just the part outside.
    EXPECT_EQ(box.PlotMarker(refused.hdc(), 2, 0, 1, 160, 1), 0);
    EXPECT_THAT(refused.lines(), IsEmpty());
}

// A marker at the point the last line went to is mapped and range-tested with the window and
// the mapping of now, whatever they were when the line was drawn.
TEST(GBoxPlotMarker, AtTheLastLinesPointFollowsTheWindowAndMappingOfNow) {
    // Joins the result and the first recorded call into one string, such as "1 SetPixel 507 300
    // 0x0000A0", or just "0". The first call is enough because half-size 0 sets at most one pixel.
    const auto marker = [](const GBox& box, double x, double y) {
        RecordingSurface surface;
        const int drew = box.PlotMarker(surface.hdc(), x, y, 0, 160, 1);
        return std::to_string(drew) + (surface.lines().empty() ? "" : " " + surface.lines()[0]);
    };
    struct Case {
        const char* name;
        void (*change)(GBox&);
        const char* expected;
    };
    const Case cases[] = {
        {"Unchanged", [](GBox&) {}, "1 SetPixel 507 300 0x0000A0"},
        {"LaidOutAgain",
         [](GBox& b) {
             // Half the client size halves the scale to 106.67 pixels per unit, so x = 0 lands at
             // 200 + 0.5 * 106.67 = 253.33, column 253.
             b.Layout(RECT{0, 0, 400, 300});
         },
         "1 SetPixel 253 150 0x0000A0"},
        {"WindowMoved", [](GBox& b) { b.SetWorld(-1.0, -1.0, 1.0, 1.0); },
         "1 SetPixel 507 300 0x0000A0"},
        {"WindowMovedAndLaidOut",
         [](GBox& b) {
             // SetWorld alone changes the range check at once but leaves the pixels where they
             // were; Layout brings in the new scale. Here 320 pixels over -1..1 give 160 per unit,
             // so x = 0 moves to 400 + 160 = 560.
             b.SetWorld(-1.0, -1.0, 1.0, 1.0);
             b.Layout(RECT{0, 0, 800, 600});
         },
         "1 SetPixel 560 300 0x0000A0"},
        {"PointNowOutside", [](GBox& b) { b.SetWorld(0.5, 0.5, 1.0, 1.0); }, "0"},
        {"CopyLaidOutAgain",
         [](GBox& b) {
             // The copy is taken after the line was drawn and assigned back after its own Layout,
             // so the result must match that of laying out the box directly.
             GBox copy = b;
             copy.Layout(RECT{0, 0, 400, 300});
             b = copy;
         },
         "1 SetPixel 253 150 0x0000A0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBox box = LaidOut();
        RecordingSurface lines;
        box.MoveToWorld(0.5, 0.5);
        // The line has to end exactly at (0, 0), the point marked below, and has to come before
        // the change; otherwise no remembered end point would be put to the test.
        box.LineToWorld(lines.hdc(), 0.0, 0.0, 1);
        c.change(box);
        EXPECT_EQ(marker(box, 0.0, 0.0), c.expected);
    }
}

// Only the visible part of a marker is set, in the usual order: a huge half-size costs no more
// than the surface has pixels.
TEST(GBoxPlotMarker, ClippedToTheSurface) {
    const GBox box = LaidOut();
    RecordingSurface surface(RECT{0, 0, 3, 2});
    // The centre (400, 60) is itself off the 3 x 2 surface, yet the square reaches over all of it.
    // Its right edge, 400 + 2^31 - 1, does not fit in an int.
    EXPECT_EQ(box.PlotMarker(surface.hdc(), -0.5, 1.0, std::numeric_limits<int>::max(), 0, 1), 1);
    EXPECT_THAT(surface.lines(), ElementsAre("SetPixel 0 0 0x000000", "SetPixel 0 1 0x000000",
                                             "SetPixel 1 0 0x000000", "SetPixel 1 1 0x000000",
                                             "SetPixel 2 0 0x000000", "SetPixel 2 1 0x000000"));
}

// A marker at the edge of the 32-bit range wraps nothing. Even a surface without bounds ends
// before column 2^31 - 1 (its clip box is right-exclusive), so one column is left here.
TEST(GBoxPlotMarker, PixelsBeyondTheRangeAreLeftOut) {
    const GBox box = LaidOut();
    RecordingSurface surface;
    // The unchecked x saturates to column 2^31 - 1, so the square would span 2^31 - 2 to 2^31.
    // With the range check on, the point would be refused.
    box.PlotMarker(surface.hdc(), 1e300, 0, 1, 0, 0);
    EXPECT_THAT(surface.lines(),
                ElementsAre("SetPixel 2147483646 299 0x000000", "SetPixel 2147483646 300 0x000000",
                            "SetPixel 2147483646 301 0x000000"));
}

TEST(GBoxLineToWorld, PolylineSkipsRefusedPointsAndIgnoresOtherDrawing) {
    GBox box = LaidOut();
    RecordingSurface surface;
    HDC dc = surface.hdc();
    // This takes no device context and only sets the box's own pen. The MoveToEx appears with the
    // next line, and each drawn line begins with one, which is why markers and crosses in between
    // cannot break the polyline.
    box.MoveToWorld(0, 0);
    box.LineToWorld(dc, 0.25, 0.5, 1);  // (560, 180)
    box.PlotMarker(dc, 0.25, 0.5, 0, 0, 1);
    box.LineToWorld(dc, 1.5, 0.5, 1);   // outside: nothing, pen stays
    box.DrawCross(dc, 2.0, 2.0);        // outside the window: drawn, pen kept
    box.LineToWorld(dc, 1.0, -1.0, 1);  // joins the last inside point
    box.LineToWorld(dc, 1.5, 0.0, 0);   // unchecked: beyond the frame
    EXPECT_THAT(
        surface.lines(),
        ElementsAre("MoveToEx 507 300", "LineTo 560 180", "SetPixel 560 180 0x000000",
                    // cross at (2, 2): y = 2 is row -180 + 0.5, truncated toward
                    // zero to -179; x = 2 is column 933
                    "MoveToEx 400 -179", "LineTo 720 -179", "MoveToEx 933 540", "LineTo 933 60",
                    "MoveToEx 560 180", "LineTo 720 540", "MoveToEx 720 540", "LineTo 827 300"));
    // An unchecked point becomes the pen even outside the frame: 1.5 * 213.33 + 506.67 = 826.67,
    // which rounds to 827.
    EXPECT_EQ(box.GetPenPos(), (POINT{827, 300}));
}

TEST(GBoxPlot, InvisibleBox) {
    GBox box = LaidOut();
    box.m_visible = 0;
    RecordingSurface surface;
    HDC dc = surface.hdc();
    // Both calls return 0 although the range check is off, so invisibility alone refuses them.
    EXPECT_EQ(box.PlotPixel(dc, 0, 0, 0, 0), 0);
    EXPECT_EQ(box.PlotMarker(dc, 0, 0, 1, 0, 0), 0);
    box.MoveToWorld(0.25, 0.5);  // the pen goes to (0, 0)
    EXPECT_EQ(box.GetPenPos(), (POINT{0, 0}));
    box.LineToWorld(dc, 0.5, 0.5, 0);
    box.DrawCross(dc, 0, 0);
    // Text is the exception: it is still drawn, at the (0, 0) that an invisible box gives for
    // every point.
    box.TextAt(dc, 0.25, 0.5, "Origin");
    EXPECT_THAT(surface.lines(), ElementsAre(R"(TextOutA 0 0 "Origin")"));

    // The starting values differ from the expected ones, so the checks show that GetCaption
    // overwrites all three outputs even when invisible.
    int px = 9, py = 9;
    CString caption("stale");
    box.GetCaption(0, 1, &px, &py, &caption);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    EXPECT_TRUE(caption.IsEmpty());

    box.m_visible = 1;  // a pen moved while invisible starts its next line at (0, 0)
    RecordingSurface after;
    // The pen is stored as a pixel, not as a world point: mapped anew, (0.25, 0.5) would have
    // started this line at (560, 180).
    box.LineToWorld(after.hdc(), 0, 0, 1);
    EXPECT_THAT(after.lines(), ElementsAre("MoveToEx 0 0", "LineTo 507 300"));
}

TEST(GBoxGetCaption, TextAndPlacement) {
    struct Case {
        const char* name;
        const char* title;
        // Both act as flags, not amounts: decimals 0 gives three places and 1 gives seven, and
        // above = 7 places the caption just as 1 does.
        int decimals, above;
        const char* text;
        // Above, the caption starts 18 pixels over the frame's top, 60 - 18 = 42; below, it starts
        // 2 under the bottom, 540 + 2 = 542.
        POINT at;
    };
    const Case cases[] = {
        {"AboveThreeDecimals", "tobrel", 0, 1, "tobrel> X(-0.500,-1.000)Y(1.000,1.000)", {400, 42}},
        {"BelowSevenDecimals",
         "tobrel",
         1,
         0,
         "tobrel> X(-0.5000000,-1.0000000)Y(1.0000000,1.0000000)",
         {400, 542}},
        {"EmptyTitle", "", 0, 7, "> X(-0.500,-1.000)Y(1.000,1.000)", {400, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBox box = LaidOut();
        box.m_title = c.title;
        int px = 0, py = 0;
        CString caption;
        box.GetCaption(c.decimals, c.above, &px, &py, &caption);
        EXPECT_STREQ(caption.c_str(), c.text);
        EXPECT_EQ((POINT{px, py}), c.at);
    }
}

// Up to 10 the argument is multiplied by 100; above 10 only its last decimal digit counts, so 15
// gives 500 and 2147483647 gives 700. The lowest int stays at the lowest int, where a wrapped
// product would be 0.
TEST(GBoxMakeFont, WeightRuleAndParameters) {
    struct Case {
        int weightHundreds;
        int weight;
    };
    const Case cases[] = {{4, 400},
                          {6, 600},
                          {10, 1000},
                          {11, 100},
                          {15, 500},
                          {20, 0},
                          {0, 0},
                          {-3, -300},
                          {std::numeric_limits<int>::max(), 700},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()}};
    CFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weightHundreds);
        GBox::MakeFont(18, c.weightHundreds, 0, 0, font);  // re-made on the same object
        EXPECT_EQ(font.GetLogicalFont().weight, c.weight);
    }

    // The italic argument 5 comes out as 1, so any difference from the plain flag value is evened
    // out here.
    GBox::MakeFont(-12, 6, 5, 1, font);
    // The whole structure is compared, so fields not set below must keep their defaults in the
    // font too.
    LogicalFont expected;
    expected.height = -12;
    // GDI counts these angles in tenths of a degree, so the last argument, 1, turns the text by 90
    // degrees.
    expected.escapement = 900;
    expected.orientation = 900;
    expected.weight = 600;
    expected.italic = 1;
    expected.quality = PROOF_QUALITY;
    expected.pitchAndFamily = 0x12;
    expected.faceName = "Times New Roman";
    EXPECT_EQ(font.GetLogicalFont(), expected);
}

TEST(GBoxSetWaitCursor, OnlyOneMeansWait) {
    // Only the first pair names its type, which fixes the element type for the braced ones after
    // it. Wait comes first, so the 0 after it has a cursor to change back.
    for (const auto& [flag, id] :
         {std::pair{1, IDC_WAIT}, {0, IDC_ARROW}, {2, IDC_ARROW}, {-1, IDC_ARROW}}) {
        GBox::SetWaitCursor(flag);
        // A null cursor ends the test here, before the next line reads its id.
        ASSERT_NE(GetCursor(), nullptr);
        EXPECT_EQ(GetCursor()->id, id) << flag;
    }
}

}  // namespace
