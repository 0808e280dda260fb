#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Exact arithmetic for the clipping of lines: the products of a 32-bit coordinate with a line
// length need up to 66 bits.
__extension__ using Int128 = __int128;

Int128 FloorDiv(Int128 a, Int128 b) {  // b != 0
    Int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

Int128 CeilDiv(Int128 a, Int128 b) { return -FloorDiv(-a, b); }

// The steps i of [lo, hi) for which the minor offset q(i) = floor((2 * dm * i + n - 1) / (2n))
// keeps minor0 + q(i) inside [0, limit). q(i) is the exact minor offset dm * i / n rounded to the
// nearest integer with halves going down: for a value v = p / n, floor(v + 1/2 - 1/(2n)) is the
// largest integer below v + 1/2. q grows with i when dm > 0 and falls when dm < 0.
void ClipMinor(int64_t minor0, int64_t dm, int64_t n, int64_t limit, int64_t& lo, int64_t& hi) {
    const Int128 d = Int128{2} * n;
    const Int128 slope = Int128{2} * dm;
    // minor0 + q(i) >= 0  <=>  2 dm i >= -minor0 * d - n + 1 =: k0
    // minor0 + q(i) < limit  <=>  2 dm i < (limit - minor0) * d - n + 1 =: k1
    const Int128 k0 = -Int128{minor0} * d - n + 1;
    const Int128 k1 = Int128{limit - minor0} * d - n + 1;
    Int128 first = 0;
    Int128 end = 0;
    if (dm > 0) {
        first = CeilDiv(k0, slope);
        end = CeilDiv(k1, slope);
    } else if (dm < 0) {
        // Dividing by the negative slope turns both inequalities round.
        first = FloorDiv(k1, slope) + 1;
        end = FloorDiv(k0, slope) + 1;
    } else {
        // q(i) = 0 for every step: the whole line or nothing.
        if (minor0 < 0 || minor0 >= limit) hi = lo;
        return;
    }
    const Int128 newLo = std::max<Int128>(lo, first);
    const Int128 newHi = std::min<Int128>(hi, end);
    if (newLo >= newHi) {
        hi = lo;
        return;
    }
    lo = static_cast<int64_t>(newLo);  // both inside the old range now
    hi = static_cast<int64_t>(newHi);
}

}  // namespace

LineWalk ClipLine(POINT from, POINT to, const RECT& clip) {
    LineWalk walk;
    const LineAxes axes = AxesOf(from, to);
    const bool xMajor = axes.xMajor;
    const int64_t dMajor = axes.dMajor;
    const int64_t dMinor = axes.dMinor;
    const int64_t n = axes.n;
    if (n == 0 || clip.right <= clip.left || clip.bottom <= clip.top) return walk;
    if (InsideClip(from.x, from.y, clip) && InsideClip(to.x, to.y, clip)) {
        return InsideLineWalk(from, to);
    }
    // Worked out relative to the clip box's corner, which puts it at (0, 0): 64 bits hold every
    // difference of 32-bit values.
    const int64_t majorLo = xMajor ? clip.left : clip.top;
    const int64_t minorLo = xMajor ? clip.top : clip.left;
    const int64_t major0 = int64_t{xMajor ? from.x : from.y} - majorLo;
    const int64_t minor0 = int64_t{xMajor ? from.y : from.x} - minorLo;
    const int64_t majorLimit =
        xMajor ? int64_t{clip.right} - clip.left : int64_t{clip.bottom} - clip.top;
    const int64_t minorLimit =
        xMajor ? int64_t{clip.bottom} - clip.top : int64_t{clip.right} - clip.left;
    const int64_t majorStep = dMajor < 0 ? -1 : 1;

    // Steps whose major coordinate major0 + majorStep * i lies in [0, majorLimit).
    int64_t lo = 0;
    int64_t hi = n;
    if (majorStep > 0) {
        lo = std::max<int64_t>(lo, -major0);
        hi = std::min<int64_t>(hi, majorLimit - major0);
    } else {
        lo = std::max<int64_t>(lo, major0 - majorLimit + 1);
        hi = std::min<int64_t>(hi, major0 + 1);
    }
    if (lo >= hi) return walk;
    ClipMinor(minor0, dMinor, n, minorLimit, lo, hi);
    if (lo >= hi) return walk;

    // The first visible step: numerator 2 dm lo + n - 1 = q * d + remainder.
    const Int128 d = Int128{2} * n;
    const Int128 numerator = Int128{2} * dMinor * lo + n - 1;
    const Int128 q = FloorDiv(numerator, d);
    // Each step adds 2 dm = a * d + b to the numerator, with a in {-1, 0, 1} since |dm| <= n.
    const Int128 twiceMinor = Int128{2} * dMinor;
    const Int128 a = FloorDiv(twiceMinor, d);

    walk.count = static_cast<int>(hi - lo);
    walk.first = lo;
    walk.xMajor = xMajor;
    walk.majorStep = static_cast<int>(majorStep);
    walk.minorStep = static_cast<int>(a);
    walk.remainder = static_cast<int64_t>(numerator - q * d);
    walk.increment = static_cast<int64_t>(twiceMinor - a * d);
    walk.divisor = static_cast<int64_t>(d);
    const int major = static_cast<int>(majorLo + major0 + majorStep * lo);
    const int minor = static_cast<int>(minorLo + minor0 + static_cast<int64_t>(q));
    walk.x = xMajor ? major : minor;
    walk.y = xMajor ? minor : major;
    return walk;
}

void RasterLineClipped(const PixelBuffer& buffer, POINT from, POINT to, uint32_t value) {
    if (buffer.bits == nullptr) return;
    RasterWalk(buffer, ClipLine(from, to, AreaOf(buffer)), value);
}

RectangleBoxes ClipRectangle(const RECT& rect, const RECT& clip) {
    RectangleBoxes boxes;
    const int64_t l = std::min(rect.left, rect.right);
    const int64_t r = std::max(rect.left, rect.right);
    const int64_t t = std::min(rect.top, rect.bottom);
    const int64_t b = std::max(rect.top, rect.bottom);
    const int64_t w = r - l;
    const int64_t h = b - t;
    if (w == 0 || h == 0 || (w == 1 && h == 1)) return boxes;

    auto add = [&](int64_t bl, int64_t bt, int64_t br, int64_t bb, RECT& out) {
        bl = std::max<int64_t>(bl, clip.left);
        bt = std::max<int64_t>(bt, clip.top);
        br = std::min<int64_t>(br, clip.right);
        bb = std::min<int64_t>(bb, clip.bottom);
        if (bl >= br || bt >= bb) return false;
        out = RECT{static_cast<LONG>(bl), static_cast<LONG>(bt), static_cast<LONG>(br),
                   static_cast<LONG>(bb)};
        return true;
    };
    auto addOutline = [&](int64_t bl, int64_t bt, int64_t br, int64_t bb) {
        if (add(bl, bt, br, bb, boxes.outline[boxes.outlineCount])) ++boxes.outlineCount;
    };
    boxes.hasExtent = add(l, t, r, b, boxes.extent);
    if (!boxes.hasExtent) return boxes;
    if (w == 1 || h == 1) {  // a single column or row: all outline
        addOutline(l, t, r, b);
        return boxes;
    }
    addOutline(l, t, r, t + 1);          // top row
    addOutline(l, b - 1, r, b);          // bottom row
    addOutline(l, t + 1, l + 1, b - 1);  // left column between them
    addOutline(r - 1, t + 1, r, b - 1);  // right column
    boxes.hasInside = add(l + 1, t + 1, r - 1, b - 1, boxes.inside);
    return boxes;
}

namespace {

#if defined(__SSE2__)
// Boxes larger than the caches are written with streaming stores, which skip reading each line
// of memory before it is overwritten, which is what makes the fill of a large frame fast.
constexpr int64_t kStreamingPixels = int64_t{1} << 21;  // 8 MiB

void StreamRow(uint32_t* from, uint32_t* to, uint32_t value) {
    while (from < to && (reinterpret_cast<uintptr_t>(from) & 15) != 0) *from++ = value;
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; to - from >= 4; from += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(from), four);
    while (from < to) *from++ = value;
}
#endif

// Sets the pixels from `from` up to `to` to value, four at a time where SSE2 is there: the
// compiler's own loop for std::fill stores one at a time at -O2, the build users make.
void FillRow(uint32_t* from, uint32_t* to, uint32_t value) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; to - from >= 4; from += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(from), four);
#endif
    for (; from < to; ++from) *from = value;
}

}  // namespace

void FillBox(const PixelBuffer& buffer, const RECT& box, uint32_t value) {
    uint32_t* row = buffer.bits + box.top * buffer.stride;
#if defined(__SSE2__)
    if (int64_t{box.right - box.left} * (box.bottom - box.top) >= kStreamingPixels) {
        for (int y = box.top; y < box.bottom; ++y, row += buffer.stride) {
            StreamRow(row + box.left, row + box.right, value);
        }
        _mm_sfence();  // the streamed stores are done before any later store or read
        return;
    }
#endif
    for (int y = box.top; y < box.bottom; ++y, row += buffer.stride) {
        FillRow(row + box.left, row + box.right, value);
    }
}
