#pragma once
// FontFace: one TrueType font file, read by FreeType from its bytes, and the sizes texts are drawn
// at in it (sized_font.h). No Qt: the Qt layer reads the program's font files and hands their
// bytes over (platform/qt/qt_text_font.h), and everything a text's pixels depend on is decided
// here and in sized_font.h, so that images, widgets and korrin-render draw the same glyphs.
//
// The face's own metrics, in font units: the em (units per em, 2048 for the Liberation fonts),
// and the ascent and descent the graphics interface sizes and places texts by, the OS/2 table's
// winAscent and winDescent (the hhea ascender and descender when the file has no OS/2 table).
// Liberation Serif has 1825 and 443.
//
// A face may be used from any thread; its FreeType objects are used by one thread at a time.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/text/text_export.h"

class SizedFont;
struct FT_LibraryRec_;
struct FT_FaceRec_;

class KORRIN_TEXT_EXPORT FontFace {
public:
    // The face of a font file's bytes (the first face of a collection); null when FreeType does
    // not take them as a scalable font with an em of its own.
    static std::shared_ptr<FontFace> FromBytes(std::string bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int UnitsPerEm() const { return m_unitsPerEm; }
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }  // below the baseline, positive

    // The face at the height of a logical font (platform/gdi/font.h: positive the cell height,
    // negative the character height, 0 the default cell of 16 pixels) and turned by the
    // escapement (tenths of a degree, counter-clockwise), as sized_font.h describes. A sized font
    // is made once and lives as long as the face: the same em and escapement give the same
    // object, with the glyphs it has made.
    const SizedFont& Sized(int height, int escapement);

private:
    friend class SizedFont;
    FontFace() = default;

    std::string m_bytes;  // FreeType reads the face from them as long as it lives
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
    int m_unitsPerEm = 0;
    int m_ascent = 0;
    int m_descent = 0;
    std::mutex m_freetype;  // held while FreeType works on the face, by this class and SizedFont
    std::mutex m_sizesLock;
    std::map<std::pair<int, int>, std::unique_ptr<SizedFont>> m_sizes;  // (ppem, escapement)
};
