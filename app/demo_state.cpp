/*
 * Forwards paint and click to the scene functions, sharing one box.
 */
#include "app/demo_state.h"

void DemoState::Paint(HDC hdc, RECT client) { DrawScene(hdc, client, m_box, m_readout); }

int DemoState::Click(POINT point) { return TakeClick(m_box, point, m_readout); }
