// The default box drawn with Draw onto an 800 x 600 image through the Qt surface, with the fonts
// the demo view uses: the title in 18-pixel italic, frame labels in 12-pixel semi-bold.

#include <gtest/gtest.h>

#include <QImage>

#include "gbox/gbox.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/qt/qt_surface.h"
#include "tests/support/golden_image.h"

namespace {

TEST(GBoxImage, DefaultBoxDrawnAt800x600) {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QtSurface surface(&image);
        HDC dc = surface.hdc();
        GBox box;
        box.Layout(RECT{0, 0, 800, 600});

        CFont font;
        GBox::MakeFont(18, 4, 1, 0, font);
        const CFont* previous = SelectFont(dc, &font);
        box.DrawTitle(dc);
        SelectFont(dc, previous);  // never release a selected font
        GBox::MakeFont(12, 6, 0, 0, font);
        SelectFont(dc, &font);
        box.DrawFrame(dc);
        SelectFont(dc, previous);
    }
    // The frame's corner pixels, worked out by hand: inner outline from (400, 60) to (719, 539),
    // outer one a pixel outside it; the inside stays white.
    EXPECT_EQ(image.pixel(400, 60) & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(image.pixel(399, 59) & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(image.pixel(720, 540) & 0xFFFFFFu, 0x000000u);  // outer outline's last pixel
    EXPECT_EQ(image.pixel(560, 300) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(MatchesGolden(image, KORRIN_TEST_DATA_DIR "/default_box_800x600.png",
                              KORRIN_TEST_OUTPUT_DIR, "default_box_800x600"));
}

}  // namespace
