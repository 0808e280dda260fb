/*
 * Turns a logical font into a QFont in steps: the face name gives a FontKind, the kind a family
 * name, and the family a face with fixed drawing options, to which MakeQtFont adds weight, style
 * and size. The size comes from the text rasteriser's font where TextFontFor finds one, otherwise
 * from measuring Qt's cells on the device. MakeQtFont and QtFontFamily ask QtFontsAvailable before
 * they touch the font database, so without a QGuiApplication names can still be had, but no
 * QtFont.
 */
#include "platform/qt/qt_font.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "platform/qt/qt_font_files.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_text_font.h"
#include "platform/text/sized_font.h"

namespace {

constexpr int kDefaultCell = 16;
constexpr int kLargestSize = 2048;

struct FaceMapping {
    const char* face;
    FontKind kind;
};

constexpr FaceMapping kFaces[] = {
    {"", FontKind::Sans},
    {"Times New Roman", FontKind::Serif},
    {"Arial", FontKind::Sans},
    {"Courier New", FontKind::Mono},
    {"MS Sans Serif", FontKind::Sans},
    {"MS Shell Dlg", FontKind::Sans},
    {"System", FontKind::Sans},
    {"Liberation Sans", FontKind::Sans},
    {"Liberation Serif", FontKind::Serif},
    {"Liberation Mono", FontKind::Mono},
};

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

int CellOf(const QFont& font, const QPaintDevice* device) {
    const QFontMetrics m(font, device);
    return m.ascent() + m.descent();
}

}  // namespace

bool QtFontsAvailable() {
    // A plain QCoreApplication does not count: the cast gives null for it, as for no application
    // at all.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) return true;
    static std::once_flag reported;
    std::call_once(reported, [] {
        std::fprintf(stderr,
                     "korrin: drawing text needs a QGuiApplication, and the program has none: "
                     "construct one before drawing text (without a display, set "
                     "QT_QPA_PLATFORM=offscreen); texts are not drawn\n");
        std::fflush(stderr);
    });
    return false;
}

// Whole names are compared, ignoring case: "arial" gives Sans with mapped true, an unknown face
// Sans with mapped false, so only the flag tells the two apart.
FontKind QtFontKind(std::string_view faceName, bool* mapped) {
    const QString face = ToQString(faceName);
    const auto found =
        std::find_if(std::begin(kFaces), std::end(kFaces), [&](const FaceMapping& m) {
            return face.compare(QLatin1String(m.face), Qt::CaseInsensitive) == 0;
        });
    if (mapped != nullptr) *mapped = found != std::end(kFaces);
    return found != std::end(kFaces) ? found->kind : FontKind::Sans;
}

QString QtFontFamily(std::string_view faceName) {
    const bool available = QtFontsAvailable();
    bool mapped = false;
    const FontKind kind = QtFontKind(faceName, &mapped);  // Sans for faces not installed
    // A mapped face goes by its kind even when a family of that very name is installed. The
    // availability test must come before hasFamily, which needs the application.
    if (!mapped && available && QFontDatabase::hasFamily(ToQString(faceName))) {
        return ToQString(faceName);
    }
    return available ? FontKindFamily(kind) : OwnFamilyName(kind);
}

QString QtPortableFamily(std::string_view faceName) {
    bool mapped = false;
    const FontKind kind = QtFontKind(faceName, &mapped);
    if (!mapped) return QtFontFamily(faceName) + QStringLiteral(", sans-serif");
    // Indexed by the enumerator's value, so the entries must stay in FontKind's order and a new
    // kind needs one here.
    static const char* const kGeneric[] = {"sans-serif", "serif", "monospace"};  // by FontKind
    return FileFamilyName(kind) + QStringLiteral(", ") +
           QLatin1String(kGeneric[static_cast<size_t>(kind)]);
}

QFont QtFontFace(std::string_view faceName) {
    QFont font;
    font.setFamilies(QStringList{QtFontFamily(faceName)});
    font.setStyleHint(QFont::AnyStyle, static_cast<QFont::StyleStrategy>(
                                           QFont::PreferMatch | QFont::NoSubpixelAntialias));
    // Slight hinting, as the usual font configuration has it, but asked for explicitly: the
    // configuration's own hint style is then not consulted.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

std::optional<QtFont> MakeQtFont(const LogicalFont& logical, const QPaintDevice* device) {
    if (!QtFontsAvailable()) return std::nullopt;
    QFont font = QtFontFace(logical.faceName);
    // The file the text rasteriser draws from.
    font.setWeight(logical.weight > kBoldAbove ? QFont::Bold : QFont::Normal);
    font.setItalic(logical.italic != 0);
    font.setUnderline(logical.underline != 0);
    font.setStrikeOut(logical.strikeOut != 0);
    font.setKerning(false);  // texts advance glyph by glyph, as the surface's callers expect

    if (const SizedFont* text = TextFontFor(logical)) {
        // The em is taken as it is, without fitting, so that Qt's glyphs match the cell and ascent
        // the rasteriser reports.
        font = WithPixelSize(font, text->PixelsPerEm());
        return QtFont{font,           QFontMetrics(font, device), text->CellHeight(),
                      text->Ascent(), logical.escapement / 10.0,  text};
    }
    // Without the program's font files: the machine's family of their name, sized by Qt.
    const int64_t height = logical.height == 0 ? kDefaultCell : int64_t{logical.height};
    int pixels = 1;
    int cell = 0;
    if (height < 0) {
        // The height is 64 bits wide here, so negating even the lowest 32-bit value cannot
        // overflow; -3000 ends as 2048.
        pixels = static_cast<int>(std::min<int64_t>(-height, kLargestSize));
        font = WithPixelSize(font, pixels);
        cell = CellOf(font, device);
    } else {
        // Estimate from the cell of a large size, then settle on the largest size that fits.
        const int wanted = static_cast<int>(std::min<int64_t>(height, kLargestSize));
        const double ratio = CellOf(WithPixelSize(font, 1000), device) / 1000.0;
        // With a cell of 1150 at size 1000 the ratio is 1.15, and a wanted 18 gives 15.65, cut to
        // 15. Rounded metrics can put this off either way, so the loops below step down while the
        // cell is too tall, then up while the next size still fits.
        pixels = std::clamp(static_cast<int>(wanted / ratio), 1, kLargestSize);
        while (pixels > 1 && CellOf(WithPixelSize(font, pixels), device) > wanted) --pixels;
        while (pixels < kLargestSize && CellOf(WithPixelSize(font, pixels + 1), device) <= wanted) {
            ++pixels;
        }
        font = WithPixelSize(font, pixels);
        // A fitted cell of 17 for a wanted 18 still reports 18; the font's own cell wins only when
        // even one pixel is too tall.
        cell = std::max(wanted, CellOf(font, device));
    }
    QFontMetrics metrics(font, device);
    // The text member stays null here, which marks a font sized by Qt; an escapement of 900
    // becomes 90 degrees.
    return QtFont{font, metrics, cell, metrics.ascent(), logical.escapement / 10.0};
}
