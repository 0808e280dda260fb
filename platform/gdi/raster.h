#pragma once
// The pixel rules of the drawing surface, on a plain 32-bit pixel buffer (no window system):
// which pixels a line, a rectangle and a single pixel set. Every rule clips analytically to the
// buffer, so the work is proportional to the pixels inside it, whatever the coordinates: any
// value of the signed 32-bit range is allowed, and no intermediate overflows.
//
// Pixel values are written as given; the caller converts its colours to the buffer's format.

#include <cstddef>
#include <cstdint>

#include "platform/gdi/types.h"

// A buffer of width x height 32-bit pixels; row y starts at bits + y * stride (stride in pixels,
// at least width). An empty buffer (no bits, or width or height 0) takes nothing.
struct PixelBuffer {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;
};

// The part of a line that falls inside a clip box of width x height pixels at (0, 0), as a walk
// of count pixels from (x, y). Each step moves one pixel along the major axis (majorStep, +1 or
// -1) and, on the minor axis, minorStep plus one more pixel whenever the remainder carries:
//   remainder += increment; if (remainder >= divisor) { remainder -= divisor; minor += 1; }
// ForEachLinePixel below does exactly that; the buffer writer does it with offsets.
struct LineWalk {
    int count = 0;  // 0: no pixel of the line lies inside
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
LineWalk ClipLine(POINT from, POINT to, int width, int height);

// Calls f(x, y) for every pixel of the walk, in drawing order.
template <class F>
void ForEachLinePixel(const LineWalk& walk, F&& f) {
    int major = walk.xMajor ? walk.x : walk.y;
    int minor = walk.xMajor ? walk.y : walk.x;
    int64_t remainder = walk.remainder;
    for (int k = 0; k < walk.count; ++k) {
        if (walk.xMajor) {
            f(major, minor);
        } else {
            f(minor, major);
        }
        major += walk.majorStep;
        minor += walk.minorStep;
        remainder += walk.increment;
        if (remainder >= walk.divisor) {
            remainder -= walk.divisor;
            minor += 1;
        }
    }
}

// Sets the pixels of the line from `from` to `to` (end pixel excluded) to value, through
// ClipLine: any coordinates.
void RasterLineClipped(const PixelBuffer& buffer, POINT from, POINT to, uint32_t value);

// Sets the pixels of the line from `from` to `to` (end pixel excluded) to value. The common
// short line with both ends inside the buffer is drawn here, inline, with the walk ClipLine
// would give it (remainder n - 1, increment 2 * dminor - a * 2n, divisor 2n); everything else
// goes through RasterLineClipped.
inline void RasterLine(const PixelBuffer& buffer, POINT from, POINT to, uint32_t value) {
    if (buffer.bits == nullptr) return;
    const auto inside = [&](POINT p) {
        return static_cast<unsigned>(p.x) < static_cast<unsigned>(buffer.width) &&
               static_cast<unsigned>(p.y) < static_cast<unsigned>(buffer.height);
    };
    if (!inside(from) || !inside(to)) {
        RasterLineClipped(buffer, from, to, value);
        return;
    }
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t dMajor = xMajor ? dx : dy;
    const int64_t dMinor = xMajor ? dy : dx;
    const int64_t n = dMajor < 0 ? -dMajor : dMajor;
    const int64_t a = dMinor == n ? 1 : (dMinor < 0 ? -1 : 0);
    const ptrdiff_t majorUnit = xMajor ? 1 : buffer.stride;
    const ptrdiff_t minorUnit = xMajor ? buffer.stride : 1;
    const ptrdiff_t step = (dMajor < 0 ? -majorUnit : majorUnit) + a * minorUnit;
    const int64_t increment = 2 * dMinor - a * 2 * n;
    const int64_t divisor = 2 * n;
    uint32_t* pixel = buffer.bits + from.y * buffer.stride + from.x;
    int64_t remainder = n - 1;
    for (int64_t k = 0; k < n; ++k) {
        *pixel = value;
        remainder += increment;
        const int64_t carry = -static_cast<int64_t>(remainder >= divisor);  // 0 or all ones
        remainder -= divisor & carry;
        pixel += step + (minorUnit & carry);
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
RectangleBoxes ClipRectangle(const RECT& rect, int width, int height);

// Sets the pixel (x, y) to value; outside the buffer it does nothing.
inline void RasterPixel(const PixelBuffer& buffer, int x, int y, uint32_t value) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(buffer.width) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(buffer.height)) {
        buffer.bits[y * buffer.stride + x] = value;
    }
}

// Fills a box (columns left..right-1, rows top..bottom-1, already inside the buffer).
void FillBox(const PixelBuffer& buffer, const RECT& box, uint32_t value);

// The opaque 0xAARRGGBB pixel of a colour 0x00BBGGRR: 0x0000FF (red) gives 0xFFFF0000.
constexpr uint32_t ArgbFromColor(COLORREF color) {
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
