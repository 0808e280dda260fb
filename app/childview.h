#pragma once
// CChildView: the client-area window of the main frame, where the bench exercises the graph
// box. Every paint lays out the state's box in the client rectangle and draws the demo scene
// (scene.h); a left click inside the box's world window is recorded in the state's click
// readout, and every click repaints. The view keeps no state of its own: it works on the
// DemoState it is made with, the program's (the bench's g_demo, korrin_globals.h).

#include "app/demo_state.h"
#include "platform/ui/wnd.h"

class CChildView : public CWnd {
public:
    // The view paints and takes clicks on demo, which must outlive it.
    explicit CChildView(DemoState& demo);
    ~CChildView() override;

    const MessageMap* GetMessageMap() const override;

protected:
    // Trades a border for a sunken client edge and registers the view's class: double clicks,
    // repaint on any resize, the arrow cursor, the window colour, no icon.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnPaint();
    void OnLButtonDown(UINT flags, POINT point);

private:
    DemoState& m_demo;
};
