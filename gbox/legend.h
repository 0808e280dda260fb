#pragma once
// A plot's legend: a box inside a corner of the frame with one row for each named series, its
// line's sample (20 pixels in the series' pen) with its marker at the sample's middle, then its
// name (TextOutW, the frame font), on an opaque white background outlined in light grey. Rows
// are as high as the name's cell or the marker, whichever is higher, and the box lies 6 pixels
// from the frame's edges, with 4 pixels inside it around the rows.

#include <string>
#include <vector>

#include "gbox/gbox.h"
#include "gbox/gbox_export.h"
#include "gbox/series.h"
#include "platform/gdi/gdi.h"

struct LegendEntry {
    std::u16string name;  // an entry without a name has no row
    SeriesStyle style;
};

enum class LegendCorner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

// Draws the legend of the entries with names in the corner of the laid-out box's frame, and
// returns its rectangle (right and bottom excluded); nothing, and an empty rectangle, when no
// entry has a name. The surface's pen, brush and font are as they were afterwards.
KORRIN_GBOX_EXPORT RECT DrawLegend(HDC hdc, const GBox& box,
                                   const std::vector<LegendEntry>& entries, LegendCorner corner);
