/*
 * Resolves a logical font to a face read from a font file, then to that face at a pixel height.
 * TextFontFor gets the face from TextFaceFor, which walks one row of kFallbacks and takes the
 * first style for which FileFace has a face. The loaded faces are process-wide state shared by all
 * callers.
 */
#include "platform/qt/qt_text_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/qt/qt_font.h"
#include "platform/qt/qt_font_files.h"
#include "platform/text/font_face.h"
#include "platform/text/sized_font.h"

namespace {

// The styles to try for a style, nearest first.
constexpr FontStyle kFallbacks[4][4] = {
    {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic},
    {FontStyle::Bold, FontStyle::Regular, FontStyle::BoldItalic, FontStyle::Italic},
    {FontStyle::Italic, FontStyle::Regular, FontStyle::BoldItalic, FontStyle::Bold},
    {FontStyle::BoldItalic, FontStyle::Italic, FontStyle::Bold, FontStyle::Regular},
};

// The face of one file, read at its first use; null when the file did not load. The face keeps
// the file's bytes, taken from qt_font_files.h once.
FontFace* FileFace(FontKind kind, FontStyle style) {
    static std::array<std::array<std::once_flag, 4>, 3> once;
    static std::array<std::array<std::shared_ptr<FontFace>, 4>, 3> faces;
    const auto k = static_cast<size_t>(kind), s = static_cast<size_t>(style);
    // The flag is spent even when no bytes come back, so a file that failed stays null and is not
    // tried again.
    std::call_once(once[k][s], [kind, style, k, s] {
        std::string bytes = TakeFontFileBytes(kind, style);
        if (!bytes.empty()) faces[k][s] = FontFace::FromBytes(std::move(bytes));
    });
    return faces[k][s].get();
}

}  // namespace

FontFace* TextFaceFor(const LogicalFont& font) {
    // Checked before FileFace, because its single attempt per file is final.
    if (!QtFontsAvailable()) return nullptr;
    const bool bold = font.weight > kBoldAbove;
    const bool italic = font.italic != 0;
    // Used as a row index, so the rows of kFallbacks must follow the numeric order of FontStyle.
    const auto style =
        static_cast<size_t>(italic ? (bold ? FontStyle::BoldItalic : FontStyle::Italic)
                                   : (bold ? FontStyle::Bold : FontStyle::Regular));
    const FontKind kind = QtFontKind(font.faceName);
    for (const FontStyle tried : kFallbacks[style]) {
        if (FontFace* face = FileFace(kind, tried)) return face;
    }
    return nullptr;
}

const SizedFont* TextFontFor(const LogicalFont& font, double scale) {
    FontFace* face = TextFaceFor(font);
    if (face == nullptr) return nullptr;
    // The default replaces 0 before scaling, so it is scaled too.
    int height = font.height == 0 ? kDefaultCellHeight : font.height;
    if (scale != 1.0) {
        // Halves round away from zero, whatever the sign: -13 at 1.5 is -19.5 and becomes -20. The
        // clamp comes before the cast, since converting a double beyond int's range is undefined.
        const double scaled = std::round(height * scale);
        height = static_cast<int>(std::clamp(scaled, -1e6, 1e6));
    }
    return &face->Sized(height, font.escapement);
}
