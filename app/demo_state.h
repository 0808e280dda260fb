#pragma once
// The demo's state: the click readout and the box that the view's paint and click work on, and
// the second box, which only the "test2" command edits. The view, the main frame and
// korrin-render all work on one DemoState in place, so nothing is copied between a paint or a
// click and the state. The bench program's state is the global g_demo (korrin_globals.h); a
// program without the application object (korrin-render, korrin-view-demo, tests) keeps a
// DemoState of its own.

#include "app/scene.h"
#include "gbox/gbox.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/types.h"

struct DemoState {
    // Constructed in this order, and destroyed in the reverse one.
    ClickReadout m_readout{{0, 0}, 0.0, 0.0};  // the last click inside the box; zero until then
    GBox m_box;                                // drawn by the view; clicks map through it
    GBox m_box2;                               // edited by "test2" only; never drawn

    // The view's paint: the scene of m_box in the client rectangle, with m_readout (DrawScene).
    // It lays m_box out, so the next click maps through this paint's client rectangle.
    void Paint(HDC hdc, RECT client);

    // The view's click at a client pixel, mapped through m_box's last Layout: returns 1 when the
    // point lies inside the world window and m_readout took it, 0 when m_readout kept its values
    // (TakeClick).
    int Click(POINT point);
};
