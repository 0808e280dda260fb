#pragma once
// The pixel rules of the drawing surface, on a plain 32-bit pixel buffer (no window system):
// which pixels a line, a rectangle and a single pixel set. Every rule clips analytically to the
// buffer, so the work is proportional to the pixels inside it, whatever the coordinates: any
// value of the signed 32-bit range is allowed, and no intermediate overflows.
//
// Pixel values are written as given; the caller converts its colours to the buffer's format.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/types.h"

// A buffer of width x height 32-bit pixels; row y starts at bits + y * stride (stride in pixels,
// at least width). An empty buffer (no bits, or width or height 0) takes nothing. Drawing sets
// only the pixels of its area: columns left..width - 1 of rows top..height - 1, all of it when
// left and top are 0; a clip of the buffer is the same memory with a smaller area (0 <= left <=
// width, 0 <= top <= height).
struct PixelBuffer {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;
    int left = 0;
    int top = 0;
};

// The buffer's area as a rectangle, right and bottom edges excluded.
constexpr RECT AreaOf(const PixelBuffer& buffer) {
    return RECT{buffer.left, buffer.top, buffer.width, buffer.height};
}

// The part of a line that falls inside a clip box of width x height pixels at (0, 0), as a walk
// of count pixels from (x, y). Each step moves one pixel along the major axis (majorStep, +1 or
// -1) and, on the minor axis, minorStep plus one more pixel whenever the remainder carries:
//   remainder += increment; if (remainder >= divisor) { remainder -= divisor; minor += 1; }
// WalkLine below is that walk, and every drawing of a line goes through it.
struct LineWalk {
    int count = 0;      // 0: no pixel of the line lies inside
    int64_t first = 0;  // the line's step at (x, y): 0 unless the clip box cut its start off
    int x = 0;
    int y = 0;
    bool xMajor = true;
    int majorStep = 1;
    int minorStep = 0;  // 0, or -1 / +1 for an exact diagonal or a falling minor coordinate
    int64_t remainder = 0;
    int64_t increment = 0;
    int64_t divisor = 1;
};

// The line from `from` to `to` by the line rule: one pixel per step along the major axis (x when
// |dx| >= |dy|, else y), starting at `from` and stopping before `to`. At step i the minor
// coordinate is the exact line's value, minor0 + dminor * i / n with n = |dmajor|, rounded to the
// nearest integer, an exact half going to the smaller integer. So (0,0)->(5,2) sets (0,0) (1,0)
// (2,1) (3,1) (4,2): at x = 1 the exact y is 0.4, at x = 2 it is 0.8. Returns the pixels of that
// line inside the clip box; a zero-length line has none.
// The clip box may be any rectangle (left and top included, right and bottom excluded, in
// order): the walk is then the part of the same line inside it.
KORRIN_GDI_EXPORT LineWalk ClipLine(POINT from, POINT to, const RECT& clip);
inline LineWalk ClipLine(POINT from, POINT to, int width, int height) {
    return ClipLine(from, to, RECT{0, 0, width, height});
}

// True when (x, y) lies in the clip box of width x height pixels at (0, 0).
constexpr bool InsideClipBox(int x, int y, int width, int height) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height);
}

// True when (x, y) lies in the clip box (left and top included, right and bottom excluded, in
// order). Unsigned differences, so no value of the 32-bit range overflows.
constexpr bool InsideClip(int x, int y, const RECT& clip) {
    return static_cast<unsigned>(x) - static_cast<unsigned>(clip.left) <
               static_cast<unsigned>(clip.right) - static_cast<unsigned>(clip.left) &&
           static_cast<unsigned>(y) - static_cast<unsigned>(clip.top) <
               static_cast<unsigned>(clip.bottom) - static_cast<unsigned>(clip.top);
}

// The axes of the line from `from` to `to` by the line rule: the major axis is x when
// |dx| >= |dy|, else y; dMajor and dMinor are the line's extent along the two axes, and
// n = |dMajor| is its count of pixels. (2,5)->(0,1) is y major with dMajor -4, dMinor -2, n 4.
struct LineAxes {
    bool xMajor;
    int64_t dMajor;
    int64_t dMinor;
    int64_t n;
};
constexpr LineAxes AxesOf(POINT from, POINT to) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t dMajor = xMajor ? dx : dy;
    return LineAxes{xMajor, dMajor, xMajor ? dy : dx, dMajor < 0 ? -dMajor : dMajor};
}

// ClipLine's answer for a line whose ends both lie inside the clip box: nothing to clip and
// everything fits in 64 bits, so it is worked out here, inline. Step i has the numerator
// 2 * dminor * i + n - 1 over the divisor 2n (ClipLine's rounding), so step 0 has minor offset 0
// and remainder n - 1, and each step adds 2 * dminor = minorStep * 2n + increment. For
// (0,0)->(5,2): n = 5, minorStep 0, remainder 4, increment 4, divisor 10; the remainder after
// each pixel is 8, 12 (carries: 2), 6, 10 (carries: 0), so y moves on after the second and the
// fourth pixel: (0,0) (1,0) (2,1) (3,1) (4,2).
[[gnu::always_inline]] inline LineWalk InsideLineWalk(POINT from, POINT to) {
    const LineAxes axes = AxesOf(from, to);
    const int64_t n = axes.n;
    const int64_t a = axes.dMinor == n ? 1 : (axes.dMinor < 0 ? -1 : 0);
    return LineWalk{.count = static_cast<int>(n),
                    .x = from.x,
                    .y = from.y,
                    .xMajor = axes.xMajor,
                    .majorStep = axes.dMajor < 0 ? -1 : 1,
                    .minorStep = static_cast<int>(a),
                    .remainder = n - 1,
                    .increment = 2 * axes.dMinor - a * 2 * n,
                    .divisor = 2 * n};
}

// The walk of a line, the one loop every drawing of a line runs: for each pixel of the walk, in
// drawing order, calls step(carry) while the walk stands on that pixel. The step uses the pixel
// and moves on to the next: majorStep along the major axis, minorStep along the minor axis, and
// one more along the minor axis when carry is all ones. carry is 0 or ~0 (0 or -1), so the
// step can mask an offset with it instead of branching: the carry pattern of a sloped line is
// too irregular to predict.
//
// WalkLine, InsideLineWalk, RasterWalk and RasterWalk's pixel step are always inlined: they are
// the inner loop of every line, and RasterLine, inlined into the seam's front, then weighs with
// the compiler no more than the loop it is. Left as calls, or with the step's state in memory,
// it weighed a third more, and the inlining that took from elsewhere (the graph box's own calls)
// made the null surface's scene slower.
template <class Step>
[[gnu::always_inline]] inline void WalkLine(const LineWalk& walk, Step&& step) {
    int64_t remainder = walk.remainder;
    for (int k = 0; k < walk.count; ++k) {
        remainder += walk.increment;
        const int64_t carry = -static_cast<int64_t>(remainder >= walk.divisor);
        remainder -= walk.divisor & carry;
        step(carry);
    }
}

// Calls f(x, y) for every pixel of the walk, in drawing order.
template <class F>
void ForEachLinePixel(const LineWalk& walk, F&& f) {
    int x = walk.x;
    int y = walk.y;
    int& major = walk.xMajor ? x : y;
    int& minor = walk.xMajor ? y : x;
    WalkLine(walk, [&](int64_t carry) {
        f(x, y);
        major += walk.majorStep;
        minor += walk.minorStep - static_cast<int>(carry);
    });
}

// Sets the pixels of a walk inside the buffer to value. It steps by offsets from the buffer's
// start, not by a pointer: after the last pixel of a clipped line the walk may stand outside
// the buffer.
[[gnu::always_inline]] inline void RasterWalk(const PixelBuffer& buffer, const LineWalk& walk,
                                              uint32_t value) {
    const ptrdiff_t majorUnit = walk.xMajor ? 1 : buffer.stride;
    const ptrdiff_t minorUnit = walk.xMajor ? buffer.stride : 1;
    const ptrdiff_t step = walk.majorStep * majorUnit + walk.minorStep * minorUnit;
    ptrdiff_t offset = walk.y * buffer.stride + walk.x;
    const auto setAndStep = [&](int64_t carry) __attribute__((always_inline)) {
        buffer.bits[offset] = value;
        offset += step + (minorUnit & carry);
    };
    WalkLine(walk, setAndStep);
}

// Sets the pixels of the line from `from` to `to` (end pixel excluded) to value, through
// ClipLine: any coordinates.
KORRIN_GDI_EXPORT void RasterLineClipped(const PixelBuffer& buffer, POINT from, POINT to,
                                         uint32_t value);

// Sets the pixels of the line from `from` to `to` (end pixel excluded) to value. The common
// short line with both ends inside the buffer is walked here, inline (InsideLineWalk);
// everything else goes through RasterLineClipped.
inline void RasterLine(const PixelBuffer& buffer, POINT from, POINT to, uint32_t value) {
    if (buffer.bits == nullptr) return;
    const RECT area = AreaOf(buffer);
    if (InsideClip(from.x, from.y, area) && InsideClip(to.x, to.y, area)) {
        RasterWalk(buffer, InsideLineWalk(from, to), value);
    } else {
        RasterLineClipped(buffer, from, to, value);
    }
}

// The pixels a rectangle sets, as its outline (pen) and its inside (brush), each a set of up to
// four boxes of pixels (columns left..right-1, rows top..bottom-1 of each box), clipped to the
// clip box. Corners come in any order. The rule: with w and h the width and height of the sorted
// rectangle, w or h 0 sets nothing, a 1 x 1 rectangle sets nothing, w 1 (or h 1) sets that single
// column (row); otherwise the outline is the border ring of columns left..right-1 and rows
// top..bottom-1 and the inside is what it encloses. Rectangle(2,2,6,5) sets the ring
// (2..5, 2), (2, 3), (5, 3), (2..5, 4); its inside is (3..4, 3).
struct RectangleBoxes {
    int outlineCount = 0;
    RECT outline[4];
    bool hasInside = false;
    RECT inside;
    // Every pixel the rectangle sets, outline and inside together, as one box (clipped).
    bool hasExtent = false;
    RECT extent;
};
KORRIN_GDI_EXPORT RectangleBoxes ClipRectangle(const RECT& rect, const RECT& clip);
inline RectangleBoxes ClipRectangle(const RECT& rect, int width, int height) {
    return ClipRectangle(rect, RECT{0, 0, width, height});
}

// Sets the pixel (x, y) to value; outside the buffer it does nothing.
inline void RasterPixel(const PixelBuffer& buffer, int x, int y, uint32_t value) {
    if (InsideClip(x, y, AreaOf(buffer))) {
        buffer.bits[y * buffer.stride + x] = value;
    }
}

// True when the square of (2 * halfSize + 1)^2 pixels centred on (x, y) lies wholly inside the
// clip box (left and top edges included, right and bottom excluded); never for a negative
// half-size. Then every edge, x - halfSize to y + halfSize, fits an int. So (1, 1) of half-size 1
// lies inside (0, 0, 3, 3); (0, 1) does not.
constexpr bool SquareInside(int x, int y, int halfSize, const RECT& clip) {
    const int64_t h = halfSize;
    return h >= 0 && int64_t{x} - h >= clip.left && int64_t{x} + h < clip.right &&
           int64_t{y} - h >= clip.top && int64_t{y} + h < clip.bottom;
}

// The pixels of the square of (2 * halfSize + 1)^2 pixels centred on (x, y) that lie in the clip
// box (left and top edges included, right and bottom excluded), as a block with all four edges
// included. False when none does, also for a negative half-size. The square at (5, 5) of
// half-size 1 in the clip box (0, 0, 6, 6) gives (4, 4, 5, 5); any half-size and centre are
// allowed, since the edges are worked out in 64 bits.
constexpr bool ClipSquare(int x, int y, int halfSize, const RECT& clip, RECT& block) {
    const int64_t h = halfSize;
    const int64_t left = std::max(int64_t{x} - h, int64_t{clip.left});
    const int64_t right = std::min(int64_t{x} + h, int64_t{clip.right} - 1);
    const int64_t top = std::max(int64_t{y} - h, int64_t{clip.top});
    const int64_t bottom = std::min(int64_t{y} + h, int64_t{clip.bottom} - 1);
    if (right < left || bottom < top) return false;
    // Past the test every edge lies inside the clip box, so it fits a LONG.
    block = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                 static_cast<LONG>(bottom)};
    return true;
}

// Fills a box (columns left..right-1, rows top..bottom-1, already inside the buffer's area).
KORRIN_GDI_EXPORT void FillBox(const PixelBuffer& buffer, const RECT& box, uint32_t value);

// The opaque 0xAARRGGBB pixel of a colour 0x00BBGGRR: 0x0000FF (red) gives 0xFFFF0000.
constexpr uint32_t ArgbFromColor(COLORREF color) {
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
