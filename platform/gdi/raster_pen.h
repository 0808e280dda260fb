#pragma once
// The pixel rules of pens and brushes beyond the one-pixel solid pen of raster.h, on a plain
// 32-bit pixel buffer: dashed and dotted one-pixel lines, wide lines with round ends, and
// rectangles in any pen and brush. Like raster.h every rule clips analytically to the buffer:
// any coordinates of the signed 32-bit range (and any width) are allowed, and the work is
// bounded by the pixels inside the buffer.
//
// The rules, as the graphics interface draws them (pen.h names the styles):
// - A one-pixel styled line sets the pixels of the line rule (raster.h), each a dash or a gap
//   by its step from the line's start, 0, 1, 2, ...; the pattern starts again at every line.
//   PS_DASH from (0,0) to (30,0) sets 0..17, leaves 18..23, sets 24..29. Gaps get the
//   background colour, or stay as they are.
// - A wide line (width w >= 2) is the union of a round dot of w at each end (RoundDotSpan) and a
//   body between them: the parallelogram through the ends moved by two corner offsets c1 and c2
//   (WideLineBody), filled by the polygon rule: the pixel (x, y) is set when the point (x, y)
//   lies inside, a point on a left or top edge inside, on a right or bottom edge outside.
//   The body's extent across the line is measured per axis and rounded up: for a line of
//   extent (dx, dy) and length L = sqrt(dx^2 + dy^2), wx = ceil(w |dy| / L) columns and
//   wy = ceil(w |dx| / L) rows; the side of the line towards +x (towards +y when the line is
//   horizontal) gets the larger halves, wx - wx / 2 and wy - wy / 2. So a horizontal line of
//   width 3 covers the rows y - 1 .. y + 1, of width 4 the rows y - 2 .. y + 1, and a diagonal
//   of width 3 covers 6 pixels of every row. Both ends are drawn, and a line of no length is
//   its round dot.
// - A rectangle: its corners sorted to l <= r, t <= b, nothing at all when r == l or b == t.
//   The brush fills columns l + 1 .. r - 2 of rows t + 1 .. b - 2 (the pen's outline then lies
//   around it); with PS_NULL it fills l .. r - 2 by t .. b - 2 and no outline is drawn. A
//   one-pixel pen draws the ring of columns l .. r - 1 and rows t .. b - 1 (raster.h,
//   ClipRectangle); a styled one walks that ring from (r - 1, t) leftwards, down the left
//   side, right along the bottom and up the right side as four lines, its pattern going on from
//   one to the next. A wide pen draws the four sides as wide lines between (l, t), (r - 1, t),
//   (r - 1, b - 1) and (l, b - 1), after the brush; PS_INSIDEFRAME first moves the corners in
//   by w / 2 (left, top) and (w - 1) / 2 (right, bottom), so that the outline lies inside the
//   rectangle.

#include <cstdint>

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/types.h"

// The dashes and gaps of a one-pixel styled pen, in steps along the line: on, off, on, ...
struct DashPattern {
    int count = 0;  // 0: solid
    int length[6] = {};
    int period = 0;  // the sum of the lengths
};

// The pattern of a pen style; count 0 for the solid styles (and PS_NULL, which draws nothing).
KORRIN_GDI_EXPORT DashPattern DashPatternOf(int style);

// Whether the step of a line falls on a dash of the pattern (always for a solid one).
KORRIN_GDI_EXPORT bool OnDash(const DashPattern& pattern, int64_t step);

// How a pen sets pixels, its colours already in the buffer's pixel format.
struct PenPixels {
    int style = 0;           // PS_SOLID ... PS_INSIDEFRAME (pen.h)
    int width = 1;           // <= 1: one pixel
    uint32_t value = 0;      // the pen's pixel
    bool fillsGaps = false;  // a styled pen's gaps get `gap` (background mode OPAQUE)
    uint32_t gap = 0;        // the background's pixel
};

// The line from `from` to `to` in the pen: end pixel excluded for a one-pixel pen, both ends
// included (round) for a wide one, nothing for PS_NULL. firstStep is the pattern's step at the
// line's first pixel (a rectangle's sides go on from one another; a line starts at 0).
KORRIN_GDI_EXPORT void RasterPenLine(const PixelBuffer& buffer, POINT from, POINT to,
                                     const PenPixels& pen, int64_t firstStep = 0);

// Where a rectangle's brush and outline go, by the rules above, for a pen of the style and
// width: the corners sorted (empty when the rectangle has no width or no height); the box the
// brush fills, its right and bottom edges excluded; and the corners the outline runs through,
// (left, top) to (right - 1, bottom - 1), moved in for a wide PS_INSIDEFRAME pen. Every backend
// that draws rectangles takes them from here.
struct PenRectangle {
    bool empty;
    int64_t left, top, right, bottom;                  // the outline's
    int64_t fillLeft, fillTop, fillRight, fillBottom;  // the brush's
};
KORRIN_GDI_EXPORT PenRectangle LayOutPenRectangle(const RECT& asCalled, int style, int width);

// The rectangle as called, corners in any order, in the pen and the brush (hasBrush false: the
// null brush, the inside left as it is).
KORRIN_GDI_EXPORT void RasterPenRectangle(const PixelBuffer& buffer, const RECT& asCalled,
                                          const PenPixels& pen, bool hasBrush, uint32_t brush);

// The columns of the round dot of width w >= 2 centred on the pixel (cx, cy) in row y, as the
// span [left, right] (both included); false when the row misses the dot. The dot lies in the
// w x w box of columns cx - w / 2 .. cx - w / 2 + w - 1 (rows alike) and holds the pixels of
// that box whose offsets a = 2i + 1 - w, b = 2j + 1 - w from the box's centre (in half pixels,
// i and j counted from the box's corner) satisfy 2 (a^2 + b^2) <= 2 w^2 - w. Width 3 gives the
// plus of five pixels, width 4 rows of 2, 4, 4, 2 pixels, width 8 rows of 4, 6, 8, 8, 8, 8, 6, 4.
KORRIN_GDI_EXPORT bool RoundDotSpan(int64_t cx, int64_t cy, int64_t w, int64_t y, int64_t& left,
                                    int64_t& right);

// The two corner offsets of the body of a wide line of extent (dx, dy) = to - from, not both 0
// (see above): the body is the parallelogram from + c1, to + c1, to + c2, from + c2. Width 3
// and extent (10, 0) give c1 (0, 2) and c2 (0, -1); extent (10, 10) gives c1 (2, -2) and
// c2 (-1, 1).
struct BodyOffsets {
    int64_t x1, y1, x2, y2;
};
KORRIN_GDI_EXPORT BodyOffsets WideLineBody(int64_t dx, int64_t dy, int64_t w);
