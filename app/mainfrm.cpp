/*
 * Builds the bench window and turns its commands into edits of the global boxes. OnCreate makes
 * the view, toolbar and status bar as children, and a -1 from it makes the window's creation fail.
 * The test commands run a modal dialog on g_box or g_box2 and then invalidate the frame. The view
 * works on the same g_demo, so an edited g_box needs no copying to reach it.
 */
#include "app/mainfrm.h"

#include "app/childview.h"
#include "app/korrin_globals.h"
#include "dialogs/dlggbox.h"
#include "platform/framework/diagnostics.h"
#include "res/resource.h"

CMainFrame::CMainFrame() : m_view(g_demo) {}

CMainFrame::~CMainFrame() = default;

const MessageMap* CMainFrame::GetMessageMap() const {
    static constexpr MessageEntry kEntries[] = {
        OnMessage<&CMainFrame::OnCreate>(WM_CREATE),
        OnMessage<&CMainFrame::OnSetFocus>(WM_SETFOCUS),
        OnCommand<&CMainFrame::OnTest1>(ID_TEST1),
        OnCommand<&CMainFrame::OnRedraw>(ID_REDRAW),
        OnCommand<&CMainFrame::OnTest2>(ID_TEST2),
    };
    static const MessageMap map{CFrameWnd::GetMessageMap(), kEntries};
    return &map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    // The view carries a sunken edge of its own, so one on the frame would double it.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = RegisterWndClass(0);
    return TRUE;
}

int CMainFrame::OnCreate(void* createParams) {
    if (CFrameWnd::OnCreate(createParams) == -1) return -1;

    // The main pane: the frame sizes it to the space between the bars.
    if (!m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 0, 0}, this,
                       IDW_PANE_FIRST, nullptr)) {
        TRACE("Failed to create view window\n");
        return -1;
    }

    constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER |
                                    CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;  // 0x50402834
    // The order matters: LoadToolBar runs only once CreateEx has made the bar's window, and a
    // failure of either ends creation.
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, RECT{0, 0, 0, 0}, IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_MAINFRAME)) {
        TRACE("Failed to create toolbar\n");
        return -1;
    }

    constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;  // 0x50008200
    if (!m_statusBar.Create(this, kStatusBarStyle, IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
        TRACE("Failed to create status bar\n");
        return -1;
    }

    // The bar and the frame must both allow docking before DockControlBar can attach the one to
    // the other.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
}

void CMainFrame::OnSetFocus(CWnd*) { m_view.SetFocus(); }

BOOL CMainFrame::OnCmdMsg(UINT id, int code) {
    // A command the view takes stops here. The view's own map lists only paint and click messages,
    // so ID_TEST1 and its siblings go on to the frame.
    if (m_view.OnCmdMsg(id, code)) return TRUE;
    return CFrameWnd::OnCmdMsg(id, code);
}

void CMainFrame::OnTest1() {
    CDlgGBox dlg;
    dlg.EditBox(&g_box);  // stored back after OK and Cancel alike
    Invalidate(TRUE);
}

// The same cycle on the second box, which nothing draws: its changes show only the next time
// this dialog opens.
void CMainFrame::OnTest2() {
    // StoreToBox runs whatever DoModal returned, so Cancel does not skip the write to g_box2.
    CDlgGBox dlg;
    dlg.LoadFromBox(g_box2);
    dlg.DoModal();  // the result is not looked at
    dlg.StoreToBox(&g_box2);
    Invalidate(TRUE);
}

void CMainFrame::OnRedraw() { Invalidate(TRUE); }
