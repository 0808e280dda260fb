#pragma once
// The one conversion from a double to a pixel coordinate, used by every part of the graph box.

#include <cstdint>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The sum of RoundToPixel whose magnitude is 2^31 or more, or NaN: kept out of the usual pixel's
// path, which it would otherwise lengthen in every plotting loop.
[[gnu::cold, gnu::noinline]] constexpr int32_t SaturatedPixel(double sum) {
    // Truncation keeps every sum in (-2^31 - 1, 2^31) inside the range; NaN fails both tests.
    if (sum > -2147483649.0 && sum < 2147483648.0) return static_cast<int32_t>(sum);
    if (sum >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (sum <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return 0;  // NaN
}

// Rounds a pixel value the graph box's way: adds 0.5 and truncates toward zero, so 2.5 gives 3
// and -26.67 gives -26 (not -27). Values whose sum lies beyond the signed 32-bit range saturate
// to the nearest limit (+infinity gives 2147483647, -infinity -2147483648); NaN gives 0.
constexpr int32_t RoundToPixel(double value) {
    // Clang refuses arithmetic that gives NaN in a constant expression, so there NaN is answered
    // before the sum; at run time the test is not compiled in.
    if (std::is_constant_evaluated() && __builtin_isnan(value)) return 0;
    const double sum = value + 0.5;
#if defined(__SSE2__)
    if (!std::is_constant_evaluated()) {
        // The processor's truncation answers every sum it cannot represent, and NaN, with the
        // lowest value, so the usual pixel needs no test of its own: one comparison sends the
        // rest (and a sum that truncates to the lowest value itself) to SaturatedPixel.
        const int32_t truncated = _mm_cvttsd_si32(_mm_set_sd(sum));
        if (truncated != std::numeric_limits<int32_t>::min()) return truncated;
        return SaturatedPixel(sum);
    }
#endif
    // The usual pixel, in one test: |sum| < 2^31 (NaN fails it).
    if (__builtin_fabs(sum) < 2147483648.0) return static_cast<int32_t>(sum);
    return SaturatedPixel(sum);
}
