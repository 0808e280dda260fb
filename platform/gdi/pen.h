#pragma once
// CPen and CBrush: the framework's pen and brush objects. Like CFont, each holds at most one
// description; a surface copies it when the object is selected (gdi.h) and draws by the copy.
//
// A pen draws lines and the outlines of rectangles:
//   PS_SOLID        every pixel of the line;
//   PS_DASH         dashes of 18 pixels and gaps of 6, counted in steps along the line's major
//   PS_DOT          axis from its first pixel: 3 and 3;
//   PS_DASHDOT      9, 6, 3, 6;
//   PS_DASHDOTDOT   9, 3, 3, 3, 3, 3 (on, off, on, off, ...);
//   PS_NULL         nothing;
//   PS_INSIDEFRAME  as PS_SOLID, but a rectangle's outline lies inside the rectangle.
// Width 0 or 1 (and any width below 0) is one pixel. A wider pen draws every style as solid,
// with round ends, so consecutive lines meet in round joins: raster_pen.h has its pixels.
// The gaps of a one-pixel styled pen are set to the background colour when the background mode
// is OPAQUE and left as they are when it is TRANSPARENT.
//
// A brush fills the inside of rectangles: BS_SOLID with its colour, or BS_NULL, which leaves the
// inside as it is.

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/types.h"

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;

// The background modes: whether a styled pen's gaps and a text's cell are filled with the
// background colour.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// The surfaces' stock objects (GetStockPen, GetStockBrush).
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// The description of a pen. The colour is 0x00BBGGRR; its top byte is not kept.
struct LogicalPen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0x000000;

    friend bool operator==(const LogicalPen&, const LogicalPen&) = default;
};

// The description of a brush; the colour counts only for BS_SOLID.
struct LogicalBrush {
    UINT style = BS_SOLID;
    COLORREF color = 0xFFFFFF;

    friend bool operator==(const LogicalBrush&, const LogicalBrush&) = default;
};

// True for the styles above (PS_SOLID to PS_INSIDEFRAME).
constexpr bool IsPenStyle(int style) { return style >= PS_SOLID && style <= PS_INSIDEFRAME; }

class KORRIN_GDI_EXPORT CPen {
public:
    CPen() = default;
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;

    // Creates the pen, replacing one the object holds. An unknown style is refused: the result
    // is FALSE and the object holds no pen.
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LogicalPen& pen);
    // Releases the pen. Returns FALSE, and does nothing, when the object holds none.
    BOOL DeleteObject();

    bool HasPen() const { return m_hasPen; }
    // The description of the held pen; meaningful only while HasPen().
    const LogicalPen& GetLogicalPen() const { return m_pen; }

private:
    LogicalPen m_pen;
    bool m_hasPen = false;
};

class KORRIN_GDI_EXPORT CBrush {
public:
    CBrush() = default;
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;

    // Creates a solid brush of the colour, replacing one the object holds.
    BOOL CreateSolidBrush(COLORREF color);
    // Creates the brush described; an unknown style is refused (FALSE, no brush).
    BOOL CreateBrushIndirect(const LogicalBrush& brush);
    // Releases the brush. Returns FALSE, and does nothing, when the object holds none.
    BOOL DeleteObject();

    bool HasBrush() const { return m_hasBrush; }
    // The description of the held brush; meaningful only while HasBrush().
    const LogicalBrush& GetLogicalBrush() const { return m_brush; }

private:
    LogicalBrush m_brush;
    bool m_hasBrush = false;
};

// The stock objects, which live for the whole run: BLACK_PEN (a fresh surface's pen), WHITE_PEN
// and NULL_PEN; WHITE_BRUSH (a fresh surface's brush), BLACK_BRUSH and NULL_BRUSH. Any other
// index gives nullptr.
KORRIN_GDI_EXPORT const CPen* GetStockPen(int index);
KORRIN_GDI_EXPORT const CBrush* GetStockBrush(int index);
