#pragma once
// The drawing seam: the five drawing operations the graph box uses, as free functions on a
// surface handle, and font selection. Each function normalises its call once (keeps the current
// position, ignores impossible input) and forwards it to the surface's hooks (surface.h).
//
// Coordinates are signed 32-bit surface pixels, x growing right and y growing down. Any value of
// that range is allowed; the surface clips. A null handle makes every call do nothing.

#include "platform/gdi/types.h"

class Surface;
class CFont;
using HDC = Surface*;

// Outline in the pen (one pixel, black) and inside filled with the brush (white). The corners
// are put in order first; the outline covers columns left..right-1 and rows top..bottom-1, so
// the right and bottom edges are excluded. Returns TRUE.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

// Sets the current position to (x, y). When previous is not null it receives the old one.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);

// Draws a line in the pen from the current position to (x, y), end pixel excluded, and makes
// (x, y) the current position. Returns TRUE.
BOOL LineTo(HDC hdc, int x, int y);

// Sets the pixel to the colour; outside the surface it does nothing. Returns the colour.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// Sets the pixels of a block, columns left to right and rows top to bottom (all four included),
// column by column from the left, each column from the top, to the colour: exactly what as many
// SetPixel calls in that order would do, and what a surface without pixels of its own (a
// recording) receives. Nothing when right < left or bottom < top. Surfaces with their pixels in
// memory fill the visible part in one go, which is what makes square markers cheap.
void SetPixelBlock(HDC hdc, int left, int top, int right, int bottom, COLORREF color);

// Writes count characters of text in the selected font, the text colour (black) on an opaque
// background (white), with the top-left of the text at (x, y). A count of 0 or less, or a null
// text, draws nothing (the call still reaches the surface as an empty text) and returns FALSE.
BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count);

// Writes the surface's visible area, the pixels a drawing call can change, and returns TRUE.
// Drawing outside it is allowed and does nothing, so callers may leave out calls that lie wholly
// outside. A surface without bounds (a recording) reports the whole 32-bit range.
BOOL GetClipBox(HDC hdc, RECT* box);

// Selects the font object into the surface for later texts and returns the one selected before
// (the surface's own default font at first). An object that holds no font is refused: nothing
// changes and the result is nullptr. The surface keeps a copy of the description, so a caller
// that breaks the rule of never releasing a selected font gets the old glyphs, not a crash.
const CFont* SelectFont(HDC hdc, const CFont* font);
