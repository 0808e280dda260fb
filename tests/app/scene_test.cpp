// The demo scene against the recording surface, with the default box in an 800 x 600 client
// area. Worked by hand: the box spans pixels 400..720 by 60..540, xScale = 320 / 1.5, so the
// world origin is at (507, 300) (506.67 rounds up), and the first curve point t = 0.01,
// y = sin²(0.0628) = 0.0039 lies at (509, 299).

#include "app/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/cursor.h"
#include "platform/gdi/recording_surface.h"

namespace {

constexpr RECT kClient{0, 0, 800, 600};
constexpr ClickReadout kNoClick{{0, 0}, 0.0, 0.0};

std::vector<std::string> Paint(GBox& box, const ClickReadout& readout = kNoClick) {
    RecordingSurface surface;
    DrawScene(surface.hdc(), kClient, box, readout);
    return surface.lines();
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& head) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (line.rfind(head, 0) == 0) out.push_back(line);
    }
    return out;
}

class CursorLog final : public CursorBackend {
public:
    void Show(int id) override { shown.push_back(id); }
    std::vector<int> shown;
};

TEST(Scene, DefaultBoxDrawsTheWholeSceneInOrder) {
    GBox box;
    CursorLog cursors;
    SetCursorBackend(&cursors);
    const std::vector<std::string> lines = Paint(box);
    SetCursorBackend(nullptr);

    // Title font, back to the surface's own, frame font, back, text font, back at the end.
    const std::string own = "SelectFont 16 400 0 0 \"\"";
    EXPECT_EQ(Starting(lines, "SelectFont"),
              (std::vector<std::string>{"SelectFont 18 400 1 0 \"Times New Roman\"", own,
                                        "SelectFont 12 600 0 0 \"Times New Roman\"", own,
                                        "SelectFont 14 600 0 0 \"Times New Roman\"", own}));
    EXPECT_EQ(lines.front(), "SelectFont 18 400 1 0 \"Times New Roman\"");
    EXPECT_EQ(lines[1], "TextOutA 536 35 \"tobrel\"");  // the title, 4 px per char left of 560
    EXPECT_EQ(lines.back(), own);

    // After the frame: the cross, the first curve line from the origin, the first marker.
    const std::vector<std::string> crossAndFirst{
        "MoveToEx 400 300", "LineTo 720 300", "MoveToEx 507 540",         "LineTo 507 60",
        "MoveToEx 507 300", "LineTo 509 299", "SetPixel 508 298 0x0000A0"};
    const auto cross =
        std::search(lines.begin(), lines.end(), crossAndFirst.begin(), crossAndFirst.end());
    ASSERT_NE(cross, lines.end());

    // 99 markers of nine pixels, and 99 curve lines after the two of the cross.
    const auto markerPixels = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("SetPixel", 0) == 0 && l.ends_with("0x0000A0");
    });
    EXPECT_EQ(markerPixels, 99 * 9);
    EXPECT_EQ(std::count_if(cross, lines.end(),
                            [](const std::string& l) { return l.rfind("LineTo", 0) == 0; }),
              2 + 99);

    // The readout before any click, then the origin label, all in the text font.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end() - 1),
              (std::vector<std::string>{"TextOutA 10 10 \"x =0.0000 y=0.0000\"",
                                        "TextOutA 10 30 \"Px=0     Py=0\"",
                                        "TextOutA 507 300 \"Origin\""}));
    EXPECT_EQ(cursors.shown, (std::vector<int>{IDC_WAIT, IDC_ARROW}));
}

TEST(Scene, ReadoutShowsTheClickAndAnInvisibleBoxStillWritesIt) {
    GBox box;
    box.m_visible = 0;
    const std::vector<std::string> lines = Paint(box, ClickReadout{{-3, 612}, -0.25, 0.123456});
    EXPECT_EQ(Starting(lines, "TextOutA 10 "),
              (std::vector<std::string>{"TextOutA 10 10 \"x =-0.2500 y=0.1235\"",
                                        "TextOutA 10 30 \"Px=-3     Py=612\""}));
    EXPECT_TRUE(Starting(lines, "SetPixel").empty());
}

TEST(Scene, OriginOutsideTheWorldStillPlacesPenAndCross) {
    // World 0.5..1.0 by 0.5..1.0 in the box 400..720 by 60..540: xScale = 640 and
    // xOffset = 640 * 0.5 - 400, so x = 0 lies at column 80; yScale = -960, so y = 0 lies at
    // row 1020. The lines lie left of and below the frame, and the first curve line starts at
    // the origin's pixel.
    GBox box;
    box.m_roundScales = 0;
    box.SetWorld(0.5, 0.5, 1.0, 1.0);
    const std::vector<std::string> lines = Paint(box);
    const std::vector<std::string> cross{"MoveToEx 400 1020", "LineTo 720 1020", "MoveToEx 80 540",
                                         "LineTo 80 60", "MoveToEx 80 1020"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), cross.begin(), cross.end()), lines.end());
}

TEST(Scene, ClickBeforeAnyPaintIsNotTaken) {
    // A box never laid out maps nothing: no world point to record.
    const GBox box;
    ClickReadout readout{{1, 2}, 3.0, 4.0};
    EXPECT_EQ(TakeClick(box, POINT{0, 0}, readout), 0);
    EXPECT_EQ(readout.pixel, (POINT{1, 2}));
}

TEST(Scene, ClickIsTakenOnlyInsideTheWorldWindow) {
    GBox box;
    box.Layout(kClient);
    struct Case {
        const char* name;
        POINT click;
        int taken;
        ClickReadout after;
    };
    // Column 507 is world x = (507 - 506.67) / 213.33 = 0.0015625, row 300 is y = 0.
    const Case cases[] = {
        {"AtTheOrigin", {507, 300}, 1, {{507, 300}, 0.0015625, 0.0}},
        {"NearTopLeftCorner", {401, 61}, 1, {{401, 61}, -0.4953125, 0.9958333333333333}},
        {"LeftOfTheBox", {399, 300}, 0, {{1, 2}, 3.0, 4.0}},
        {"InTheReadout", {10, 10}, 0, {{1, 2}, 3.0, 4.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickReadout readout{{1, 2}, 3.0, 4.0};
        EXPECT_EQ(TakeClick(box, c.click, readout), c.taken);
        EXPECT_EQ(readout.pixel, c.after.pixel);
        EXPECT_NEAR(readout.x, c.after.x, 1e-12);
        EXPECT_NEAR(readout.y, c.after.y, 1e-12);
    }
}

}  // namespace
