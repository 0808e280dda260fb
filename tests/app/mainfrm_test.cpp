// The bench's main frame as a real window on the offscreen platform: menu, keys, toolbar,
// status bar, the View toggles, routing, the focus handler and the commands.

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "app/korrin.h"
#include "app/mainfrm.h"
#include "res/resource.h"

namespace {

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override {
        InstallPlatformServices();
        m_frame = new CMainFrame;
        g_app.m_pMainWnd = m_frame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_frame->ShowWindow(SW_SHOW);
        m_frame->UpdateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame->GetSafeHwnd()));
    }
    void TearDown() override {
        if (g_app.m_pMainWnd == m_frame && m_frame != nullptr) m_frame->DestroyWindow();
        g_app.m_pMainWnd = nullptr;
    }

    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTest, LaysOutBarsAndView) {
    QWidget* view = m_frame->m_view.GetSafeHwnd();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(m_frame->GetDockSite()->centralWidget(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_GT(view->width(), 100);
    EXPECT_GT(view->height(), 100);
    EXPECT_TRUE(m_frame->GetDockSite()->isVisible());
    EXPECT_STREQ(m_frame->m_statusBar.GetPaneText(0).c_str(), "Ready");
}

}  // namespace
