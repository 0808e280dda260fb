#pragma once
// The demo scene: what the view paints on every paint, and how it takes a click. Both work on
// any surface and any box, so the view, off-screen renderings and tests run the same code.

#include "gbox/gbox.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/types.h"

// The click readout the scene prints: the client pixel and the world point of the last click
// that fell inside the box.
struct ClickReadout {
    POINT pixel;
    double x;
    double y;
};

// Paints the scene on the surface, in this order: Layout of the box with the client rectangle;
// in the fonts of gbox/box_fonts.h, the title in the title font (Times New Roman 18, normal,
// italic); the frame with ticks and labels in the frame font (12, semi-bold); then in the text
// font (14, semi-bold), which stays selected: the wait cursor, the pen to the world origin, the
// cross through the origin, the curve y = sin²(6.28 t) for t = 0.01, 0.02, ... while t < 2 (200
// points, t accumulated) as a polyline with dark red 3 x 3 markers, both with the range check on;
// the readout "x =%5.4f y=%5.4f" at (10, 10) and "Px=%d     Py=%d" at (10, 30); "Origin" at the
// world origin; the arrow cursor.
//
// The one font object is never released while selected: the font the surface had before is
// selected back before each re-creation and before the object goes.
void DrawScene(HDC hdc, RECT client, GBox& box, const ClickReadout& readout);

// Takes a click at a client pixel: converts it with the box's mapping of the last Layout and,
// when the point lies inside the world window (bounds included), stores pixel and world point
// in the readout. Returns 1 when the readout took the click, 0 when it kept its values.
int TakeClick(const GBox& box, POINT point, ClickReadout& readout);
