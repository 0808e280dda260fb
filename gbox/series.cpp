#include "gbox/series.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "gbox/axis.h"
#include "gbox/index_plot.h"
#include "gbox/index_view.h"
#include "gbox/point_mapper.h"
#include "gbox/saturate.h"
#include "gbox/series_index.h"
#include "platform/gdi/vector_state.h"

namespace {

// The series' pen, selected into the surface for as long as it lives (when the surface has
// another), and the one selected before put back.
class SeriesPen {
public:
    SeriesPen(HDC hdc, const SeriesLine& line) : m_hdc(hdc) {
        if (hdc == nullptr || !line.shown) return;
        const LogicalPen pen{line.style, line.width, line.color & 0x00FFFFFFu};
        if (pen == hdc->CurrentPen() || m_pen.CreatePenIndirect(pen) == FALSE) return;
        m_previous = SelectPen(hdc, &m_pen);
    }
    ~SeriesPen() {
        if (m_previous != nullptr) SelectPen(m_hdc, m_previous);
    }
    SeriesPen(const SeriesPen&) = delete;
    SeriesPen& operator=(const SeriesPen&) = delete;

private:
    HDC m_hdc;
    CPen m_pen;
    const CPen* m_previous = nullptr;
};

// The blocks of a series' index whose points the per-point path may pass over, for the styles
// the index cannot draw (wide and dashed pens, logarithmic axes): the points of a block that no
// drawing of theirs can show. Without clipping the line and the markers go to the points inside
// the window alone, so a block without one is passed over whole, in any pen. With clipping the
// line goes through every point; there a block of finite points whose pixels, widened by the
// pen's width on every side, miss the surface's clip box, and none of which is inside the window
// (no marker), draws nothing that shows between its first and its last point: its lines all lie
// in that rectangle. So the line goes from its first point straight to its last, which leaves
// the pen, the current position and the markers as the points between would, and only the
// pixels outside the clip box differ. Dashes count their steps along every line, shown or not,
// so a dashed pen with clipping passes over nothing.
class OutsideBlocks {
public:
    OutsideBlocks(HDC hdc, const GBox& box, const SeriesData& data, const SeriesStyle& style)
        : m_view(hdc, box, data, style.clip),
          m_index(data.Index()),
          m_clip(style.clip),
          m_line(style.line.shown && style.line.style != PS_NULL),
          m_margin(std::max(style.line.width, 1) + 1) {}

    // Whether the index lets the per-point path pass over points of this style on this box.
    static bool Apply(const GBox& box, const SeriesStyle& style) {
        if (box.XAxisScale() != AxisScale::kLinear || box.YAxisScale() != AxisScale::kLinear) {
            return false;
        }
        const int pen = style.line.style;
        return !style.clip || !style.line.shown || pen == PS_SOLID || pen == PS_INSIDEFRAME ||
               pen == PS_NULL;
    }

    // For the point `first`, at the start of a block of level 0: the last point of the largest
    // block starting there that can be passed over, or `first` when none can.
    size_t LastPassed(size_t first) const {
        size_t last = first;
        for (int level = 0; level < m_index.Levels(); ++level) {
            const size_t points = SeriesIndex::PointsPerBlock(level);
            if (first % points != 0) break;
            const size_t i = first / points;
            if (i >= m_index.Blocks(level) || !Passed(m_index.Block(level, i))) break;
            last = std::min(m_index.size(), first + points) - 1;
        }
        return last;
    }
    // Whether the points passed over include the first and the last ones: without clipping
    // they take no line at all.
    bool Whole() const { return !m_clip; }

private:
    bool Passed(const SeriesBounds& b) const {
        const bool noneInside = m_view.Inside(b) == Taken::kNone;
        if (!m_clip) return noneInside;
        if (b.nonFinite || !noneInside) return false;
        if (!m_line) return true;
        const PixelRect r = m_view.PixelsOf(b);
        const RECT& clip = m_view.clipBox;
        return int64_t{r.right} + m_margin < clip.left ||
               int64_t{r.left} - m_margin >= clip.right ||
               int64_t{r.bottom} + m_margin < clip.top || int64_t{r.top} - m_margin >= clip.bottom;
    }

    IndexView m_view;
    const SeriesIndex& m_index;
    bool m_clip;
    bool m_line;
    int64_t m_margin;
};

void PlotPoints(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y, size_t n,
                const SeriesStyle& style, const OutsideBlocks* outside);

// The calls every series makes around its line and markers: the pen's start, the series' pen,
// the clip; then the index's drawing when there is an index that can draw the style, the points'
// otherwise.
void PlotSeriesOf(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y,
                  const SeriesData* data, const SeriesStyle& style) {
    const size_t n = std::min(x.size(), y.size());
    if (n == 0) return;
    if (style.line.shown) box.MoveToWorld(x[0], y[0]);
    const bool markers = style.marker.halfSize >= 0;
    // An invisible box draws no line and no marker at all.
    if (!box.m_visible || (!style.line.shown && !markers)) return;
    const SeriesPen pen(hdc, style.line);
    if (style.clip) {
        // The pixels of the world window: its edges' pixels included.
        const RECT r = box.GetPixelRect();
        SaveDC(hdc);
        IntersectClipRect(hdc, std::min(r.left, r.right), std::min(r.top, r.bottom),
                          OffsetPixel(std::max(r.left, r.right), 1),
                          OffsetPixel(std::max(r.top, r.bottom), 1));
    }
    LeaveWideVectorState();  // the loops below are SSE; the caller may have run Qt's AVX code
    if (data != nullptr && IndexDraws(box, style)) {
        if (style.line.shown) PlotIndexedLine(hdc, box, *data, style.clip);
        PlotIndexedMarkers(hdc, box, *data, style.marker);
    } else {
        const bool pass = data != nullptr && OutsideBlocks::Apply(box, style);
        const std::optional<OutsideBlocks> outside =
            pass ? std::optional<OutsideBlocks>(std::in_place, hdc, box, *data, style)
                 : std::nullopt;
        PlotPoints(hdc, box, x, y, n, style, outside ? &*outside : nullptr);
    }
    if (style.clip) RestoreDC(hdc, -1);
}

}  // namespace

void PlotSeries(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y,
                const SeriesStyle& style) {
    PlotSeriesOf(hdc, box, x, y, nullptr, style);
}

void PlotSeries(HDC hdc, GBox& box, const SeriesData& data, const SeriesStyle& style) {
    PlotSeriesOf(hdc, box, data.X(), data.Y(), &data, style);
}

namespace {

void PlotPoints(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y, size_t n,
                const SeriesStyle& style, const OutsideBlocks* outside) {
    const bool markers = style.marker.halfSize >= 0;
    const bool line = style.line.shown;
    const bool clip = style.clip;
    // A line of no length draws a round dot in a wide pen (raster_pen.h): there the pen's pixel
    // takes a line even when it has not moved, until a line has put its dot there.
    const bool dots = line && style.line.width > 1 && style.line.style != PS_NULL;

    // The points' pixels come from a copy, which maps exactly like the box and which the
    // drawing calls cannot change. The points are taken in blocks: a loop that calls nothing
    // finds the points of a block that take a line or a marker of their own, then only those
    // are drawn, so the loop over a million points is the mapping alone.
    const GBox view = box;
    const PointMapper mapper(view, clip);
    uint64_t pixel = 0;
    // The pen: where the box's pen stands (the first point's pixel, by MoveToWorld), and whether
    // the round dot of a wide pen lies there already. With clipping, a point the axes cannot map
    // breaks the line, and the next one starts it anew (MoveToWorld); a first point that cannot
    // be mapped leaves the line broken from the start.
    uint64_t pen = PackedPixel(box.GetPenPos());
    bool penDotted = !dots;
    const int firstKind = mapper.Classify(x[0], y[0], pixel);
    bool broken = line && clip && (firstKind & PointMapper::kOnLine) == 0;
    // Where the calls would leave the surface's current position: each LineToWorld, drawn or
    // left out, takes it to the pen.
    bool lineCalled = false;
    uint64_t lastLine = 0;
    bool drawn = false;
    uint64_t lastDrawn = 0;
    // The markers come after the whole line: the points whose marker is drawn, in order, each
    // on a pixel other than the marker before it.
    std::vector<size_t> markerAt;
    bool marked = false;
    uint64_t lastMarker = 0;
    // Always inlined: this is the loop's one call at every point.
    const auto mark = [&](size_t k, int kind) __attribute__((always_inline)) {
        if (!markers || (kind & PointMapper::kInside) == 0) return;
        if (marked && pixel == lastMarker) return;
        marked = true;
        lastMarker = pixel;
        markerAt.push_back(k);
    };
    mark(0, firstKind);

    constexpr size_t kBlock = 1024;
    constexpr size_t kMove = size_t{1} << (sizeof(size_t) * 8 - 1);  // a MoveToWorld, not a line
    size_t moved[kBlock];
    // The points start.. up to end, not included.
    const auto run = [&](size_t start, size_t end) __attribute__((always_inline)) {
        size_t count = 0;
        for (size_t k = start; k < end; ++k) {
            const int kind = mapper.Classify(x[k], y[k], pixel);
            if (kind == 0) {
                broken = broken || clip;
                continue;
            }
            mark(k, kind);
            if (!line) continue;
            if (broken) {
                broken = false;
                pen = pixel;
                penDotted = !dots;
                moved[count++] = k | kMove;
                continue;
            }
            lineCalled = true;
            lastLine = pixel;
            if (pixel == pen && penDotted) continue;
            pen = pixel;
            penDotted = true;
            drawn = true;
            lastDrawn = pixel;
            moved[count++] = k;
        }
        for (size_t c = 0; c < count; ++c) {
            const size_t k = moved[c] & ~kMove;
            if ((moved[c] & kMove) != 0) {
                box.MoveToWorld(x[k], y[k]);
            } else {
                box.LineToWorld(hdc, x[k], y[k], clip ? 0 : 1);
            }
        }
    };
    if (outside == nullptr) {
        for (size_t start = 1; start < n; start += kBlock) run(start, std::min(n, start + kBlock));
    } else {
        // Block by block of the index's level 0, passing over what it lets pass.
        constexpr size_t kLeaf = SeriesIndex::kLeafPoints;
        static_assert(kBlock % kLeaf == 0);
        for (size_t start = 1; start < n;) {
            if (start % kLeaf == 0) {
                const size_t last = outside->LastPassed(start);
                if (last > start) {
                    if (outside->Whole()) {
                        start = last + 1;
                    } else {
                        run(start, start + 1);
                        start = last;
                    }
                    continue;
                }
            }
            const size_t end = std::min(n, (start / kLeaf + 1) * kLeaf);
            run(start, end);
            start = end;
        }
    }
    if (lineCalled && (!drawn || lastLine != lastDrawn)) {
        const POINT at = UnpackedPixel(lastLine);
        MoveToEx(hdc, at.x, at.y, nullptr);
    }
    for (const size_t k : markerAt) {
        box.PlotMarker(hdc, x[k], y[k], style.marker.halfSize, style.marker.color, 1);
    }
}

}  // namespace
