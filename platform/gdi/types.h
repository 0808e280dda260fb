#pragma once
// The few platform types the graph box and the bench share: integer flags, pixel points and
// rectangles, and colours. Pixel coordinates are signed 32-bit client pixels, y growing downward.

#include <cstdint>

using BOOL = int32_t;  // 0 is false, any other value true.
using BYTE = uint8_t;
using UINT = uint32_t;
using LONG = int32_t;
using WCHAR = char16_t;  // a UTF-16 code unit of a wide-character text

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A pixel point. Default construction leaves both fields without a value, like the platform's.
struct POINT {
    LONG x;
    LONG y;
};

// A pixel rectangle, corner by corner: left, top, right, bottom. Nothing orders the corners;
// whoever draws one says which edges are inclusive.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// A size in pixels: width and height.
struct SIZE {
    LONG cx;
    LONG cy;
};

constexpr bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
constexpr bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A colour as 0x00BBGGRR: red in the low byte, so 0x0000FF is pure red.
using COLORREF = uint32_t;

// What the colour calls answer when they cannot (a null surface handle).
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFFu); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFFu); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFFu); }
