// The demo view and a plotted curve on a window on screen, read back from the screen, against
// the same drawing on an image enlarged to the device's resolution: whole paints and a partial
// one. The program runs at a device pixel ratio of 1 and again under QT_SCALE_FACTOR=2 and 1.5
// (see CMakeLists.txt); there the texts are drawn at the device's resolution, so their cells are
// left out of the comparison.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "app/childview.h"
#include "app/demo_state.h"
#include "gbox/gbox.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/surface.h"
#include "platform/qt/qt_surface.h"
#include "tests/support/screen_pixels.h"

namespace {

constexpr ClickReadout kReadout{{600, 120}, 0.4375, 0.75};

// Where the scene's texts go, generously: a cell as high as one and a half of the font's
// height and a font height per character, turned about the reference point for turned fonts.
class TextCells final : public Surface {
public:
    QRegion cells;

protected:
    void OnTextOut(int x, int y, std::string_view text) override {
        const int h = std::abs(CurrentFont().height) + 4;
        const int length = static_cast<int>(text.size()) * h + 4;
        if (CurrentFont().escapement == 0) {
            cells += QRect(x - 4, y - 4, length, h * 3 / 2);
        } else {
            cells += QRect(x - 4, y - length, h * 3 / 2, length + 4);
        }
    }
    void OnSelectFont(const LogicalFont&) override {}
};

class ViewOnScreen : public testing::Test {
protected:
    void SetUp() override {
        m_demo.m_readout = kReadout;
        ASSERT_TRUE(
            m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 1700, 1300, nullptr, 0));
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                  RECT{0, 0, 804, 604}, &m_host, IDW_PANE_FIRST));
        m_host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.GetSafeHwnd()));
    }

    // The scene on a white image (the window colour), and where its texts lie.
    QImage SceneOnImage(QRegion* texts) {
        const QImage image = OnImage(
            [&](HDC dc) {
                m_demo.Paint(dc, RECT{0, 0, 800, 600});
            },
            QSize(800, 600));
        TextCells cells;
        DemoState copy = m_demo;
        copy.Paint(cells.hdc(), RECT{0, 0, 800, 600});
        *texts = cells.cells;
        return image;
    }

    DemoState m_demo;
    CWnd m_host;
    CChildView m_view{m_demo};
};

// The whole view, and then a partial paint after the box moved: only the updated area shows
// the moved box.
TEST_F(ViewOnScreen, SceneShowsTheImagesPixels) {
    QWidget* client = m_view.GetClientWidget();
    const bool oneToOne = client->devicePixelRatioF() == 1;
    QRegion texts;
    const QImage before = SceneOnImage(&texts);
    client->repaint();
    // At a ratio of 1 the texts are the image's too.
    const QRegion ignored = oneToOne ? QRegion() : DeviceRegion(*client, texts);
    EXPECT_EQ(FirstDifference(ShownPixels(*client), OnDevice(before, *client), ignored), "");

    m_demo.m_box.SetScreenPercent(10, 20, 60, 80);
    QRegion movedTexts;
    const QImage moved = SceneOnImage(&movedTexts);
    const QRect area(150, 100, 300, 250);
    client->repaint(area);
    QImage expected = before;
    QPainter(&expected).drawImage(area.topLeft(), moved, area);
    const QRegion partialIgnored =
        oneToOne ? QRegion() : DeviceRegion(*client, texts + (movedTexts & area));
    EXPECT_EQ(FirstDifference(ShownPixels(*client), OnDevice(expected, *client), partialIgnored),
              "");
}

// The demo curve of many points with its markers, as the benchmark draws it, in a widget's
// paint: whole, and partly updated.
void DrawCurve(HDC dc, QSize size) {
    GBox box;
    box.Layout(RECT{0, 0, size.width(), size.height()});
    box.MoveToWorld(0.0, 0.0);
    constexpr int kPoints = 20'000;
    for (int i = 0; i < kPoints; ++i) {
        const double t = (i + 1) / double{kPoints};
        const double s = std::sin(6.28 * t);
        box.LineToWorld(dc, t, s * s, 1);
        box.PlotMarker(dc, t, s * s, 1, RGB(160, 0, 0), 1);
    }
}

TEST(CurveOnScreen, ShowsTheImagesPixels) {
    QWidget window;
    window.resize(1400, 1000);
    DrawingWidget widget(&window);
    widget.setGeometry(11, 3, 640, 480);
    widget.draw = [size = widget.size()](HDC dc) { DrawCurve(dc, size); };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = OnImage(widget.draw, widget.size());
    for (const QRect& area : {QRect(), QRect(333, 100, 200, 300)}) {
        if (area.isNull()) {
            widget.repaint();
        } else {
            widget.repaint(area);
        }
        EXPECT_EQ(FirstDifference(ShownPixels(widget), OnDevice(image, widget)), "");
    }
}

}  // namespace
