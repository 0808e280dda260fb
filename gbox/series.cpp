#include "gbox/series.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "gbox/saturate.h"
#include "platform/gdi/vector_state.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace {

// A pixel as one value: x in the low 32 bits, y in the high ones, so that the series' loop
// compares a point's pixel with the last one in one test.
uint64_t Packed(POINT p) {
    return uint64_t{static_cast<uint32_t>(p.x)} | uint64_t{static_cast<uint32_t>(p.y)} << 32;
}

POINT Unpacked(uint64_t bits) {
    return POINT{static_cast<LONG>(static_cast<uint32_t>(bits)),
                 static_cast<LONG>(static_cast<uint32_t>(bits >> 32))};
}

// What the series' loop needs of a point: whether the line goes to it, whether it takes a
// marker, and its pixel (packed), bit for bit that of WorldToPixel. Without clipping the line
// goes to the points inside the window (InWorld) and they take markers; with clipping it goes to
// every point the axes can map (both coordinates finite, and above 0 on a logarithmic axis),
// and only those inside the window take markers. On x86-64, with both axes linear, both
// coordinates go through each step at once in SSE2 (the same operations in the same order, so
// the same results); a sum that the truncation cannot represent, or NaN, takes RoundToPixel's
// own way. A logarithmic axis takes the box's own calls.
class PointMapper {
public:
    static constexpr int kOnLine = 1;
    static constexpr int kInside = 2;

    PointMapper(const GBox& box, bool clip)
        : m_box(box),
          m_clip(clip),
          m_linear(box.XAxisScale() == AxisScale::kLinear &&
                   box.YAxisScale() == AxisScale::kLinear) {
#if defined(__x86_64__)
        double xMin, yMin, xMax, yMax;
        box.GetWorld(&xMin, &yMin, &xMax, &yMax);
        const GBox::Mapping m = box.GetMapping();
        constexpr double kLargest = std::numeric_limits<double>::max();
        m_windowMin = _mm_set_pd(yMin, xMin);
        m_windowMax = _mm_set_pd(yMax, xMax);
        // A finite value lies within the largest doubles; NaN and the infinities do not.
        m_lineMin = clip ? _mm_set1_pd(-kLargest) : m_windowMin;
        m_lineMax = clip ? _mm_set1_pd(kLargest) : m_windowMax;
        m_scale = _mm_set_pd(m.yScale, m.xScale);
        m_offset = _mm_set_pd(m.yOffset, m.xOffset);
#endif
    }

    // kOnLine and kInside for the point, and then its pixel; 0 when the line does not go there.
    [[gnu::always_inline]] int Classify(double x, double y, uint64_t& pixel) const {
#if defined(__x86_64__)
        if (m_linear) {
            const __m128d point = _mm_set_pd(y, x);
            const __m128d onLine =
                _mm_and_pd(_mm_cmple_pd(m_lineMin, point), _mm_cmple_pd(point, m_lineMax));
            if (_mm_movemask_pd(onLine) != 3) return 0;
            int kind = kOnLine | kInside;
            if (m_clip) {
                const __m128d inside =
                    _mm_and_pd(_mm_cmple_pd(m_windowMin, point), _mm_cmple_pd(point, m_windowMax));
                if (_mm_movemask_pd(inside) != 3) kind = kOnLine;
            }
            const __m128d sum =
                _mm_add_pd(_mm_sub_pd(_mm_mul_pd(point, m_scale), m_offset), _mm_set1_pd(0.5));
            const __m128i truncated = _mm_cvttpd_epi32(sum);
            const __m128i lowest = _mm_set1_epi32(std::numeric_limits<int32_t>::min());
            if ((_mm_movemask_epi8(_mm_cmpeq_epi32(truncated, lowest)) & 0xFF) == 0) {
                pixel = static_cast<uint64_t>(_mm_cvtsi128_si64(truncated));
            } else {
                pixel = Packed(m_box.WorldToPixel(x, y, 0));
            }
            return kind;
        }
#endif
        const bool inside = m_box.InWorld(x, y);
        const bool onLine = m_clip ? std::isfinite(x) && std::isfinite(y) &&
                                         m_box.XAxis().Admits(x) && m_box.YAxis().Admits(y)
                                   : inside;
        if (!onLine) return 0;
        pixel = Packed(m_box.WorldToPixel(x, y, 0));
        return inside ? kOnLine | kInside : kOnLine;
    }

private:
    const GBox& m_box;
    bool m_clip;
    bool m_linear;
#if defined(__x86_64__)
    __m128d m_windowMin;  // (xMin, yMin)
    __m128d m_windowMax;
    __m128d m_lineMin;  // the window's, or the largest doubles' when clipping
    __m128d m_lineMax;
    __m128d m_scale;
    __m128d m_offset;
#endif
};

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

void PlotPoints(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y, size_t n,
                const SeriesStyle& style);

}  // namespace

void PlotSeries(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y,
                const SeriesStyle& style) {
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
    LeaveWideVectorState();  // the loop below is SSE; the caller may have run Qt's AVX code
    PlotPoints(hdc, box, x, y, n, style);
    if (style.clip) RestoreDC(hdc, -1);
}

namespace {

void PlotPoints(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y, size_t n,
                const SeriesStyle& style) {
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
    uint64_t pen = Packed(box.GetPenPos());
    bool penDotted = !dots;
    bool broken = line && clip && (mapper.Classify(x[0], y[0], pixel) & PointMapper::kOnLine) == 0;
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
    mark(0, mapper.Classify(x[0], y[0], pixel));

    constexpr size_t kBlock = 1024;
    constexpr size_t kMove = size_t{1} << (sizeof(size_t) * 8 - 1);  // a MoveToWorld, not a line
    size_t moved[kBlock];
    for (size_t start = 1; start < n; start += kBlock) {
        const size_t end = std::min(n, start + kBlock);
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
    }
    if (lineCalled && (!drawn || lastLine != lastDrawn)) {
        const POINT at = Unpacked(lastLine);
        MoveToEx(hdc, at.x, at.y, nullptr);
    }
    for (const size_t k : markerAt) {
        box.PlotMarker(hdc, x[k], y[k], style.marker.halfSize, style.marker.color, 1);
    }
}

}  // namespace
