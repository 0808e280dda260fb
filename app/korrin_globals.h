#pragma once
// The bench program's demo state and its parts under their own names. They are defined in
// korrin.cpp, before the application object g_app and in the same file, so that their order
// there is their order of construction: the click readout, g_box, g_box2 (DemoState's members in
// their order), then g_app; at exit they are destroyed in the reverse order. No global of
// another file may use them while it is constructed or destroyed.

#include "app/demo_state.h"
#include "gbox/gbox.h"
#include "platform/gdi/types.h"

extern DemoState g_demo;

// References into g_demo. They are bound before any constructor runs.
extern GBox& g_box;          // the box the view draws; "test1" edits it
extern GBox& g_box2;         // the box only "test2" edits
extern POINT& g_clickPixel;  // the click readout: client pixel and world point of the last
extern double& g_clickX;     // click that fell inside the world window
extern double& g_clickY;
