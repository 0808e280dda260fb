#pragma once
// Questions a program asks of a series' points through its index (gbox/series_index.h), at a
// cost that follows the blocks the answer lies in rather than the points: the point nearest a
// pixel, for a cursor's read-out, and the bounds of the points an axis can show, for a view
// fitted to the data.

#include <cstddef>
#include <optional>

#include "gbox/axis.h"
#include "gbox/gbox.h"
#include "gbox/gbox_export.h"
#include "gbox/series_data.h"

// The point of the series inside the box's world window (InWorld) nearest the place (px, py),
// in pixels of the box's mapping, unrounded: the index of the point and its squared distance.
// Only points nearer than `limit` (squared) are looked at; of points equally near, the one
// first in the series. Blocks whose bounds lie outside the window, or further than the nearest
// point found, are not opened. nullopt when no point inside the window is nearer than `limit`.
struct NearestPoint {
    size_t index;
    double distance2;
};
KORRIN_GBOX_EXPORT std::optional<NearestPoint> FindNearestPoint(const GBox& box,
                                                                const SeriesData& data, double px,
                                                                double py, double limit);

// The bounds of the points both of whose coordinates the axes can show (finite, and above 0 on
// a logarithmic axis): a block whose bounds show it holds only such points is taken from its
// bounds, others from their points. The empty bounds when there is no such point.
KORRIN_GBOX_EXPORT SeriesBounds ShowableBounds(const SeriesData& data, AxisScale xScale,
                                               AxisScale yScale);
