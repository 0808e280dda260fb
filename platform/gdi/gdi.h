#pragma once
// The drawing seam: the five drawing operations the graph box uses, as free functions on a
// surface handle, and the surface's state: the selected pen, brush and font, the text colour,
// the background colour and the background mode. Each function normalises its call once (keeps
// the current position, ignores impossible input) and forwards it to the surface's hooks
// (surface.h). A fresh surface has the one-pixel black pen, the white brush, its default font,
// black text and an OPAQUE white background; the state calls return the state they replace.
//
// Coordinates are signed 32-bit surface pixels, x growing right and y growing down. Any value of
// that range is allowed; the surface clips. A null handle makes every call do nothing.
//
// The calls a plot makes per point (MoveToEx, LineTo, LineFromTo, SetPixel, SetPixelBlock,
// SetPixelSquare, GetClipBox) are inline: on a surface with a pixel target they compile, where
// they are called, to the pixel work alone, and only the branch to the hooks is a call
// (surface.cpp).

#include <string_view>

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/pixel_target.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/types.h"

class CBrush;
class CFont;
class CPen;

// Outline in the pen and inside filled with the brush. The corners are put in order first; a
// one-pixel outline covers columns left..right-1 and rows top..bottom-1, so the right and
// bottom edges are excluded; wider pens, PS_NULL and the null brush as raster_pen.h describes.
// Returns TRUE.
KORRIN_GDI_EXPORT BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

// Sets the current position to (x, y). When previous is not null it receives the old one.
inline BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);

// Draws a line in the pen from the current position to (x, y), end pixel excluded (a pen wider
// than one pixel draws both ends, round), and makes (x, y) the current position. Returns TRUE.
inline BOOL LineTo(HDC hdc, int x, int y);

// MoveToEx(hdc, from.x, from.y, nullptr) followed by LineTo(hdc, to.x, to.y), in one call: the
// same pixels, the same calls to a surface without a pixel target (a move, then a line), and the
// current position ends at `to`. For a caller that keeps its own pen and lends it to the surface
// for each line (the graph box). Returns TRUE.
inline BOOL LineFromTo(HDC hdc, POINT from, POINT to);

// Sets the pixel to the colour; outside the surface it does nothing. Returns the colour.
inline COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// Sets the pixels of a block, columns left to right and rows top to bottom (all four included),
// column by column from the left, each column from the top, to the colour: exactly what as many
// SetPixel calls in that order would do, and what a surface without pixels of its own (a
// recording) receives. Nothing when right < left or bottom < top. Surfaces with their pixels in
// memory fill the visible part in one go, which is what makes square markers cheap.
inline void SetPixelBlock(HDC hdc, int left, int top, int right, int bottom, COLORREF color);

// Sets the pixels of the square of (2 * halfSize + 1)^2 pixels centred on (x, y) that lie inside
// the visible area (GetClipBox) to the colour: SetPixelBlock of that visible part, which is what a
// surface without pixels of its own receives. Nothing when halfSize is negative or no pixel of
// the square is visible. Any centre and half-size are allowed; the cost is bounded by the visible
// area. This is the graph box's marker.
inline void SetPixelSquare(HDC hdc, int x, int y, int halfSize, COLORREF color);

// Writes count characters of text in the selected font and the text colour, on a cell of the
// background colour when the background mode is OPAQUE, with the top-left of the text at (x, y). A
// count of 0 or less, or a null text, draws nothing (the call still reaches the surface as an empty
// text) and returns FALSE.
KORRIN_GDI_EXPORT BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count);

// TextOutA for a wide-character text: count UTF-16 code units (a character beyond U+FFFF is
// two, a surrogate pair), any Unicode text the font has.
KORRIN_GDI_EXPORT BOOL TextOutW(HDC hdc, int x, int y, const WCHAR* text, int count);

// Writes the size of the cell the text would fill, in the selected font, into size: the sum of
// the characters' advances by the font's cell height (unturned; a text at escapement 900 fills
// the same cell turned). TRUE; FALSE for a null handle or size. A count of 0 gives width 0 and
// the cell height. A surface without glyphs of its own (a recording, a buffer surface) answers
// an estimate: half the cell height per character.
KORRIN_GDI_EXPORT BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size);
KORRIN_GDI_EXPORT BOOL GetTextExtentPoint32W(HDC hdc, const WCHAR* text, int count, SIZE* size);
// The same cell returned: {0, 0} where the calls above answer FALSE.
inline SIZE TextExtentOf(HDC hdc, std::string_view text) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(hdc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}
inline SIZE TextExtentOf(HDC hdc, std::u16string_view text) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(hdc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

// Writes the surface's visible area, the pixels a drawing call can change (within the clip), and
// returns TRUE.
// Drawing outside it is allowed and does nothing, so callers may leave out calls that lie wholly
// outside. A surface without bounds (a recording) reports the whole 32-bit range.
inline BOOL GetClipBox(HDC hdc, RECT* box);

// Selects the font object into the surface for later texts and returns the one selected before
// (the surface's own default font at first). An object that holds no font is refused: nothing
// changes and the result is nullptr. The surface keeps a copy of the description, so a caller
// that breaks the rule of never releasing a selected font gets the old glyphs, not a crash.
KORRIN_GDI_EXPORT const CFont* SelectFont(HDC hdc, const CFont* font);

// Selects the pen (brush) object for later lines and outlines (insides) and returns the one
// selected before (the stock BLACK_PEN, WHITE_BRUSH at first). An object that holds no pen
// (brush) is refused: nothing changes and the result is nullptr. The surface keeps a copy of
// the description, as for fonts.
KORRIN_GDI_EXPORT const CPen* SelectPen(HDC hdc, const CPen* pen);
KORRIN_GDI_EXPORT const CBrush* SelectBrush(HDC hdc, const CBrush* brush);

// Sets the colour of later texts; returns the previous one (CLR_INVALID for a null handle).
KORRIN_GDI_EXPORT COLORREF SetTextColor(HDC hdc, COLORREF color);
// Sets the background colour: of text cells, and of a styled pen's gaps, when the background
// mode is OPAQUE. Returns the previous one (CLR_INVALID for a null handle).
KORRIN_GDI_EXPORT COLORREF SetBkColor(HDC hdc, COLORREF color);
// Sets the background mode, OPAQUE or TRANSPARENT (pen.h), and returns the previous one. Any
// other mode is refused: nothing changes and the result is 0.
KORRIN_GDI_EXPORT int SetBkMode(HDC hdc, int mode);
KORRIN_GDI_EXPORT COLORREF GetTextColor(HDC hdc);
// (the getters answer CLR_INVALID, 0 for a null handle)
KORRIN_GDI_EXPORT COLORREF GetBkColor(HDC hdc);
KORRIN_GDI_EXPORT int GetBkMode(HDC hdc);

// What IntersectClipRect answers: the clip holds no pixel, or a rectangle of them; ERROR for a
// null handle.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// Limits all later drawing (lines, rectangles, pixels, markers and texts) to the part of the
// current clip inside the rectangle: columns left..right-1 of rows top..bottom-1. A fresh
// surface is limited by its bounds alone; the pixels a call sets inside the clip are exactly
// those it sets there without one. A rectangle with right <= left or bottom <= top leaves no
// pixel to draw.
KORRIN_GDI_EXPORT int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// Keeps the surface's state (current position, pen, brush, font, colours, background mode and
// clip) and returns its level, 1 for the first; RestoreDC puts the state of a level back and
// forgets that level and the ones after it: level -1 is the last kept, -2 the one before, 1 the
// first. FALSE, and nothing changes, for a level that was not kept. The objects of a kept state
// must still exist while it is put back and selected.
KORRIN_GDI_EXPORT int SaveDC(HDC hdc);
KORRIN_GDI_EXPORT BOOL RestoreDC(HDC hdc, int level);

// The front's side of a surface: the current position and the pixel target, read here, inline,
// and the hooks, called out of line (surface.cpp) so that they add nothing to the inlined code.
struct KORRIN_GDI_EXPORT SurfaceFront {
    static POINT& Position(HDC hdc) { return hdc->m_position; }
    static PixelTarget* Pixels(HDC hdc) { return hdc->m_pixels; }

    static RECT ClipBoxHook(HDC hdc);
    static void MoveToHook(HDC hdc);
    static void LineToHook(HDC hdc, POINT to);
    static void LineFromToHook(HDC hdc, POINT from, POINT to);
    static void SetPixelHook(HDC hdc, int x, int y, COLORREF color);
    static void SetPixelBlockHook(HDC hdc, const RECT& block, COLORREF color);
    static void SetPixelSquareHook(HDC hdc, int x, int y, int halfSize, COLORREF color);
};

inline BOOL GetClipBox(HDC hdc, RECT* box) {
    if (hdc == nullptr || box == nullptr) return FALSE;
    const PixelTarget* pixels = SurfaceFront::Pixels(hdc);
    *box = pixels != nullptr ? pixels->ClipBox() : SurfaceFront::ClipBoxHook(hdc);
    return TRUE;
}

inline BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    if (hdc == nullptr) return FALSE;
    POINT& position = SurfaceFront::Position(hdc);
    if (previous != nullptr) *previous = position;
    position = POINT{x, y};
    if (SurfaceFront::Pixels(hdc) == nullptr) SurfaceFront::MoveToHook(hdc);
    return TRUE;
}

inline BOOL LineTo(HDC hdc, int x, int y) {
    if (hdc == nullptr) return FALSE;
    const POINT to{x, y};
    POINT& position = SurfaceFront::Position(hdc);
    if (PixelTarget* pixels = SurfaceFront::Pixels(hdc)) {
        pixels->Line(position, to);
    } else {
        SurfaceFront::LineToHook(hdc, to);
    }
    position = to;
    return TRUE;
}

inline BOOL LineFromTo(HDC hdc, POINT from, POINT to) {
    if (hdc == nullptr) return FALSE;
    if (PixelTarget* pixels = SurfaceFront::Pixels(hdc)) {
        pixels->Line(from, to);
        SurfaceFront::Position(hdc) = to;
    } else {
        SurfaceFront::LineFromToHook(hdc, from, to);
    }
    return TRUE;
}

inline COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    if (hdc == nullptr) return color;
    if (PixelTarget* pixels = SurfaceFront::Pixels(hdc)) {
        pixels->Pixel(x, y, color & 0x00FFFFFFu);
    } else {
        SurfaceFront::SetPixelHook(hdc, x, y, color & 0x00FFFFFFu);
    }
    return color;
}

inline void SetPixelBlock(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
    if (hdc == nullptr || right < left || bottom < top) return;
    const RECT block{left, top, right, bottom};
    if (PixelTarget* pixels = SurfaceFront::Pixels(hdc)) {
        pixels->Block(block, color & 0x00FFFFFFu);
    } else {
        SurfaceFront::SetPixelBlockHook(hdc, block, color & 0x00FFFFFFu);
    }
}

// Always inlined: left to the compiler, the marker's call stayed a call in the curve's loop, and
// the marker's constant half-size and colour could not be folded into its stores.
[[gnu::always_inline]] inline void SetPixelSquare(HDC hdc, int x, int y, int halfSize,
                                                  COLORREF color) {
    if (hdc == nullptr) return;
    if (PixelTarget* pixels = SurfaceFront::Pixels(hdc)) {
        const RECT clip = pixels->ClipBox();
        RECT block;
        if (SquareInside(x, y, halfSize, clip)) {
            pixels->Square(x, y, halfSize, color & 0x00FFFFFFu);  // the usual marker
        } else if (ClipSquare(x, y, halfSize, clip, block)) {
            pixels->BlockInside(block, color & 0x00FFFFFFu);
        }
    } else {
        SurfaceFront::SetPixelSquareHook(hdc, x, y, halfSize, color & 0x00FFFFFFu);
    }
}
