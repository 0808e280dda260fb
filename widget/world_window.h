#pragma once
// The arithmetic of the graph box widget's zoom and pan, one axis at a time: which world ranges
// can be shown, and the ranges a zoom, a pan and a fit to data give. No Qt.
//
// A range can be shown when the box can map it and its pixels still tell values apart:
//   - both bounds are finite and min < max;
//   - the width max - min is finite, so at most DBL_MAX (about 1.8e308): -8e307..8e307 can be
//     shown, -1e308..1e308 cannot (its width overflows to infinity);
//   - the width is at least NarrowestWidth: 1e-12 of the larger bound's magnitude, and never
//     below 1e-290. Near 1 the narrowest range is 1e-12 wide, which still holds about 4500
//     doubles (they lie 2.2e-16 apart there), so the 800 pixels of a wide box each show values
//     of their own; x * scale is then about 8e14, whose doubles lie 1/8 apart, so the mapping
//     is exact to an eighth of a pixel. The floor 1e-290 keeps the scale finite for ranges
//     about 0: 2^31 pixels over 1e-290 is 2e299.
// Every operation below gives a range that can be shown, or gives back the range it was handed.
//
// On a logarithmic axis (gbox/axis.h) each operation works on the axis's own scale, the
// logarithms of the bounds: a range can be shown when 0 < min and its logarithms' range can be
// shown; zoom and pan (by decades) move the logarithms, so zooming by 1.25 about 10 turns 1..100
// into 10^(1 - 1/1.25)..10^(1 + 1/1.25).

#include "gbox/gbox.h"
#include "widget/widget_export.h"

struct AxisRange {
    double min;
    double max;
    friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

// The world window of a box, corner by corner as SetWorld takes it.
struct WorldWindow {
    AxisRange x;
    AxisRange y;
    friend bool operator==(const WorldWindow&, const WorldWindow&) = default;
};

KORRIN_WIDGET_EXPORT WorldWindow GetWindow(const GBox& box);
// Stores the window as it comes, whatever m_roundScales says, and keeps that setting as it was.
KORRIN_WIDGET_EXPORT void SetWindowExactly(GBox& box, const WorldWindow& window);

// max(1e-12 * max(|min|, |max|), 1e-290): 1e-12 for 1..2, 1e-3 for 1e9..1e9 + 1.
KORRIN_WIDGET_EXPORT double NarrowestWidth(const AxisRange& r);
KORRIN_WIDGET_EXPORT bool IsShowable(const AxisRange& r, AxisScale kind = AxisScale::kLinear);

// Zooms by factor about the world value anchor, which keeps its place in the range:
//   min' = anchor - (anchor - min) / factor,  max' = anchor + (max - anchor) / factor.
// A factor above 1 zooms in (1.25 turns 0..10 about 5 into 1..9), below 1 out. Gives r itself
// when r or the result cannot be shown, or the factor is not finite and positive: zooming in on
// 1..1 + 1e-11 stops after ten steps of 1.25, at a width of about 1.07e-12.
KORRIN_WIDGET_EXPORT AxisRange ZoomRange(const AxisRange& r, double anchor, double factor,
                                         AxisScale kind = AxisScale::kLinear);

// Moves by delta world units: 0..10 by 2.5 is 2.5..12.5. Gives r itself when r or the result
// cannot be shown (a range 1e-3 wide moved from 0 to 1e12 would be narrower than 1e-12 of its
// values; a move beyond DBL_MAX would not be finite).
// (On a logarithmic axis delta is in decades: 1 turns 1..100 into 10..1000.)
KORRIN_WIDGET_EXPORT AxisRange PanRange(const AxisRange& r, double delta,
                                        AxisScale kind = AxisScale::kLinear);

// The range from a to b in either order (a rubber band's two edges); r itself when that range
// cannot be shown.
KORRIN_WIDGET_EXPORT AxisRange SpanRange(const AxisRange& r, double a, double b,
                                         AxisScale kind = AxisScale::kLinear);

// The range that shows data from lo to hi (finite, lo <= hi), widened by the box's RoundScale
// (which reads no setting of the box) but never so as to leave data out:
//   - 0.03..9.97 gives 0..10; -0.05..10.05, which RoundScale pulls in to 0..10, gives
//     -0.05..10.05;
//   - data narrower than NarrowestWidth (one value, say) is shown about its middle c as
//     c - h .. c + h with h = max(|c| / 10, 1), each bound kept within +-DBL_MAX: 5..5 gives
//     4..6, 0..0 gives -1..1, 1e300..1e300 gives 9e299..1.1e300;
//   - data wider than DBL_MAX (-1e308..1e308) is shown about its middle as c - DBL_MAX / 4 ..
//     c + DBL_MAX / 4, and data beyond that stays outside;
//   - a rounded range that cannot be shown (near the double limits) is left unrounded.
// On a logarithmic axis (lo > 0): the decades that hold the data, 3..250 giving 1..1000, and one
// value v giving v / 10..v * 10.
KORRIN_WIDGET_EXPORT AxisRange FitRange(GBox& box, double lo, double hi,
                                        AxisScale kind = AxisScale::kLinear);
