// The whole demo scene, drawn off screen at 800 x 600 on the window colour, against its golden
// picture: the title, the frame with ticks and labels, the axes, the curve with its 99 markers,
// the readout before any click and the "Origin" label.

#include <gtest/gtest.h>

#include <QImage>

#include "app/scene.h"
#include "platform/qt/qt_surface.h"
#include "tests/support/golden_image.h"

namespace {

TEST(ScenePixels, DefaultBoxAt800x600MatchesTheGolden) {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    GBox box;
    {
        QtSurface surface(&image);
        DrawScene(surface.hdc(), RECT{0, 0, 800, 600}, box, ClickReadout{{0, 0}, 0.0, 0.0});
    }
    EXPECT_TRUE(MatchesGolden(image, KORRIN_TEST_DATA_DIR "/scene-800x600.png",
                              KORRIN_TEST_OUTPUT_DIR, "scene-800x600"));
}

}  // namespace
