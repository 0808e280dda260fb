#pragma once
// A data series drawn through a graph box: the pixels of one LineToWorld and one PlotMarker per
// point, without the calls that would change no pixel.

#include <cstddef>
#include <span>

#include "gbox/gbox.h"
#include "gbox/gbox_export.h"
#include "gbox/series_data.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/types.h"

// How a series is drawn: the pen of its line and its marker, each member with a name, so that
// a pen's width cannot be taken for a marker's half-size:
//   SeriesStyle::Line(RGB(0, 0, 200), 2)                 a blue line two pixels wide
//   SeriesStyle::Line(RGB(0, 0, 0), 1, PS_DOT).WithMarkers(1, RGB(160, 0, 0))
//   SeriesStyle::Markers(1, RGB(160, 0, 0))              3 x 3 markers and no line
// or member by member (style.line.width = 2;). The default is a one-pixel black line and no
// markers.
struct SeriesLine {
    bool shown = true;     // a polyline through the points
    int style = PS_SOLID;  // the pen's style, width and colour (pen.h)
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
};

struct SeriesMarker {
    int halfSize = -1;  // 0 or more: a square of (2 * h + 1)^2 pixels at every point
    COLORREF color = RGB(0, 0, 0);
};

struct SeriesStyle {
    SeriesLine line;
    SeriesMarker marker;
    // Clip the line and the markers at the frame (below) instead of leaving out the points
    // outside the window.
    bool clip = false;

    // A line in that pen, without markers.
    static SeriesStyle Line(COLORREF color, int width = 1, int style = PS_SOLID) {
        SeriesStyle s;
        s.line = SeriesLine{true, style, width, color};
        return s;
    }
    // Markers without a line.
    static SeriesStyle Markers(int halfSize, COLORREF color) {
        SeriesStyle s;
        s.line.shown = false;
        s.marker = SeriesMarker{halfSize, color};
        return s;
    }
    // This style, with markers as well.
    SeriesStyle WithMarkers(int halfSize, COLORREF color) const {
        SeriesStyle s = *this;
        s.marker = SeriesMarker{halfSize, color};
        return s;
    }
    // This style, clipped at the frame.
    SeriesStyle Clipped() const {
        SeriesStyle s = *this;
        s.clip = true;
        return s;
    }
};

// Draws the points (x[i], y[i]), i < min(x.size(), y.size()), exactly as these calls of the box
// would, pixel for pixel, leaving the box's pen and the surface's current position where they
// would leave them:
//   with line.shown:          the pen of line.style, line.width and line.color selected into
//                             the surface, MoveToWorld(x[0], y[0]), then LineToWorld(hdc, x[i],
//                             y[i], 1) for i = 1, 2, ... in order, and the pen selected before
//                             put back (nothing is selected when the surface has that pen
//                             already);
//   then, with a half-size of 0 or more: PlotMarker(hdc, x[i], y[i], marker.halfSize,
//                             marker.color, 1) for every i, so markers lie on top of the line.
// With clip, the same calls go to every point the axes can map instead, inside the clip of the
// world window's pixels (the frame's inside, its edges' pixels included):
//   SaveDC, IntersectClipRect(L, T, R + 1, B + 1) of GetPixelRect, the pen selected, and
//   MoveToWorld(x[0], y[0]); then for i = 1, 2, ...: a point with a coordinate that is not finite
//   (or at or below 0 on a logarithmic axis) breaks the line: the next one that is not starts it
//   anew with MoveToWorld; every other point takes LineToWorld(hdc, x[i], y[i], 0), range check
//   off: the pixels of the line between the two points' pixels that lie in the clip, at any
//   distance, so segments entering, leaving or crossing the window are drawn where they cross
//   it; then the markers as above (range check on) in the clip, and RestoreDC(hdc, -1). A first
//   point that cannot be mapped starts the line broken.
// Extra values of the longer span are not drawn. Without clip, the range check is on for every
// point but the pen's start: a point outside the world window (NaN and infinities included) draws
// nothing, and the line joins the points on either side of it. The start is not checked, like any
// MoveToWorld: a first point outside the window starts the line beyond the frame, and a NaN
// first point at pixel 0 (RoundToPixel's answer for NaN), the surface's top-left corner.
//
// The calls left out are those of a point whose pixel equals that of the last point inside the
// window: its line has no length, and its marker sets the pixels the last marker set, in the
// same colour, after every line. A line of no length sets no pixel in a one-pixel pen, of any
// style (each line starts its dashes anew), and in a wider pen the round dot that the line
// before it already drew at its end; so only a first line of no length in a wide pen, whose dot
// nothing drew before, is drawn. A dense series, say 10^6 points across a box 320 pixels wide,
// changes pixel at a few thousand points, so the cost is the mapping of each point.
KORRIN_GBOX_EXPORT void PlotSeries(HDC hdc, GBox& box, std::span<const double> x,
                                   std::span<const double> y, const SeriesStyle& style);

// The same pixels, pen and current position as PlotSeries(hdc, box, data.X(), data.Y(), style),
// drawn through the series' index (gbox/index_plot.h) where IndexDraws(box, style) holds: a
// line in the one-pixel solid pen, or none, on linear axes. There blocks outside the window
// are skipped, blocks whose points share one pixel, column or row are drawn from their bounds,
// and only the points of the blocks on the pixels where the line turns are walked, so a
// drawing costs about the pixels the series changes, not its points (docs/performance.md has
// the figures). Markers are put once per block on one pixel. Dashed, dotted and wide
// pens, and logarithmic axes, draw as the span overload does, point by point.
KORRIN_GBOX_EXPORT void PlotSeries(HDC hdc, GBox& box, const SeriesData& data,
                                   const SeriesStyle& style);
