#pragma once
// SizedFont: a font face (font_face.h) at one size and escapement, with its glyphs: the metrics
// of texts and the pixels of their glyphs, as the graphics interface draws them with these fonts.
//
// The size. A logical font's positive height h is the cell height; the em then has
// round(unitsPerEm * h / (ascent + descent)) pixels (halves up), with the face's ascent and
// descent in font units: Liberation Serif at a height of 12 has round(2048 * 12 / 2268) = 11
// pixels per em, at 18 it has 16. A negative height is the em itself (-16: 16 pixels per em), and
// 0 is a height of 16. Ems are at least 1 and at most 2048 pixels.
// The cell. Its ascent and descent are the face's, scaled to the em and rounded (halves up):
// Liberation Serif at 16 pixels per em has an ascent of round(14.26) = 14 and a descent of
// round(3.46) = 3, a cell 17 pixels high (so a height of 18 gives a cell of 17). The text's
// reference point is the cell's top-left corner; the baseline lies Ascent() pixels below it.
// The cell's width, what an OPAQUE background fills, is the sum of the characters' advances in
// the face's design, each scaled to the em and rounded (halves up): CellWidth.
// The glyphs. Every glyph is hinted by the font's own instructions (FreeType's TrueType
// interpreter). The font's grid-fitting table (gasp) says per em size whether glyphs are grey
// (antialiased) or bilevel: Liberation Serif is bilevel from 11 to 17 pixels per em and grey
// outside that, its bold from 9 to 13. A bilevel glyph is the hinted outline scan-converted with
// the font's drop-out control in a bitmap that has room around the outline, so the pixel a
// drop-out adds outside the outline's own box is kept. A grey glyph is hinted for grey (FreeType's
// interpreter version 40: no hinting across the text's direction that would distort the
// design), and each pixel's exact coverage, 0..255 as FreeType's grey scan converter gives it,
// becomes one of 17 levels, (coverage - 1) / 15 (0 for no coverage): 30 is level 1, 31 level 2,
// 255 level 16. Levels 0 and 1 leave the pixel as it is and 16 sets the text colour
// (text_pixels.h has the blending).
// The advances. An unturned text advances glyph by glyph by the hinted advance (a whole number
// of pixels); a turned one by the design advance rounded, the one the cell uses.
// The escapement turns the glyphs' hinted outlines about the pen point, counter-clockwise; 900
// runs the text upward with the baseline Ascent() pixels to the right of the reference point.
// Each UTF-16 code unit is one glyph: a character the face lacks, and each half of a surrogate
// pair, is the face's missing-character glyph (a box in Liberation Sans and Mono, an empty one
// with an advance in Liberation Serif).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/text/text_export.h"

class FontFace;
struct FT_SizeRec_;

// The cell height of a logical font of height 0.
constexpr int kDefaultCellHeight = 16;

// A glyph's pixels, placed relative to the pen point on the baseline, in device pixels (x to the
// right, y down): the bitmap's top-left pixel is (left, top) from the pen point.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> levels;  // width * height coverage levels 0..16, row by row
    int advance = 0;              // pixels the pen moves along the text after the glyph
    int cellAdvance = 0;          // the glyph's part of the cell's width
};

class KORRIN_TEXT_EXPORT SizedFont {
public:
    ~SizedFont();
    SizedFont(const SizedFont&) = delete;
    SizedFont& operator=(const SizedFont&) = delete;

    int PixelsPerEm() const { return m_ppem; }
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }
    int CellHeight() const { return m_ascent + m_descent; }
    bool Grey() const { return m_grey; }
    int Escapement() const { return m_escapement; }

    // The glyphs of the text, one per code unit, into `glyphs` (replacing what it held). The
    // glyphs stay valid as long as the font; each is made once, at its first use.
    void Glyphs(std::u16string_view text, std::vector<const Glyph*>& glyphs) const;

    // The width of the text's cell: the sum of its glyphs' cell advances.
    int64_t CellWidth(std::u16string_view text) const;

private:
    friend class FontFace;
    SizedFont(FontFace& face, int ppem, int escapement);
    const Glyph& GlyphOf(char16_t unit) const;  // with m_glyphsLock held
    Glyph MakeGlyph(char16_t unit) const;

    FontFace& m_face;
    FT_SizeRec_* m_size = nullptr;
    int m_ppem = 0;
    int m_ascent = 0;
    int m_descent = 0;
    bool m_grey = false;
    int m_escapement = 0;
    mutable std::mutex m_glyphsLock;
    mutable std::array<std::unique_ptr<Glyph>, 256> m_latin;  // U+0000..U+00FF
    mutable std::map<char16_t, std::unique_ptr<Glyph>> m_others;
};
