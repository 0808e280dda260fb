#pragma once
// A data series drawn through a graph box: the pixels of one LineToWorld and one PlotMarker per
// point, without the calls that would change no pixel.

#include <cstddef>
#include <span>

#include "gbox/gbox.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/types.h"

struct SeriesStyle {
    bool line = true;          // a polyline through the points, in the surface's pen
    int markerHalfSize = -1;   // 0 or more: a square of (2 * h + 1)^2 pixels at every point
    COLORREF markerColor = 0;  // the markers' colour
};

// Draws the points (x[i], y[i]), i < min(x.size(), y.size()), exactly as these calls of the box
// would, pixel for pixel, leaving the box's pen and the surface's current position where they
// would leave them:
//   with line:                MoveToWorld(x[0], y[0]), then LineToWorld(hdc, x[i], y[i], 1)
//                             for i = 1, 2, ... in order;
//   then, with a half-size of 0 or more: PlotMarker(hdc, x[i], y[i], markerHalfSize,
//                             markerColor, 1) for every i, so markers lie on top of the line.
// Extra values of the longer span are not drawn. The range check is on for every point but the
// pen's start: a point outside the world window (NaN and infinities included) draws nothing, and
// the line joins the points on either side of it. The start is not checked, like any
// MoveToWorld: a first point outside the window starts the line beyond the frame, and a NaN
// first point at pixel 0 (RoundToPixel's answer for NaN), the surface's top-left corner.
//
// The calls left out are those of a point whose pixel equals that of the last point inside the
// window: its line has no length, and its marker sets the pixels the last marker set, in the
// same colour, after every line. A dense series, say 10^6 points across a box 320 pixels wide,
// changes pixel at a few thousand points, so the cost is the mapping of each point.
void PlotSeries(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y,
                const SeriesStyle& style);
