// The Qt surface in a program without a GUI application: Qt cannot make fonts there, so texts
// are left out with one message on standard error, and everything else is drawn.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <string>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_surface.h"
#include "tests/support/occurrences.h"

namespace {

constexpr QRgb kGrey = 0xFF808080u;

// A 2 x 2 white square in a black ring at (1, 1), a line along the bottom row from x = 0 to 3,
// a red pixel at (10, 0), and "Hi" twice with its top-left at (6, 2), on grey: the texts would
// fill a white cell there.
TEST(QtSurfaceWithoutApplication, DrawsAllButTextsAndSaysWhyOnce) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(kGrey);
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 2; ++pass) {
        QtSurface surface(&image);
        HDC dc = surface.hdc();
        Rectangle(dc, 1, 1, 5, 5);
        MoveToEx(dc, 0, 7, nullptr);
        LineTo(dc, 4, 7);
        SetPixel(dc, 10, 0, RGB(255, 0, 0));
        CFont font;
        font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
        SelectFont(dc, &font);
        TextOutA(dc, 6, 2, "Hi", 2);
    }
    EXPECT_FALSE(MakeQtFont(LogicalFont{}, &image).has_value());
    EXPECT_EQ(QtFontFamily("Times New Roman"), QStringLiteral("Korrin Serif"));
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Occurrences(err, "korrin: drawing text needs a QGuiApplication"), 1) << err;
    EXPECT_NE(err.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << err;
    struct Pixel {
        int x, y;
        QRgb value;
    };
    const Pixel pixels[] = {
        {1, 1, 0xFF000000u}, {4, 4, 0xFF000000u}, {2, 2, 0xFFFFFFFFu}, {3, 3, 0xFFFFFFFFu},
        {0, 7, 0xFF000000u}, {3, 7, 0xFF000000u}, {4, 7, kGrey},       {10, 0, 0xFFFF0000u},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(image.pixel(p.x, p.y), p.value) << p.x << "," << p.y;
    }
    for (int y = 2; y < 8; ++y) {
        for (int x = 6; x < 12; ++x) {
            EXPECT_EQ(image.pixel(x, y), kGrey) << "no text at " << x << "," << y;
        }
    }
}

}  // namespace
