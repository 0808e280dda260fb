#include "gbox/series_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

SeriesBounds SeriesBounds::Empty() {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    return SeriesBounds{kInf, -kInf, kInf, -kInf, false};
}

void SeriesBounds::Merge(const SeriesBounds& other) {
    xMin = std::min(xMin, other.xMin);
    xMax = std::max(xMax, other.xMax);
    yMin = std::min(yMin, other.yMin);
    yMax = std::max(yMax, other.yMax);
    nonFinite = nonFinite || other.nonFinite;
}

namespace {

// The scalar step of BoundsOf: a NaN fails both comparisons and leaves the bounds alone.
void Widen(double v, double& min, double& max, bool& nonFinite) {
    if (v < min) min = v;
    if (v > max) max = v;
    nonFinite = nonFinite || !std::isfinite(v);
}

#if defined(__x86_64__)
// BoundsOf on processors with AVX: the same steps on eight points at a time, four in each
// register, which keeps a pass over the points as fast as the memory brings them. Minima and
// maxima are exact, so the bounds are those of the two-lane steps.
__attribute__((target("avx"))) size_t WidenAvx(const double* x, const double* y, size_t count,
                                               SeriesBounds& b) {
    __m256d xLo0 = _mm256_set1_pd(b.xMin), xLo1 = xLo0, xHi0 = _mm256_set1_pd(b.xMax);
    __m256d xHi1 = xHi0, yLo0 = xLo0, yLo1 = xLo0, yHi0 = xHi0, yHi1 = xHi0;
    __m256d nan = _mm256_setzero_pd();
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256d x0 = _mm256_loadu_pd(x + i), x1 = _mm256_loadu_pd(x + i + 4);
        const __m256d y0 = _mm256_loadu_pd(y + i), y1 = _mm256_loadu_pd(y + i + 4);
        xLo0 = _mm256_min_pd(x0, xLo0);
        xLo1 = _mm256_min_pd(x1, xLo1);
        xHi0 = _mm256_max_pd(x0, xHi0);
        xHi1 = _mm256_max_pd(x1, xHi1);
        yLo0 = _mm256_min_pd(y0, yLo0);
        yLo1 = _mm256_min_pd(y1, yLo1);
        yHi0 = _mm256_max_pd(y0, yHi0);
        yHi1 = _mm256_max_pd(y1, yHi1);
        nan = _mm256_or_pd(nan, _mm256_or_pd(_mm256_cmp_pd(x0, x1, _CMP_UNORD_Q),
                                             _mm256_cmp_pd(y0, y1, _CMP_UNORD_Q)));
    }
    const auto lowest = [](__m256d a, __m256d c) __attribute__((target("avx"))) {
        const __m256d m4 = _mm256_min_pd(a, c);
        const __m128d m = _mm_min_pd(_mm256_castpd256_pd128(m4), _mm256_extractf128_pd(m4, 1));
        return _mm_cvtsd_f64(_mm_min_sd(m, _mm_unpackhi_pd(m, m)));
    };
    const auto highest = [](__m256d a, __m256d c) __attribute__((target("avx"))) {
        const __m256d m4 = _mm256_max_pd(a, c);
        const __m128d m = _mm_max_pd(_mm256_castpd256_pd128(m4), _mm256_extractf128_pd(m4, 1));
        return _mm_cvtsd_f64(_mm_max_sd(m, _mm_unpackhi_pd(m, m)));
    };
    b.xMin = lowest(xLo0, xLo1);
    b.xMax = highest(xHi0, xHi1);
    b.yMin = lowest(yLo0, yLo1);
    b.yMax = highest(yHi0, yHi1);
    b.nonFinite = _mm256_movemask_pd(nan) != 0;
    return i;
}

bool HasAvx() {
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}
#endif

}  // namespace

SeriesBounds BoundsOf(const double* x, const double* y, size_t count) {
    SeriesBounds b = SeriesBounds::Empty();
    size_t i = 0;
#if defined(__x86_64__)
    if (count >= 8 && HasAvx()) {
        i = WidenAvx(x, y, count, b);
        b.nonFinite = b.nonFinite || !std::isfinite(b.xMin) || !std::isfinite(b.xMax) ||
                      !std::isfinite(b.yMin) || !std::isfinite(b.yMax);
    }
#endif
#if defined(__SSE2__)
    if (i == 0 && count >= 4) {
        // Four points a step, in two sets of accumulators so that no chain of minima waits on the
        // one before it. minpd answers its second operand when either is NaN, so min(v, bound)
        // passes over a NaN value; an unordered comparison of two values is true when either is
        // NaN, which flags the NaNs of four values in one step. An infinity shows in the bounds.
        __m128d xLo0 = _mm_set1_pd(b.xMin), xLo1 = xLo0, xHi0 = _mm_set1_pd(b.xMax), xHi1 = xHi0;
        __m128d yLo0 = xLo0, yLo1 = xLo0, yHi0 = xHi0, yHi1 = xHi0;
        __m128d nan = _mm_setzero_pd();
        for (; i + 4 <= count; i += 4) {
            const __m128d x0 = _mm_loadu_pd(x + i), x1 = _mm_loadu_pd(x + i + 2);
            const __m128d y0 = _mm_loadu_pd(y + i), y1 = _mm_loadu_pd(y + i + 2);
            xLo0 = _mm_min_pd(x0, xLo0);
            xLo1 = _mm_min_pd(x1, xLo1);
            xHi0 = _mm_max_pd(x0, xHi0);
            xHi1 = _mm_max_pd(x1, xHi1);
            yLo0 = _mm_min_pd(y0, yLo0);
            yLo1 = _mm_min_pd(y1, yLo1);
            yHi0 = _mm_max_pd(y0, yHi0);
            yHi1 = _mm_max_pd(y1, yHi1);
            nan = _mm_or_pd(nan, _mm_or_pd(_mm_cmpunord_pd(x0, x1), _mm_cmpunord_pd(y0, y1)));
        }
        // The accumulators hold no NaN: each lane is a bound or the empty bound.
        const auto lowest = [](__m128d a, __m128d c) {
            const __m128d m = _mm_min_pd(a, c);
            return _mm_cvtsd_f64(_mm_min_sd(m, _mm_unpackhi_pd(m, m)));
        };
        const auto highest = [](__m128d a, __m128d c) {
            const __m128d m = _mm_max_pd(a, c);
            return _mm_cvtsd_f64(_mm_max_sd(m, _mm_unpackhi_pd(m, m)));
        };
        b.xMin = lowest(xLo0, xLo1);
        b.xMax = highest(xHi0, xHi1);
        b.yMin = lowest(yLo0, yLo1);
        b.yMax = highest(yHi0, yHi1);
        b.nonFinite = _mm_movemask_pd(nan) != 0 || !std::isfinite(b.xMin) ||
                      !std::isfinite(b.xMax) || !std::isfinite(b.yMin) || !std::isfinite(b.yMax);
    }
#endif
    for (; i < count; ++i) {
        Widen(x[i], b.xMin, b.xMax, b.nonFinite);
        Widen(y[i], b.yMin, b.yMax, b.nonFinite);
    }
    return b;
}

void SeriesIndex::Build(std::span<const double> x, std::span<const double> y) {
    // The levels the points need, emptied, with room for exactly their blocks: building the
    // same series anew writes into the memory it has.
    const size_t n = std::min(x.size(), y.size());
    std::vector<size_t> blocks;
    if (n > 0) blocks.push_back((n + kLeafPoints - 1) / kLeafPoints);
    while (!blocks.empty() && blocks.back() > 1) {
        blocks.push_back((blocks.back() + kFanOut - 1) / kFanOut);
    }
    m_levels.resize(blocks.size());
    for (size_t level = 0; level < blocks.size(); ++level) {
        m_levels[level].clear();
        m_levels[level].reserve(blocks[level]);
    }
    m_size = 0;
    Extend(x, y, 0);
}

void SeriesIndex::Extend(std::span<const double> x, std::span<const double> y, size_t from) {
    const size_t n = std::min(x.size(), y.size());
    if (n < m_size) {
        Clear();
        from = 0;
    }
    from = std::min(from, m_size);
    m_size = n;
    if (n == 0) return;
    if (m_levels.empty()) m_levels.emplace_back();
    // Level 0 from the block that holds point `from`: that block's earlier points are read
    // again, fewer than a block's worth.
    std::vector<SeriesBounds>& leaves = m_levels[0];
    const size_t first = from / kLeafPoints;
    leaves.resize(first);
    for (size_t start = first * kLeafPoints; start < n; start += kLeafPoints) {
        leaves.push_back(
            BoundsOf(x.data() + start, y.data() + start, std::min(kLeafPoints, n - start)));
    }
    UpdateAbove(first);
}

void SeriesIndex::UpdateAbove(size_t first) {
    for (size_t level = 1; m_levels[level - 1].size() > 1 || level < m_levels.size(); ++level) {
        if (level == m_levels.size()) m_levels.emplace_back();
        const std::vector<SeriesBounds>& below = m_levels[level - 1];
        std::vector<SeriesBounds>& blocks = m_levels[level];
        first /= kFanOut;
        blocks.resize(first);
        for (size_t c = first * kFanOut; c < below.size(); c += kFanOut) {
            SeriesBounds b = below[c];
            const size_t end = std::min(below.size(), c + kFanOut);
            for (size_t k = c + 1; k < end; ++k) b.Merge(below[k]);
            blocks.push_back(b);
        }
    }
}

void SeriesIndex::Clear() {
    m_levels.clear();
    m_size = 0;
}

size_t SeriesIndex::MemoryBytes() const {
    size_t bytes = m_levels.capacity() * sizeof(std::vector<SeriesBounds>);
    for (const std::vector<SeriesBounds>& level : m_levels) {
        bytes += level.capacity() * sizeof(SeriesBounds);
    }
    return bytes;
}
