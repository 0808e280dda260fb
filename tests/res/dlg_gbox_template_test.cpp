// The "GBox settings" template.

#include "res/dlg_gbox_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GBoxTemplate, DialogStyleFontAndSize) {
    const DialogTemplate& t = kGBoxDialogTemplate;
    EXPECT_STREQ(t.caption, "GBox settings");
    EXPECT_EQ(t.cx, 211);
    EXPECT_EQ(t.cy, 169);
    EXPECT_STREQ(t.fontFace, "MS Sans Serif");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.style, 0x80C800C0u);
}

// The controls in template order, which is the tab order; every kind has one style word.
TEST(GBoxTemplate, ControlsInOrderWithTheirStyles) {
    // The id -1 repeats, so those controls are told apart only by position; inserting or moving a
    // control in the template means the same change here.
    const std::vector<int> kIds = {
        1,    2,  1000, 1001, 1002, 1003, -1, -1, -1, -1, -1,   1004, 1005, 1006, 1007, -1,   -1,
        1008, -1, 1009, 1010, 1011, 1012, -1, -1, -1, -1, 1013, 1014, 1015, 1016, 1017, 1018, 1019};
    std::vector<int> ids;
    for (const DialogControl& c : kGBoxDialogTemplate.controls) {
        ids.push_back(c.id);
        // The id is already pushed, so the number counts from one: controls[23] is reported as
        // "24: ".
        SCOPED_TRACE(std::to_string(ids.size()) + ": " + c.text);
        // Edits 1004 to 1007 carry the extra bits 0x2001: 0x50810080 becomes 0x50812081.
        const bool percent = c.id >= 1004 && c.id <= 1007;
        switch (c.kind) {
            case ControlKind::DefPushButton: EXPECT_EQ(c.style, 0x50010001u); break;
            case ControlKind::PushButton: EXPECT_EQ(c.style, 0x50010000u); break;
            case ControlKind::Edit: EXPECT_EQ(c.style, percent ? 0x50812081u : 0x50810080u); break;
            case ControlKind::AutoCheckBox: EXPECT_EQ(c.style, 0x50010003u); break;
            case ControlKind::Static: EXPECT_EQ(c.style, 0x50020000u); break;
            case ControlKind::GroupBox: EXPECT_EQ(c.style, 0x50000007u); break;
            // The failure is not fatal, so the loop still collects the remaining ids for the
            // comparison below.
            case ControlKind::Icon: ADD_FAILURE() << "the settings dialog has no icon"; break;
        }
    }
    // Catches missing, extra or reordered controls, which the style checks alone would let
    // through.
    EXPECT_EQ(ids, kIds);
    // Index 23 is the first -1 after 1012.
    EXPECT_STREQ(kGBoxDialogTemplate.controls[23].text, "Ticks        X ------ Y");  // 8 blanks
}

}  // namespace
