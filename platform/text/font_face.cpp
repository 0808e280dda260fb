/*
 * Loads a font from memory through FreeType and hands out its sizes. FromBytes fills the face step
 * by step, and when a step fails the destructor releases whatever was made so far. Sized reduces a
 * height and an escapement to a cache key and builds the SizedFont when that key is first asked
 * for.
 */
#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdint>

#include "platform/text/rounded_ratio.h"
#include "platform/text/sized_font.h"

namespace {

constexpr int kLargestEm = 2048;

}  // namespace

std::shared_ptr<FontFace> FontFace::FromBytes(std::string bytes) {
    std::shared_ptr<FontFace> face(new FontFace);
    // Moved in before FreeType gets the address, because FreeType does not copy the bytes.
    face->m_bytes = std::move(bytes);
    if (FT_Init_FreeType(&face->m_library) != 0) {
        face->m_library = nullptr;
        return nullptr;
    }
    // Version 40 is FreeType's default; asked for here so that no FREETYPE_PROPERTIES setting of
    // the environment changes the glyphs.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
    FT_Property_Set(face->m_library, "truetype", "interpreter-version", &interpreter);
    const auto* data = reinterpret_cast<const FT_Byte*>(face->m_bytes.data());
    if (FT_New_Memory_Face(face->m_library, data, static_cast<FT_Long>(face->m_bytes.size()), 0,
                           &face->m_face) != 0) {
        face->m_face = nullptr;
        return nullptr;
    }
    FT_Face f = face->m_face;
    // The em is a divisor in SizedFont, so zero must not get through.
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) return nullptr;
    face->m_unitsPerEm = f->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0) {
        face->m_ascent = os2->usWinAscent;
        face->m_descent = os2->usWinDescent;
    } else {
        face->m_ascent = std::max<int>(f->ascender, 0);
        // The descender is negative below the baseline: -434 becomes 434.
        face->m_descent = std::max<int>(-f->descender, 0);
    }
    // Sized divides by this sum.
    if (face->m_ascent + face->m_descent <= 0) return nullptr;
    return face;
}

FontFace::~FontFace() {
    m_sizes.clear();  // their FreeType sizes go before the face
    if (m_face != nullptr) FT_Done_Face(m_face);
    if (m_library != nullptr) FT_Done_FreeType(m_library);
}

const SizedFont& FontFace::Sized(int height, int escapement) {
    const int64_t h = height == 0 ? kDefaultCellHeight : int64_t{height};
    // Liberation Serif at height 20 gives 2048 * 20 / 2268 = 18.06, so 18.
    const int64_t em = h < 0 ? -h : RoundedRatio(m_unitsPerEm, h, int64_t{m_ascent} + m_descent);
    const int ppem = static_cast<int>(std::clamp<int64_t>(em, 1, kLargestEm));
    // Brings any angle into 0..3599: -900 becomes 2700 and 4500 becomes 900.
    const int turn = ((escapement % 3600) + 3600) % 3600;
    const std::lock_guard<std::mutex> lock(m_sizesLock);
    std::unique_ptr<SizedFont>& sized = m_sizes[{ppem, turn}];
    // The map owns a pointer, so the returned reference stays valid as more sizes are added.
    if (sized == nullptr) sized.reset(new SizedFont(*this, ppem, turn));
    return *sized;
}
