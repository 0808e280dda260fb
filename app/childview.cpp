#include "app/childview.h"

#include "app/scene.h"
#include "platform/ui/paintdc.h"

// The globals are made in this order before the application starts: the click readout,
// g_box, g_box2, then the application object (korrin.cpp); at exit they go in reverse. The
// readout has constant initial values, so it exists before any constructor runs. The boxes are
// made earlier than every global of the default priority, the application object among them,
// which other translation units cannot change; between themselves they follow their order here.
#if defined(__GNUC__)
#define KORRIN_EARLY_GLOBAL __attribute__((init_priority(1000)))
#else
#define KORRIN_EARLY_GLOBAL
#endif

constinit POINT g_clickPixel{0, 0};
constinit double g_clickX = 0.0;
constinit double g_clickY = 0.0;
KORRIN_EARLY_GLOBAL GBox g_box;
KORRIN_EARLY_GLOBAL GBox g_box2;

namespace {

ClickReadout Readout() { return ClickReadout{g_clickPixel, g_clickX, g_clickY}; }

}  // namespace

void PaintDemoScene(HDC hdc, RECT client) { DrawScene(hdc, client, g_box, Readout()); }

int TakeDemoClick(POINT point) {
    ClickReadout readout = Readout();
    if (TakeClick(g_box, point, readout) == 0) return 0;
    g_clickPixel = readout.pixel;
    g_clickX = readout.x;
    g_clickY = readout.y;
    return 1;
}

CChildView::CChildView() = default;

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
    cs.lpszClass =
        RegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadStandardCursor(IDC_ARROW),
                         HBRUSH{COLOR_WINDOW + 1}, nullptr);
    return TRUE;
}

void CChildView::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    PaintDemoScene(dc.m_hDC, client);
}

void CChildView::OnLButtonDown(UINT flags, POINT point) {
    CWnd::OnLButtonDown(flags, point);
    TakeDemoClick(point);
    Invalidate(TRUE);
}
