// The demo state as the view, the frame and korrin-render use it: a new state holds the readout
// at zero whatever its memory held before, and a click taken through the last paint's mapping
// shows in the next paint. The default box in 800 x 600 spans 400..720 by 60..540, so pixel
// (600, 120) is world (0.4375, 0.75) (see scene_test.cpp).

#include "app/demo_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/gdi/recording_surface.h"

namespace {

constexpr RECT kClient{0, 0, 800, 600};

std::vector<std::string> Readout(DemoState& demo) {
    RecordingSurface surface;
    demo.Paint(surface.hdc(), kClient);
    std::vector<std::string> lines;
    for (const std::string& line : surface.lines()) {
        if (line.starts_with("TextOutA 10 ")) lines.push_back(line);
    }
    return lines;
}

// Programs keep their state on the stack or in a global; either way it starts as the program
// starts: no click yet, new boxes. Made over memory full of other bytes, so a member left
// without an initialiser shows.
TEST(DemoState, StartsWithTheReadoutAtZeroAndNewBoxes) {
    alignas(DemoState) unsigned char memory[sizeof(DemoState)];
    std::memset(memory, 0x5A, sizeof memory);
    DemoState* demo = new (memory) DemoState;
    EXPECT_EQ(demo->m_readout.pixel, (POINT{0, 0}));
    EXPECT_EQ(demo->m_readout.x, 0.0);
    EXPECT_EQ(demo->m_readout.y, 0.0);
    for (const GBox* box : {&demo->m_box, &demo->m_box2}) {
        EXPECT_EQ(box->m_visible, 1);
        EXPECT_STREQ(box->m_title.c_str(), "tobrel");
    }
    demo->~DemoState();
}

TEST(DemoState, AClickInsideShowsInTheNextPaintAndOneOutsideChangesNothing) {
    DemoState demo;
    EXPECT_EQ(Readout(demo), (std::vector<std::string>{"TextOutA 10 10 \"x =0.0000 y=0.0000\"",
                                                       "TextOutA 10 30 \"Px=0     Py=0\""}));
    const std::vector<std::string> clicked{"TextOutA 10 10 \"x =0.4375 y=0.7500\"",
                                           "TextOutA 10 30 \"Px=600     Py=120\""};
    EXPECT_EQ(demo.Click(POINT{600, 120}), 1);
    EXPECT_EQ(Readout(demo), clicked);
    EXPECT_EQ(demo.Click(POINT{100, 300}), 0);  // left of the box
    EXPECT_EQ(Readout(demo), clicked);
    // Only the drawn box is laid out.
    EXPECT_EQ(demo.m_box.GetPixelRect(), (RECT{400, 60, 720, 540}));
    EXPECT_EQ(demo.m_box2.GetPixelRect(), GBox().GetPixelRect());
}

}  // namespace
