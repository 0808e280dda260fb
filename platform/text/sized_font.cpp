/*
 * Makes the glyphs of a face at one size and turn, and keeps them. The constructor scales the
 * metrics, picks grey or bilevel and creates a FreeType size; Glyphs and CellWidth then go through
 * GlyphOf, which calls MakeGlyph the first time a code unit is used. The sizes of a face share its
 * one FreeType object, so work on it is done under the face's m_freetype, taken after m_glyphsLock
 * and not before it.
 */
#include "platform/text/sized_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GASP_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

#include "platform/text/font_face.h"
#include "platform/text/rounded_ratio.h"

namespace {

// Room around a glyph's outline in the bitmap it is scan-converted in: drop-out control may set
// a pixel just outside the outline's box (the tip of a "<" at small sizes), which a bitmap of
// the box alone would move inside.
constexpr int kRoom = 2;

// The escapement's turn as a FreeType matrix (16.16), exact for quarter turns.
FT_Matrix TurnMatrix(int escapement) {
    FT_Fixed c = 0x10000, s = 0;
    switch (escapement) {
        case 0: break;
        case 900: c = 0, s = 0x10000; break;
        case 1800: c = -0x10000, s = 0; break;
        case 2700: c = 0, s = -0x10000; break;
        default: {
            const double a = escapement * (3.14159265358979323846 / 1800.0);
            // At 450 both c and s are 46341, which is 0.7071 in 16.16.
            c = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536.0));
            s = static_cast<FT_Fixed>(std::lround(std::sin(a) * 65536.0));
        }
    }
    return FT_Matrix{c, -s, s, c};  // y up: (x, y) turns to (x c - y s, x s + y c)
}

}  // namespace

SizedFont::SizedFont(FontFace& face, int ppem, int escapement)
    : m_face(face), m_ppem(ppem), m_escapement(escapement) {
    // Liberation Serif at 11 pixels per em: 1825 * 11 / 2048 = 9.80 gives 10, and 443 * 11 / 2048
    // = 2.38 gives a descent of 2.
    m_ascent = static_cast<int>(RoundedRatio(face.Ascent(), ppem, face.UnitsPerEm()));
    m_descent = static_cast<int>(RoundedRatio(face.Descent(), ppem, face.UnitsPerEm()));
    const std::lock_guard<std::mutex> lock(face.m_freetype);
    const FT_Int gasp = FT_Get_Gasp(face.m_face, static_cast<FT_UInt>(ppem));
    // A face without the table is grey at every size.
    m_grey = gasp == FT_GASP_NO_TABLE || (gasp & FT_GASP_DO_GRAY) != 0;
    if (FT_New_Size(face.m_face, &m_size) != 0) {
        // A null size keeps the metrics usable, but MakeGlyph then returns empty glyphs with no
        // advance.
        m_size = nullptr;
        return;
    }
    // FT_Set_Pixel_Sizes changes the active size, so without this it would resize another
    // SizedFont's.
    FT_Activate_Size(m_size);
    if (FT_Set_Pixel_Sizes(face.m_face, 0, static_cast<FT_UInt>(ppem)) != 0) {
        FT_Done_Size(m_size);
        m_size = nullptr;
    }
}

SizedFont::~SizedFont() {
    if (m_size != nullptr) {
        // Reached from the clearing of m_sizes in the face's destructor, while the face and this
        // mutex still exist.
        const std::lock_guard<std::mutex> lock(m_face.m_freetype);
        FT_Done_Size(m_size);
    }
}

void SizedFont::Glyphs(std::u16string_view text, std::vector<const Glyph*>& glyphs) const {
    glyphs.clear();
    glyphs.reserve(text.size());
    const std::lock_guard<std::mutex> lock(m_glyphsLock);
    // The glyphs are held by pointer, so these addresses survive later insertions into m_others.
    for (const char16_t unit : text) glyphs.push_back(&GlyphOf(unit));
}

int64_t SizedFont::CellWidth(std::u16string_view text) const {
    const std::lock_guard<std::mutex> lock(m_glyphsLock);
    int64_t width = 0;
    for (const char16_t unit : text) width += GlyphOf(unit).cellAdvance;
    return width;
}

const Glyph& SizedFont::GlyphOf(char16_t unit) const {
    std::unique_ptr<Glyph>& slot = unit < m_latin.size() ? m_latin[unit] : m_others[unit];
    // A glyph that failed to load is stored as well, so it is not tried again.
    if (slot == nullptr) slot = std::make_unique<Glyph>(MakeGlyph(unit));
    return *slot;
}

Glyph SizedFont::MakeGlyph(char16_t unit) const {
    Glyph glyph;
    if (m_size == nullptr) return glyph;
    const std::lock_guard<std::mutex> lock(m_face.m_freetype);
    FT_Face face = m_face.m_face;
    // Another size of the face may have been used last, so each glyph activates its own.
    FT_Activate_Size(m_size);
    const FT_UInt index = FT_Get_Char_Index(face, unit);  // 0, the missing glyph, when absent
    FT_Fixed design = 0;
    // Unscaled, the advance comes in font units, free of hinting: 1024 in an em of 2048 is 8
    // pixels at 16 pixels per em.
    if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &design) == 0) {
        glyph.cellAdvance = static_cast<int>(
            RoundedRatio(std::max<FT_Fixed>(design, 0), m_ppem, m_face.UnitsPerEm()));
    }
    const FT_Int32 load = FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT |
                          (m_grey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    // On failure the cell advance is already set, but the pen advance stays 0.
    if (FT_Load_Glyph(face, index, load) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    // The hinted advance is in 1/64 pixel and rounds to the nearest: 608, or 9.5 pixels, becomes
    // 10.
    glyph.advance =
        m_escapement == 0 ? static_cast<int>((slot->advance.x + 32) >> 6) : glyph.cellAdvance;
    // A blank glyph such as a space ends here with its advances and no levels.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return glyph;
    FT_Outline& outline = slot->outline;
    if (m_escapement != 0) {
        const FT_Matrix turn = TurnMatrix(m_escapement);
        // The turn comes after loading, so hinting has worked on the upright outline.
        FT_Outline_Transform(&outline, &turn);
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // Shifting rounds down, even below zero, and adding 63 first rounds up: xMin -70 gives -2 and
    // xMax 500 gives 8, so with the room the columns run from -4 to 10, a width of 14.
    const FT_Pos x0 = (box.xMin >> 6) - kRoom, y0 = (box.yMin >> 6) - kRoom;
    const FT_Pos x1 = ((box.xMax + 63) >> 6) + kRoom, y1 = ((box.yMax + 63) >> 6) + kRoom;
    const int width = static_cast<int>(x1 - x0), height = static_cast<int>(y1 - y0);
    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    bitmap.width = static_cast<unsigned>(width);
    bitmap.rows = static_cast<unsigned>(height);
    // Bilevel rows pack eight pixels to a byte: 14 pixels take 2 bytes. A positive pitch puts the
    // top row first.
    const int pitch = m_grey ? width : (width + 7) / 8;
    bitmap.pitch = pitch;
    bitmap.pixel_mode = m_grey ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO;
    bitmap.num_grays = m_grey ? 256 : 2;
    std::vector<unsigned char> bits(static_cast<size_t>(pitch) * static_cast<size_t>(height));
    bitmap.buffer = bits.data();
    // Moves the box's lower-left corner to the bitmap's origin; x0 and y0 are whole pixels, so the
    // hinted outline keeps its place on the grid.
    FT_Outline_Translate(&outline, -x0 * 64, -y0 * 64);
    if (FT_Outline_Get_Bitmap(m_face.m_library, &outline, &bitmap) != 0) return glyph;
    // The levels, and the box of the pixels that have any (levels 0 and 1 leave a pixel as it is).
    std::vector<uint8_t> levels(static_cast<size_t>(width) * static_cast<size_t>(height));
    int left = width, right = -1, top = height, bottom = -1;
    for (int r = 0; r < height; ++r) {
        const unsigned char* row = bits.data() + static_cast<ptrdiff_t>(r) * pitch;
        for (int c = 0; c < width; ++c) {
            int level;
            if (m_grey) {
                level = row[c] == 0 ? 0 : (row[c] - 1) / 15;
            } else {
                // The leftmost pixel is the highest bit: column 10 is bit 0x20 of byte 1.
                level = (row[c / 8] & (0x80 >> (c % 8))) != 0 ? 16 : 0;
            }
            // Pixels too faint to show must not widen the box either.
            if (level < 2) continue;
            levels[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)] =
                static_cast<uint8_t>(level);
            left = std::min(left, c);
            right = std::max(right, c);
            top = std::min(top, r);
            bottom = std::max(bottom, r);
        }
    }
    if (right < 0) return glyph;
    glyph.left = static_cast<int>(x0) + left;
    // FreeType's y runs up and the glyph's runs down: with y1 = 12 and two empty rows on top, the
    // glyph starts at -10.
    glyph.top = -static_cast<int>(y1) + top;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    glyph.levels.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    for (int r = 0; r < glyph.height; ++r) {
        std::copy_n(levels.begin() + (static_cast<ptrdiff_t>(top + r) * width + left), glyph.width,
                    glyph.levels.begin() + static_cast<ptrdiff_t>(r) * glyph.width);
    }
    return glyph;
}
