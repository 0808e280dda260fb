#pragma once
// PointMapper: what the series' loops need of a point, its pixel and whether the line goes
// there, without a call per point. Pixels travel packed in one 64-bit value (PackedPixel), so
// that a loop compares a point's pixel with the last one in one test.

#include <cmath>
#include <cstdint>
#include <limits>

#include "gbox/gbox.h"
#include "platform/gdi/types.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// A pixel as one value: x in the low 32 bits, y in the high ones.
[[gnu::always_inline]] inline uint64_t PackedPixel(POINT p) {
    return uint64_t{static_cast<uint32_t>(p.x)} | uint64_t{static_cast<uint32_t>(p.y)} << 32;
}

[[gnu::always_inline]] inline POINT UnpackedPixel(uint64_t bits) {
    return POINT{static_cast<LONG>(static_cast<uint32_t>(bits)),
                 static_cast<LONG>(static_cast<uint32_t>(bits >> 32))};
}

// Classifies the points of a series drawn through a visible box: whether the line goes to the
// point, whether it takes a marker, and its pixel (packed), bit for bit that of WorldToPixel.
// Without clipping the line goes to the points inside the window (InWorld) and they take
// markers; with clipping it goes to every point the axes can map (both coordinates finite, and
// above 0 on a logarithmic axis), and only those inside the window take markers. On x86-64,
// with both axes linear, both coordinates go through each step at once in SSE2 (the same
// operations in the same order, so the same results); a sum that the truncation cannot
// represent, or NaN, takes RoundToPixel's own way. A logarithmic axis takes the box's own calls.
// The mapper reads the box's window and mapping once: the box must not change while it lives.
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
                pixel = PackedPixel(m_box.WorldToPixel(x, y, 0));
            }
            return kind;
        }
#endif
        const bool inside = m_box.InWorld(x, y);
        const bool onLine = m_clip ? std::isfinite(x) && std::isfinite(y) &&
                                         m_box.XAxis().Admits(x) && m_box.YAxis().Admits(y)
                                   : inside;
        if (!onLine) return 0;
        pixel = PackedPixel(m_box.WorldToPixel(x, y, 0));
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
