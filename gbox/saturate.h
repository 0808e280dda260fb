#pragma once
// Pixel offsets with saturation: the graph box moves converted pixels by a few pixels (frame
// border, label placement), and a pixel at the 32-bit limit must not overflow.

#include <cstdint>
#include <limits>

constexpr int32_t SaturateToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// v + delta, kept inside the 32-bit range.
constexpr int32_t OffsetPixel(int32_t v, int64_t delta) {
    return SaturateToInt32(int64_t{v} + delta);
}
