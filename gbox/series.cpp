#include "gbox/series.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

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

// The box's range test and mapping for the series' loop: InWorld(x, y), then the pixel of
// WorldToPixel, bit for bit. On x86-64, with both axes linear, both coordinates go through each
// step at once in SSE2 (the same operations in the same order, so the same results); a sum that
// the truncation cannot represent, or NaN, takes RoundToPixel's own way. A logarithmic axis
// takes the box's own calls.
class PointMapper {
public:
    explicit PointMapper(const GBox& box)
        : m_box(box),
          m_linear(box.XAxisScale() == AxisScale::kLinear &&
                   box.YAxisScale() == AxisScale::kLinear) {
#if defined(__x86_64__)
        double xMin, yMin, xMax, yMax;
        box.GetWorld(&xMin, &yMin, &xMax, &yMax);
        const GBox::Mapping m = box.GetMapping();
        m_min = _mm_set_pd(yMin, xMin);
        m_max = _mm_set_pd(yMax, xMax);
        m_scale = _mm_set_pd(m.yScale, m.xScale);
        m_offset = _mm_set_pd(m.yOffset, m.xOffset);
#endif
    }

    // Whether (x, y) lies in the box's world window, and then its pixel, packed.
    bool Inside(double x, double y, uint64_t& pixel) const {
#if defined(__x86_64__)
        if (!m_linear) {
            if (!m_box.InWorld(x, y)) return false;
            pixel = Packed(m_box.WorldToPixel(x, y, 0));
            return true;
        }
        const __m128d point = _mm_set_pd(y, x);
        const __m128d inside = _mm_and_pd(_mm_cmple_pd(m_min, point), _mm_cmple_pd(point, m_max));
        if (_mm_movemask_pd(inside) != 3) return false;
        const __m128d sum =
            _mm_add_pd(_mm_sub_pd(_mm_mul_pd(point, m_scale), m_offset), _mm_set1_pd(0.5));
        const __m128i truncated = _mm_cvttpd_epi32(sum);
        const __m128i lowest = _mm_set1_epi32(std::numeric_limits<int32_t>::min());
        if ((_mm_movemask_epi8(_mm_cmpeq_epi32(truncated, lowest)) & 0xFF) == 0) {
            pixel = static_cast<uint64_t>(_mm_cvtsi128_si64(truncated));
            return true;
        }
#else
        if (!m_box.InWorld(x, y)) return false;
#endif
        pixel = Packed(m_box.WorldToPixel(x, y, 0));
        return true;
    }

private:
    const GBox& m_box;
    [[maybe_unused]] bool m_linear;
#if defined(__x86_64__)
    __m128d m_min;  // (xMin, yMin)
    __m128d m_max;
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
    LeaveWideVectorState();  // the loop below is SSE; the caller may have run Qt's AVX code
    PlotPoints(hdc, box, x, y, n, style);
}

namespace {

void PlotPoints(HDC hdc, GBox& box, std::span<const double> x, std::span<const double> y, size_t n,
                const SeriesStyle& style) {
    const bool markers = style.marker.halfSize >= 0;

    // The points' pixels come from a copy, which maps exactly like the box and which the
    // drawing calls cannot change. The points are taken in blocks: a loop that calls nothing
    // finds the points of a block that move to a new pixel, then only those are drawn, so the
    // loop over a million points is the mapping alone.
    const GBox view = box;
    const PointMapper mapper(view);
    const bool line = style.line.shown;
    // A line of no length draws a round dot in a wide pen (raster_pen.h).
    const bool dots = line && style.line.width > 1 && style.line.style != PS_NULL;
    size_t i = 0;
    uint64_t pixel = 0;
    while (i < n && !mapper.Inside(x[i], y[i], pixel)) ++i;
    if (i == n) return;
    // From here on, `last` is the pixel of the last point inside, which is also where the pen
    // stands: either the first point (the pen's start) is that point, or the line went to it.
    uint64_t last = pixel;
    // A line of no length still moves the surface's current position to the pen: `reached`
    // says that a line call would have come, `drawn` that one did.
    bool reached = i > 0;
    bool drawn = false;
    if (line && i > 0 && (dots || last != Packed(box.GetPenPos()))) {
        box.LineToWorld(hdc, x[i], y[i], 1);
        drawn = true;
    }
    if (dots && !drawn) {
        // The first point is the pen's start: a first line of no length after it is drawn, its
        // round dot, since nothing drew one there yet. A first line of some length is drawn by
        // the loop below.
        for (size_t k = i + 1; k < n; ++k) {
            if (!mapper.Inside(x[k], y[k], pixel)) continue;
            if (pixel == last) {
                box.LineToWorld(hdc, x[k], y[k], 1);
                drawn = true;
                reached = true;
            }
            break;
        }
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
            if (!mapper.Inside(x[k], y[k], pixel)) continue;
            reached = true;
            if (pixel == last) continue;
            last = pixel;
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
    if (line && reached && !drawn) {
        const POINT at = Unpacked(last);
        MoveToEx(hdc, at.x, at.y, nullptr);
    }
    for (const size_t k : markerAt) {
        box.PlotMarker(hdc, x[k], y[k], style.marker.halfSize, style.marker.color, 1);
    }
}

}  // namespace
