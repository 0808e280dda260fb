/*
 * Hands paints and left clicks to the shared DemoState. A click draws nothing itself: it updates
 * the state and invalidates, so a new readout appears with the next paint.
 */
#include "app/childview.h"

#include "platform/ui/paintdc.h"

CChildView::CChildView(DemoState& demo) : m_demo(demo) {}

CChildView::~CChildView() = default;

const MessageMap* CChildView::GetMessageMap() const {
    static constexpr MessageEntry kEntries[] = {
        OnMessage<&CChildView::OnPaint>(WM_PAINT),
        OnMessage<&CChildView::OnLButtonDown>(WM_LBUTTONDOWN),
    };
    static const MessageMap map{CWnd::GetMessageMap(), kEntries};
    return &map;
}

BOOL CChildView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    // COLOR_WINDOW + 1 is the Win32 form for a system colour as class brush; the offset keeps
    // colour index 0 distinct from a null brush.
    cs.lpszClass =
        RegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadStandardCursor(IDC_ARROW),
                         HBRUSH{COLOR_WINDOW + 1}, nullptr);
    return TRUE;
}

void CChildView::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    m_demo.Paint(dc.m_hDC, client);
}

void CChildView::OnLButtonDown(UINT flags, POINT point) {
    CWnd::OnLButtonDown(flags, point);
    m_demo.Click(point);
    Invalidate(TRUE);
}
