#pragma once
// The pixels of a text in a 32-bit pixel buffer, as the graphics interface sets them: the
// text's cell in the background colour when the background is OPAQUE, then each glyph
// (sized_font.h) in the text colour. No Qt; the Qt surface draws its texts on images and
// widgets with it.
//
// The cell is CellWidth(text) x CellHeight() pixels with the reference point (x, y) at its
// top-left corner, turned with the text: at escapement 900 it covers the columns x .. x +
// CellHeight() - 1 and the rows y - CellWidth(text) .. y - 1. At escapements that are not a
// quarter turn it is the pixels whose centres lie inside the turned rectangle.
// Each glyph sits at its pen point: (x + pen, y + Ascent()) for an unturned text, the pen
// starting at 0 and moving by each glyph's advance; a turned text moves along its direction
// from the baseline point Ascent() pixels below the reference point in the turned frame
// ((x + Ascent(), y - pen) at 900).
// A glyph pixel of level 16 gets the text colour; one of level 2..15 is blended over what is
// below by the level's weight w (of 255):
//   level  2  3  4  5  6  7  8  9 10  11  12  13  14  15
//   w     15 22 30 38 47 56 66 77 88 101 115 131 151 178
// each of the pixel's four bytes becoming (below * (255 - w) + text * w) / 255, rounded down,
// with the text colour's alpha byte 255. Over an opaque pixel that is the interface's blend: a
// level-4 pixel of black text on white is (255 * 225) / 255 = 225, and a second level-4 pixel over
// it (225 * 225) / 255 = 198. Over a pixel of alpha 0 (an image of pixels still to be painted
// over the device) it is the premultiplied text colour at alpha w, which painting then blends
// over the device.
//
// Everything is clipped to the buffer: any reference point is allowed, and the work is bounded by
// the text's length and the pixels inside the buffer.

#include <cstdint>
#include <string_view>

#include "platform/gdi/pixel_target.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/types.h"
#include "platform/text/text_export.h"

class SizedFont;

struct TextPaint {
    COLORREF text = 0x000000;
    COLORREF background = 0xFFFFFF;
    bool opaque = true;  // the background mode is OPAQUE: the cell is filled first
};

// The margin around a text's cell that its glyphs stay inside, in pixels, in any direction: two
// ems and a cell height (a glyph reaches at most about an em beyond its cell). A text whose cell
// with this margin misses a buffer sets none of its pixels.
KORRIN_TEXT_EXPORT int64_t GlyphReach(const SizedFont& font);

// The weight of a coverage level (0..16) in the blend above; 0 for levels 0 and 1, 255 for 16.
KORRIN_TEXT_EXPORT uint8_t LevelWeight(int level);

KORRIN_TEXT_EXPORT void DrawTextPixels(const PixelBuffer& buffer, PixelTarget::Order order,
                                       const SizedFont& font, int64_t x, int64_t y,
                                       std::u16string_view text, const TextPaint& paint);
