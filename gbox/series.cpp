#include "gbox/series.h"

#include <algorithm>
#include <vector>

void PlotSeries(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y,
                const SeriesStyle& style) {
    const size_t n = std::min(x.size(), y.size());
    if (n == 0) return;
    if (style.line) box.MoveToWorld(x[0], y[0]);
    const bool markers = style.markerHalfSize >= 0;
    // An invisible box draws no line and no marker at all.
    if (!box.m_visible || (!style.line && !markers)) return;

    // The points' pixels come from a copy, which maps exactly like the box and which the
    // drawing calls cannot change. The points are taken in blocks: a loop that calls nothing
    // finds the points of a block that move to a new pixel, then only those are drawn, so the
    // loop over a million points is the mapping alone.
    const GBox view = box;
    const bool line = style.line;
    size_t i = 0;
    while (i < n && !view.InWorld(x[i], y[i])) ++i;
    if (i == n) return;
    // From here on, `last` is the pixel of the last point inside, which is also where the pen
    // stands: either the first point (the pen's start) is that point, or the line went to it.
    POINT last = view.WorldToPixel(x[i], y[i], 0);
    // A line of no length still moves the surface's current position to the pen: `reached`
    // says that a line call would have come, `drawn` that one did.
    bool reached = i > 0;
    bool drawn = false;
    if (line && i > 0 && !(last == box.GetPenPos())) {
        box.LineToWorld(hdc, x[i], y[i], 1);
        drawn = true;
    }
    // The markers come after the whole line: the points whose marker is drawn, in order.
    std::vector<size_t> markerAt;
    if (markers) markerAt.push_back(i);
    constexpr size_t kBlock = 1024;
    size_t moved[kBlock];
    for (size_t start = i + 1; start < n; start += kBlock) {
        const size_t end = std::min(n, start + kBlock);
        size_t count = 0;
        for (size_t k = start; k < end; ++k) {
            if (!view.InWorld(x[k], y[k])) continue;
            reached = true;
            const POINT p = view.WorldToPixel(x[k], y[k], 0);
            if (p == last) continue;
            last = p;
            moved[count++] = k;
        }
        for (size_t c = 0; c < count; ++c) {
            const size_t k = moved[c];
            if (line) {
                box.LineToWorld(hdc, x[k], y[k], 1);
                drawn = true;
            }
            if (markers) markerAt.push_back(k);
        }
    }
    if (line && reached && !drawn) MoveToEx(hdc, last.x, last.y, nullptr);
    for (const size_t k : markerAt) {
        box.PlotMarker(hdc, x[k], y[k], style.markerHalfSize, style.markerColor, 1);
    }
}
