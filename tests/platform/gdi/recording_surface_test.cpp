// The drawing seam's front and the recording surface's trace lines.

#include "platform/gdi/recording_surface.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"

namespace {

// The calls are checked as one trace at the end, so reordering, adding or dropping a drawing or
// selection call here means changing the expected text in the same place.
TEST(RecordingSurface, LogsEveryCallAsMade) {
    RecordingSurface surface;
    HDC dc = surface.hdc();
    Rectangle(dc, 28, 25, 12, 9);  // kept as called, corners unsorted
    // Starts at a value the surface would not report, so the later check for 0,0 proves that
    // MoveToEx wrote the position held before the move.
    POINT previous{-1, -1};
    MoveToEx(dc, 6, -3, &previous);
    LineTo(dc, 2147483647, -2147483647 - 1);
    SetPixel(dc, 24, 12, 0x123456);
    SetPixel(dc, 1, 2, 0xFF0000A0);  // the byte above BBGGRR is not a colour
    // The count of 7 is in bytes. The quote and the backslash gain a backslash in the trace, while
    // the newline and the byte E9 appear as \x0A and \xE9.
    TextOutA(dc, 10, 30, "a\"b\\c\n\xE9", 7);
    TextOutA(dc, 0, 0, "ignored", 0);  // recorded as an empty text
    TextOutA(dc, 0, 0, nullptr, 3);

    CFont font;
    // The trace line for this font gives height -18, weight 400, italic 1, then a single 900
    // although two are passed, and last the face name.
    font.CreateFont(-18, 0, 900, 900, 400, 1, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
    const CFont* old = SelectFont(dc, &font);
    EXPECT_EQ(old, &Surface::DefaultFont());
    // Selecting the default font again is logged like any other selection, which gives the final
    // line with height 16 and an empty name.
    EXPECT_EQ(SelectFont(dc, old), &font);

    EXPECT_EQ(previous, (POINT{0, 0}));
    // LineTo moves the current position to its end point, here the largest and smallest 32-bit
    // values, kept unclipped.
    EXPECT_EQ(surface.CurrentPosition(), (POINT{2147483647, -2147483647 - 1}));
    EXPECT_EQ(surface.trace(),
              "Rectangle 28 25 12 9\n"
              "MoveToEx 6 -3\n"
              "LineTo 2147483647 -2147483648\n"
              "SetPixel 24 12 0x123456\n"
              "SetPixel 1 2 0x0000A0\n"
              "TextOutA 10 30 \"a\\\"b\\\\c\\x0A\\xE9\"\n"
              "TextOutA 0 0 \"\"\n"
              "TextOutA 0 0 \"\"\n"
              "SelectFont -18 400 1 900 \"Times New Roman\"\n"
              "SelectFont 16 400 0 0 \"\"\n");
}

// A refused selection returns null, keeps the current font and adds no trace line.
TEST(Seam, EmptyFontObjectsAndNullHandlesAreRefused) {
    RecordingSurface surface;
    CFont empty;
    EXPECT_EQ(SelectFont(surface.hdc(), &empty), nullptr);
    EXPECT_EQ(SelectFont(surface.hdc(), nullptr), nullptr);
    EXPECT_EQ(surface.CurrentFont(), Surface::DefaultFont().GetLogicalFont());
    EXPECT_EQ(surface.trace(), "");

    EXPECT_EQ(Rectangle(nullptr, 0, 0, 1, 1), FALSE);
    EXPECT_EQ(LineTo(nullptr, 1, 1), FALSE);
    EXPECT_EQ(SelectFont(nullptr, &Surface::DefaultFont()), nullptr);
}

TEST(CFont, ReleaseIsSafeWhenEmptyAndCreationReplaces) {
    CFont font;
    EXPECT_EQ(font.DeleteObject(), FALSE);
    font.CreateFont(12, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 2, 0x12, "A");
    // No DeleteObject comes between the two creations; height and name must both come from the
    // second.
    font.CreateFont(14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 2, 0x12, "B");
    EXPECT_EQ(font.GetLogicalFont().height, 14);
    EXPECT_EQ(font.GetLogicalFont().faceName, "B");
    EXPECT_EQ(font.DeleteObject(), TRUE);
    EXPECT_FALSE(font.HasFont());
}

// A font released while selected (a caller's mistake) leaves the surface drawing with its copy.
TEST(Seam, SurfaceKeepsItsOwnCopyOfTheSelectedFont) {
    RecordingSurface surface;
    auto font = std::make_unique<CFont>();
    font->CreateFont(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "F");
    SelectFont(surface.hdc(), font.get());
    // The selected CFont is gone from here on, so the height of 20 can only be read from the
    // surface's copy.
    font.reset();
    EXPECT_EQ(surface.CurrentFont().height, 20);
}

// A surface without glyphs measures texts by an estimate: half the cell height a character.
TEST(RecordingSurface, TextExtentsAreAnEstimate) {
    RecordingSurface surface;
    CFont font;
    font.CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 2, 0x12, "Arial");
    SelectFont(surface.hdc(), &font);
    SIZE size{};
    EXPECT_EQ(GetTextExtentPoint32A(surface.hdc(), "0.25", 4, &size), TRUE);
    // Height -14 counts as 14, so each character is 7 wide and four make 28.
    EXPECT_EQ(size, (SIZE{28, 14}));
    // The count of 0 decides, not the string: the width is 0 but the height stays 14.
    EXPECT_EQ(GetTextExtentPoint32W(surface.hdc(), u"x", 0, &size), TRUE);
    EXPECT_EQ(size, (SIZE{0, 14}));
    EXPECT_EQ(GetTextExtentPoint32A(nullptr, "x", 1, &size), FALSE);
    EXPECT_EQ(surface.trace(), "SelectFont -14 400 0 0 \"Arial\"\n");  // measuring is no call
}

}  // namespace
