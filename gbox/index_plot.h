#pragma once
// The line and the markers of a data series drawn through its index (gbox/series_index.h):
// exactly the pixels of PlotSeries's per-point calls (gbox/series.h), at a cost that follows
// the pixels the series changes rather than its points. PlotSeries on a SeriesData calls these
// when IndexDraws says they apply, after it has set up the pen, the clip and the first
// MoveToWorld; nothing else needs to call them.
//
// Why bounds are enough. All pixels of a line lie in the rectangle of its two end pixels, and
// the pixels of a world point come from each coordinate by a rule that never reverses order
// (RoundToPixel of v * scale - offset, for finite values), so the pixels of a block's points all
// lie in the rectangle of its bounds' pixels, and so do the lines between them. Then:
// - a block whose rectangle lies outside the surface's clip box draws nothing of its own: only
//   the lines into its first point and out of its last one count;
// - consecutive points whose pixels share one column draw with the one-pixel solid pen every
//   row between their lowest and highest pixel, in whatever order they come, except perhaps
//   the pixel of the last one, which a line leaves out at its end; so such a block is one
//   column of pixels (and likewise a row), whatever its points;
// - a block whose rectangle is one pixel draws that pixel, and puts one marker there.
// The one pixel that is left out is only ever missing at the end of the polyline: every other
// point's pixel is the start of a later line that leaves it. So the line is drawn in three
// parts: the points before the last run of points on the last pixel, with every block drawn
// whole (its end pixels included); the one line into that run, without its end pixel, as
// LineTo draws it; and the run itself, which draws nothing. With clipping, every stretch
// between points the axes cannot map is such a polyline of its own.
//
// Blocks that none of this settles are opened, down to their points, which are then walked as
// the per-point calls would: the cost of a drawing is about the blocks on the pixels the line
// changes (about kFanOut blocks of each level for each, and kLeafPoints points), not the
// points.

#include "gbox/gbox.h"
#include "gbox/gbox_export.h"
#include "gbox/series.h"
#include "gbox/series_data.h"
#include "platform/gdi/gdi.h"

// Whether the index can draw the style on the box: both axes linear (a logarithmic axis's
// rounding is not known to keep order), and a line, when it is shown, in the one-pixel solid pen
// (PS_SOLID or PS_INSIDEFRAME of width 1 or less). Dashes count steps along each line and wide
// pens put a round dot at every end, which no bounds tell: those take the per-point path.
KORRIN_GBOX_EXPORT bool IndexDraws(const GBox& box, const SeriesStyle& style);

// The line of the series in the pen selected into the surface (which must be the one-pixel
// solid one), on a visible box with linear axes: the pixels of the per-point calls of
// series.h, from the box's pen (where MoveToWorld of the first point put it), with or without
// clip as the style says. Leaves the box's pen and the surface's current position where those
// calls would. The surface's clip box (GetClipBox) is read once and must hold while it draws:
// with clip, the caller has already narrowed it to the frame.
KORRIN_GBOX_EXPORT void PlotIndexedLine(HDC hdc, GBox& box, const SeriesData& data, bool clip);

// The markers of the series, on top of whatever is drawn: the pixels of PlotMarker(hdc, x[i],
// y[i], marker.halfSize, marker.color, 1) for every point, a square once per run of points on
// one pixel (a square over itself sets nothing new). A negative half-size draws nothing.
KORRIN_GBOX_EXPORT void PlotIndexedMarkers(HDC hdc, const GBox& box, const SeriesData& data,
                                           const SeriesMarker& marker);
