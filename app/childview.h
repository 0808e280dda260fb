#pragma once
// CChildView: the client-area window of the main frame, where the bench exercises the graph
// box. Every paint lays out g_box in the client rectangle and draws the demo scene (scene.h);
// a left click inside the box's world window is recorded in the click readout, and every click
// repaints. The view keeps no state of its own.

#include "gbox/gbox.h"
#include "platform/ui/wnd.h"

// The click readout: the client pixel and world point of the last click that fell inside the
// box's world window, (0, 0) and 0.0 until then. Written only by the click handler, read only
// by the paint.
extern POINT g_clickPixel;
extern double g_clickX;
extern double g_clickY;

// The box the view draws, and a second one that only the settings command edits.
extern GBox g_box;
extern GBox g_box2;

class CChildView : public CWnd {
public:
    CChildView();
    ~CChildView() override;

    const MessageMap* GetMessageMap() const override;

protected:
    // Trades a border for a sunken client edge and registers the view's class: double clicks,
    // repaint on any resize, the arrow cursor, the window colour, no icon.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnPaint();
    void OnLButtonDown(UINT flags, POINT point);
};

// The view's paint and click, on g_box and the click readout, for any surface: the paint
// handler and off-screen renderings run the same code.
void PaintDemoScene(HDC hdc, RECT client);
// Returns 1 when the click fell inside the world window and the readout took it.
int TakeDemoClick(POINT point);
