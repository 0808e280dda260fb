// The Qt surface on a window on screen: what a paint leaves in the window, read back from the
// screen, against the same calls on an image, enlarged to the device's resolution. For whole
// paints and partial ones (nothing outside the updated area may change), for texts between
// pixels, and for a widget that does not start at its window's corner. The program runs at a
// device pixel ratio of 1 and again under QT_SCALE_FACTOR=2 and 1.5 (see CMakeLists.txt).

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/trace_replay.h"
#include "platform/qt/qt_surface.h"
#include "tests/platform/gdi/gdi_reference.h"
#include "tests/support/screen_pixels.h"

namespace {

// A window with the widget 7 pixels from its left and 5 from its top, on screen.
class OnScreen : public testing::Test {
protected:
    void Show(QSize size) {
        // Twice as large as it needs: the offscreen platform's grab of a window at a device
        // pixel ratio of 2 takes only its first width x height device pixels.
        m_window.resize(2 * QSize(std::max(size.width(), 128), std::max(size.height(), 96)));
        m_widget.setGeometry(QRect(QPoint(7, 5), size));
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // Paints the widget (or the area of it) now, with the drawing.
    void Paint(Drawing draw, const QRect& area = QRect()) {
        m_widget.draw = std::move(draw);
        const int before = m_widget.paints;
        if (area.isNull()) {
            m_widget.repaint();
        } else {
            m_widget.repaint(area);
        }
        ASSERT_EQ(m_widget.paints, before + 1);
    }
    QImage Expected(const Drawing& draw) const {
        return OnDevice(OnImage(draw, m_widget.size()), m_widget);
    }

    QWidget m_window;
    DrawingWidget m_widget{&m_window};
};

Drawing Replaying(const std::string& script) {
    auto trace = std::make_shared<Trace>();
    TraceError error;
    EXPECT_TRUE(Trace::Parse(script, trace.get(), &error)) << error.ToString();
    return [trace](HDC dc) { trace->Replay(dc); };
}

TEST_F(OnScreen, ReferenceDrawingsShowTheImagesPixels) {
    Show(QSize(64, 48));
    std::vector<std::string> names;
    for (int i = 0; i < kGdiReferenceCount; ++i) names.push_back(LoadGdiReference(i).name);
    for (const std::string& name : GdiReferenceNames("pens")) names.push_back(name);
    for (const std::string& name : names) {
        const GdiReference ref = LoadGdiReference(name);
        SCOPED_TRACE(ref.name);
        m_widget.resize(ref.width, ref.height);
        const Drawing draw = Replaying(ref.script);
        Paint(draw);
        EXPECT_EQ(FirstDifference(ShownPixels(m_widget), Expected(draw)), "");
    }
}

// A partial paint changes the pixels of its area only, whatever the drawing does outside it;
// the areas start inside the widget, at its corner, and reach past its edges.
TEST_F(OnScreen, PartialPaintsChangeTheirAreaOnly) {
    Show(QSize(64, 48));
    const Drawing before = Replaying(LoadGdiReference(3).script);
    const Drawing after = Replaying(LoadGdiReference(5).script);
    const struct {
        const char* name;
        QRegion area;
    } cases[] = {
        {"Inside", QRegion(13, 9, 30, 20)},
        {"FromTheCorner", QRegion(0, 0, 40, 30)},
        {"PastTheEdges", QRegion(50, 40, 40, 40)},
        {"TwoBoxes", QRegion(2, 3, 10, 10) + QRegion(30, 20, 25, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(before);
        m_widget.draw = after;
        const int paints = m_widget.paints;
        m_widget.repaint(c.area);
        ASSERT_EQ(m_widget.paints, paints + 1);
        QImage expected = OnImage(before, m_widget.size());
        const QImage changed = OnImage(after, m_widget.size());
        QPainter painter(&expected);
        for (const QRect& r : c.area) painter.drawImage(r.topLeft(), changed, r);
        painter.end();
        expected = OnDevice(expected, m_widget);
        EXPECT_EQ(FirstDifference(ShownPixels(m_widget), expected), "");
    }
}

// A text goes over the pixels drawn before it and under those drawn after it, in every way the
// surface can draw on the window: a whole paint, and a partial one.
TEST_F(OnScreen, TextsLieBetweenThePixelsBeforeAndAfterThem) {
    Show(QSize(80, 40));
    const Drawing draw = [](HDC dc) {
        Rectangle(dc, 2, 2, 78, 38);  // under the text
        SetPixelSquare(dc, 21, 13, 1, RGB(200, 0, 0));
        TextOutA(dc, 10, 8, "WWWW", 4);  // white cell, black glyphs
        MoveToEx(dc, 0, 16, nullptr);    // over the text
        LineTo(dc, 80, 16);
        SetPixelSquare(dc, 21, 13, 1, RGB(200, 0, 0));  // the marker again, now over the text
    };
    const QRect cell(8, 6, 68, 26);  // wider and taller than the text, inside the rectangle
    for (const QRect& area : {QRect(), QRect(5, 4, 70, 30)}) {
        Paint(draw, area);
        const QImage shown = ShownPixels(m_widget);
        const QImage expected = Expected(draw);
        // The text at the device's resolution: the rest is the image's, pixel for pixel.
        const QRegion text =
            DeviceRegion(m_widget, QRegion(cell) - QRect(0, 16, 80, 1) - QRect(20, 12, 3, 3));
        EXPECT_EQ(FirstDifference(shown, expected, text), "");
        // The marker drawn after the text, whatever the image path shows.
        for (const QRect& r : DeviceRegion(m_widget, QRegion(20, 12, 3, 3))) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    EXPECT_EQ(shown.pixel(x, y), qRgb(200, 0, 0)) << x << "," << y;
                }
            }
        }
        // Some glyph pixels, none of them on the line or the marker drawn after the text.
        int dark = 0;
        for (const QRect& r : text) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) dark += qGray(shown.pixel(x, y)) < 128;
            }
        }
        EXPECT_GT(dark, 10);
    }
}

// Texts on screen are drawn at the device's resolution by the same rules at the height scaled by
// the device pixel ratio, from the device pixel of their reference point: exactly the pixels of
// the same texts on an image at that height and point. A label in the frame's font on a yellow
// cell, and a turned one.
TEST_F(OnScreen, TextsAreDrawnAtTheDevicesResolutionByTheSameRules) {
    Show(QSize(120, 64));
    const auto text = [](int height, int escapement, QPoint at, const char* s) {
        return [=](HDC dc) {
            CFont font;
            font.CreateFont(height, 0, escapement, escapement, 600, 0, 0, 0, ANSI_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                            VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
            const CFont* previous = SelectFont(dc, &font);
            SetBkColor(dc, RGB(255, 255, 0));
            TextOutA(dc, at.x(), at.y(), s, static_cast<int>(std::strlen(s)));
            SelectFont(dc, previous);
        };
    };
    const qreal ratio = m_widget.devicePixelRatioF();
    const QRect device = DeviceBox(m_widget, m_widget.rect());
    const auto onDevice = [&](QPoint p) {
        return DeviceBox(m_widget, QRect(p, QSize(1, 1))).topLeft() - device.topLeft();
    };
    const auto scaled = [&](int height) { return static_cast<int>(std::round(height * ratio)); };
    const QPoint label(10, 8), turned(90, 58);
    Paint([&](HDC dc) {
        text(12, 0, label, "-0.50 Hg")(dc);
        text(-16, 900, turned, "1.00")(dc);
    });
    QImage expected(device.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QtSurface surface(&expected);
        text(scaled(12), 0, onDevice(label), "-0.50 Hg")(surface.hdc());
        text(scaled(-16), 900, onDevice(turned), "1.00")(surface.hdc());
    }
    int dark = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) dark += qGray(expected.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 50);
    EXPECT_EQ(FirstDifference(ShownPixels(m_widget), expected), "");
}

}  // namespace
