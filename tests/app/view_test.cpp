// The demo view as a real window on the offscreen platform: its creation hook and class, clicks
// inside and outside the box, double clicks, resizing, the erase colour and the cursor. The
// view is 804 x 604 pixels with its sunken edge, so its client area is 800 x 600 and the box
// spans 400..720 by 60..540 with the world origin at (507, 300).

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <vector>

#include "app/childview.h"
#include "platform/framework/framework_ids.h"
#include "tests/support/golden_image.h"

namespace {

constexpr POINT kInside{507, 300};   // world (0.0015625, 0)
constexpr POINT kInside2{600, 120};  // world (0.4375, 0.75)
constexpr POINT kOutside{100, 300};  // left of the box

// The view with a log of what reaches it and what it leaves to the default handling, and of
// the readout at the moment the default handling ran.
class SpyView : public CChildView {
public:
    explicit SpyView(DemoState& demo) : CChildView(demo), m_readout(demo.m_readout) {}

    void WindowProc(Message& msg) override {
        messages.push_back(msg.message);
        CChildView::WindowProc(msg);
    }
    void DefWindowProc(Message& msg) override {
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
            defaults.push_back(msg.message);
            readoutAtDefault = m_readout.pixel;
        }
        CChildView::DefWindowProc(msg);
    }
    int Count(UINT message) const {
        int n = 0;
        for (UINT m : messages) n += m == message ? 1 : 0;
        return n;
    }

    std::vector<UINT> messages;
    std::vector<UINT> defaults;
    POINT readoutAtDefault{-1, -1};

private:
    const ClickReadout& m_readout;
};

class ViewTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr, 0));
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                  RECT{0, 0, 804, 604}, &m_host, IDW_PANE_FIRST));
        m_host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.GetSafeHwnd()));
        Settle();
        m_view.messages.clear();
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // A click as the window system delivers it, through the top-level window.
    void Click(POINT p) {
        QWidget* top = m_host.GetSafeHwnd();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          m_view.GetClientWidget()->mapTo(top, QPoint(p.x, p.y)));
    }

    DemoState m_demo;  // a new box, the readout at zero
    ClickReadout& m_readout = m_demo.m_readout;
    CWnd m_host;
    SpyView m_view{m_demo};
};

TEST_F(ViewTest, CreationTradesTheBorderForAnEdgeAndRegistersTheClass) {
    EXPECT_EQ(m_view.GetStyle() & WS_BORDER, 0u);
    EXPECT_NE(m_view.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    const WndClassInfo* info = FindWndClass(m_view.GetWndClassName());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->style, 0x000Bu);
    EXPECT_EQ(info->cursor, LoadStandardCursor(IDC_ARROW));
    EXPECT_EQ(info->background, HBRUSH{6});
    EXPECT_EQ(info->icon, nullptr);
    RECT client;
    m_view.GetClientRect(&client);
    EXPECT_EQ(client, (RECT{0, 0, 800, 600}));
    EXPECT_EQ(m_view.GetClientWidget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(m_host.GetDlgItem(IDW_PANE_FIRST), &m_view);
}

TEST_F(ViewTest, ClicksUpdateTheReadoutOnlyInsideAndAlwaysRepaint) {
    struct Case {
        const char* name;
        POINT click;
        POINT pixel;  // the readout afterwards
        double x;
        double y;
    };
    // The readout starts at kInside2 each time.
    const Case cases[] = {
        {"Inside", kInside, kInside, 0.0015625, 0.0},
        {"Outside", kOutside, kInside2, 0.4375, 0.75},
        {"InTheTitleRow", {560, 30}, kInside2, 0.4375, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_readout = ClickReadout{kInside2, 0.4375, 0.75};
        m_view.messages.clear();
        m_view.defaults.clear();
        Click(c.click);
        EXPECT_EQ(m_view.defaults, std::vector<UINT>{WM_LBUTTONDOWN});
        EXPECT_EQ(m_view.readoutAtDefault, kInside2);  // the default handling ran first
        EXPECT_EQ(m_readout.pixel, c.pixel);
        EXPECT_NEAR(m_readout.x, c.x, 1e-12);
        EXPECT_NEAR(m_readout.y, c.y, 1e-12);
        Settle();
        EXPECT_EQ(m_view.Count(WM_PAINT), 1);
        EXPECT_EQ(m_view.Count(WM_ERASEBKGND), 1);
    }
}

TEST_F(ViewTest, OnlyTheFirstPressOfADoubleClickCounts) {
    QWidget* top = m_host.GetSafeHwnd();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       m_view.GetClientWidget()->mapTo(top, QPoint(kInside.x, kInside.y)));
    // A second press elsewhere that the window system also reports as a double click.
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(kInside2.x, kInside2.y),
                      QPointF(kInside2.x, kInside2.y), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_view.GetClientWidget(), &press);
    EXPECT_EQ(m_view.defaults,
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK}));
    EXPECT_EQ(m_readout.pixel, kInside);
    EXPECT_NEAR(m_readout.x, 0.0015625, 1e-12);
}

TEST_F(ViewTest, ResizeLaysOutAgainAndKeepsTheReadout) {
    Click(kInside);
    Settle();
    const POINT before = m_readout.pixel;
    const double beforeX = m_readout.x;
    m_view.messages.clear();
    m_view.MoveWindow(0, 0, 404, 304);
    Settle();
    EXPECT_GE(m_view.Count(WM_PAINT), 1);
    EXPECT_EQ(m_demo.m_box.GetPixelRect(), (RECT{200, 30, 360, 270}));  // laid out in 400 x 300
    EXPECT_EQ(m_readout.pixel, before);
    EXPECT_EQ(m_readout.x, beforeX);
}

// The frame's commands invalidate the frame; the view that fills it repaints with it.
TEST_F(ViewTest, InvalidatingTheParentRepaintsTheView) {
    m_host.Invalidate(TRUE);
    Settle();
    EXPECT_EQ(m_view.Count(WM_PAINT), 1);
    EXPECT_EQ(m_view.Count(WM_ERASEBKGND), 1);
}

TEST_F(ViewTest, ClientAreaIsErasedInTheWindowColour) {
    const QImage image = m_view.GetClientWidget()->grab().toImage();
    // Corners of the client area that the scene leaves alone.
    for (QPoint p : {QPoint(0, 599), QPoint(799, 599), QPoint(300, 400)}) {
        EXPECT_EQ(image.pixelColor(p), QColor(255, 255, 255)) << p.x() << "," << p.y();
    }
}

// The widget's own paint gives exactly the picture drawn off screen.
TEST_F(ViewTest, PaintsTheSamePictureAsOffScreen) {
    const QImage image = m_view.GetClientWidget()->grab().toImage();
    EXPECT_TRUE(MatchesGolden(image, KORRIN_TEST_DATA_DIR "/scene-800x600.png",
                              KORRIN_TEST_OUTPUT_DIR, "scene-800x600"));
}

}  // namespace
