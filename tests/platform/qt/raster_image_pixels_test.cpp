// The pixels of a raster painter's image: which image pixels a device pixel covers under the
// device transform and the clip region, when drawn pixels reach the image, and what cannot be
// drawn this way. On plain images, without a painter: the transform and the region are what a
// painter on a widget or a pixmap would hand over.

#include "platform/qt/raster_image_pixels.h"

#include <gtest/gtest.h>

#include <QTransform>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr QRgb kRedOnImage = 0xFFFF0000u;

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// The image's pixels that are no longer white.
QRegion Changed(const QImage& image) {
    QRegion changed;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite) changed += QRect(x, y, 1, 1);
        }
    }
    return changed;
}

struct CoverCase {
    const char* name;
    QTransform transform;
    QSize device;
    QRegion clip;   // empty: the whole image
    QPoint pixel;   // of the device, drawn red
    QRect covered;  // of the 12 x 12 image; empty: none
};

// One device pixel drawn red on a white 12 x 12 image: the image's pixels that turn red, worked
// out from Edge(x) = floor(x * scale + offset + 0.5).
TEST(RasterImagePixels, DevicePixelsCoverTheBoxesThePainterFills) {
    const CoverCase cases[] = {
        // A whole paint at the widget's offset in its window: the pixel moved by (3, 2).
        {"OneToOneAtAnOffset", QTransform::fromTranslate(3, 2), {4, 4}, {}, {1, 1}, {4, 3, 1, 1}},
        // Ratio 2: pixel (1, 2) is the 2 x 2 block from (2, 4).
        {"RatioTwo", QTransform::fromScale(2, 2), {6, 6}, {}, {1, 2}, {2, 4, 2, 2}},
        // Ratio 1.5: columns Edge(1) = 2 to Edge(2) - 1 = 2, rows Edge(2) = 3 to Edge(3) - 1 = 4.
        {"RatioOneAndAHalf", QTransform::fromScale(1.5, 1.5), {8, 8}, {}, {1, 2}, {2, 3, 1, 2}},
        // An offset of half a pixel rounds up: Edge(x) = floor(x + 1), pixel 1 is image pixel 2.
        {"HalfPixelOffset", QTransform::fromTranslate(0.5, 0.5), {8, 8}, {}, {1, 1}, {2, 2, 1, 1}},
        // A partial paint whose area cuts the block of (1, 1) at ratio 2 (2..3 by 2..3).
        {"ClipCutsTheBlock",
         QTransform::fromScale(2, 2),
         {6, 6},
         QRegion(3, 3, 6, 6),
         {1, 1},
         {3, 3, 1, 1}},
        // The pixel lies outside the paint's area.
        {"OutsideTheClip", QTransform(), {12, 12}, QRegion(6, 6, 3, 3), {1, 1}, {}},
        // A widget partly left of and above the image: its pixel (1, 1) is the image's (-1, -1).
        {"OffTheImage", QTransform::fromTranslate(-2, -2), {8, 8}, {}, {1, 1}, {}},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = WhiteImage(12, 12);
        {
            auto pixels = RasterImagePixels::Make(image, c.transform, c.device, c.clip);
            ASSERT_NE(pixels, nullptr);
            pixels->Target().Pixel(c.pixel.x(), c.pixel.y(), kRed);
        }
        EXPECT_EQ(Changed(image), c.covered.isEmpty() ? QRegion() : QRegion(c.covered));
        if (!c.covered.isEmpty()) {
            EXPECT_EQ(image.pixel(c.covered.topLeft()), kRedOnImage);
        }
    }
}

// A whole paint at one image pixel per device pixel draws on the image at once.
TEST(RasterImagePixels, AWholePaintDrawsOnTheImageAtOnce) {
    QImage image = WhiteImage(12, 12);
    auto pixels = RasterImagePixels::Make(image, QTransform::fromTranslate(1, 1), {8, 8}, {});
    ASSERT_NE(pixels, nullptr);
    pixels->Target().Pixel(2, 3, kRed);
    EXPECT_EQ(Changed(image), QRegion(3, 4, 1, 1));
}

// Through the back buffer (ratio 2) nothing reaches the image before Complete; Complete(box)
// puts the pixels under the box alone, and the end the rest. Something drawn on the image
// between (a text) stays over the pixels put before it and under those drawn after it.
TEST(RasterImagePixels, BackBufferPixelsReachTheImageWhenCompleted) {
    QImage image = WhiteImage(12, 12);
    constexpr QRgb kText = 0xFF0000FFu;
    {
        auto pixels = RasterImagePixels::Make(image, QTransform::fromScale(2, 2), {6, 6}, {});
        ASSERT_NE(pixels, nullptr);
        pixels->Target().Pixel(1, 1, kRed);  // the block 2..3 by 2..3
        pixels->Target().Pixel(4, 4, kRed);  // 8..9 by 8..9
        EXPECT_EQ(Changed(image), QRegion());
        pixels->Complete(QRect(0, 0, 3, 3));
        EXPECT_EQ(Changed(image), QRegion(2, 2, 2, 2));
        image.setPixel(2, 2, kText);  // over (1, 1), already on the image
        image.setPixel(8, 8, kText);  // under (4, 4), still in the buffer
    }
    EXPECT_EQ(Changed(image), QRegion(2, 2, 2, 2) + QRegion(8, 8, 2, 2));
    EXPECT_EQ(image.pixel(2, 2), kText);
    EXPECT_EQ(image.pixel(8, 8), kRedOnImage);
}

// The back buffer's memory goes to the next paint zeroed, also where the paint drew outside its
// area: pixels left there would reach the next paint's image.
TEST(RasterImagePixels, TheNextPaintStartsOnAnEmptyBackBuffer) {
    QImage first = WhiteImage(12, 12);
    {
        // Two rectangles: the buffer is not wholly put on the image.
        const QRegion area = QRegion(0, 0, 4, 4) + QRegion(8, 8, 4, 4);
        auto pixels = RasterImagePixels::Make(first, QTransform::fromScale(2, 2), {6, 6}, area);
        ASSERT_NE(pixels, nullptr);
        pixels->Target().Pixel(0, 0, kRed);  // inside the area
        pixels->Target().Pixel(0, 3, kRed);  // outside it, in a row the area does not reach
    }
    EXPECT_EQ(Changed(first), QRegion(0, 0, 2, 2));
    QImage next = WhiteImage(12, 12);
    {
        auto pixels = RasterImagePixels::Make(next, QTransform::fromScale(2, 2), {6, 6}, {});
        ASSERT_NE(pixels, nullptr);
    }
    EXPECT_EQ(Changed(next), QRegion());
}

struct RefusalCase {
    const char* name;
    QImage::Format format;
    QTransform transform;
    bool shared;  // another QImage holds the same pixels
    bool made;
};

TEST(RasterImagePixels, RefusesWhatItCannotDrawInPlace) {
    const RefusalCase cases[] = {
        {"RatioEight", QImage::Format_ARGB32_Premultiplied, QTransform::fromScale(8, 8), false,
         true},
        {"RgbaBytes", QImage::Format_RGBA8888, QTransform(), false, true},
        {"SixteenBitImage", QImage::Format_RGB16, QTransform(), false, false},
        {"SharedPixels", QImage::Format_RGB32, QTransform(), true, false},
        {"Turned", QImage::Format_RGB32, QTransform().rotate(90), false, false},
        {"Shrunk", QImage::Format_RGB32, QTransform::fromScale(0.5, 0.5), false, false},
        {"RatioNine", QImage::Format_RGB32, QTransform::fromScale(9, 9), false, false},
        {"FarOffset", QImage::Format_RGB32, QTransform::fromTranslate(1 << 21, 0), false, false},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(16, 16, c.format);
        image.fill(Qt::white);
        const QImage other = c.shared ? image : QImage();
        EXPECT_EQ(RasterImagePixels::Make(image, c.transform, {2, 2}, {}) != nullptr, c.made);
    }
}

}  // namespace
