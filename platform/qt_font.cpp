/*
 * Turns a logical font into a QFont together with its metrics, cell height, ascent and angle.
 * MakeQtFont gets the family from QtFontFamily, sets the style and then settles the pixel size: a
 * negative height is the size itself, while a positive one is a cell height whose size is found by
 * measuring. All measuring uses the caller's device, because metrics depend on it.
 */
#include "platform/qt_font.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QStringList>
#include <algorithm>
#include <cstdint>

namespace {

constexpr int kDefaultCell = 16;
constexpr int kLargestSize = 2048;

struct FaceMapping {
    const char* face;
    const char* family;
};

constexpr FaceMapping kFaces[] = {
    {"", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"System", "Liberation Sans"},
};

constexpr const char* kFallbackFamily = "Liberation Sans";

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

int CellOf(const QFont& font, const QPaintDevice* device) {
    const QFontMetrics m(font, device);
    return m.ascent() + m.descent();
}

}  // namespace

QString QtFontFamily(std::string_view faceName) {
    for (const FaceMapping& m : kFaces) {
        // The length test comes first, so a QString is built only for entries of equal length. An
        // empty name matches the first entry.
        if (faceName.size() == std::char_traits<char>::length(m.face) &&
            QString::fromLatin1(faceName.data(), static_cast<qsizetype>(faceName.size()))
                    .compare(QLatin1String(m.face), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(m.family);
        }
    }
    const QString face =
        QString::fromLatin1(faceName.data(), static_cast<qsizetype>(faceName.size()));
    return QFontDatabase::hasFamily(face) ? face : QString::fromLatin1(kFallbackFamily);
}

QtFont MakeQtFont(const LogicalFont& logical, const QPaintDevice* device) {
    QFont font;
    font.setFamilies(QStringList{QtFontFamily(logical.faceName)});
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    font.setWeight(logical.weight <= 0
                       ? QFont::Normal
                       : static_cast<QFont::Weight>(std::min(logical.weight, 1000)));
    font.setItalic(logical.italic != 0);
    font.setUnderline(logical.underline != 0);
    font.setStrikeOut(logical.strikeOut != 0);
    font.setKerning(false);  // texts advance glyph by glyph, as the surface's callers expect

    // In 64 bits, negating the lowest int below cannot overflow.
    const int64_t height = logical.height == 0 ? kDefaultCell : int64_t{logical.height};
    int pixels = 1;
    int cell = 0;
    if (height < 0) {
        pixels = static_cast<int>(std::min<int64_t>(-height, kLargestSize));
        font = WithPixelSize(font, pixels);
        cell = CellOf(font, device);
    } else {
        // Estimate from the cell of a large size, then settle on the largest size that fits.
        const int wanted = static_cast<int>(std::min<int64_t>(height, kLargestSize));
        // A cell of 1150 at size 1000 gives 1.15, so a wanted cell of 16 starts the search at 13.
        const double ratio = CellOf(WithPixelSize(font, 1000), device) / 1000.0;
        pixels = std::clamp(static_cast<int>(wanted / ratio), 1, kLargestSize);
        while (pixels > 1 && CellOf(WithPixelSize(font, pixels), device) > wanted) --pixels;
        // If the loop above shrank the size, pixels + 1 is already known to be too tall and this
        // one stops at once.
        while (pixels < kLargestSize && CellOf(WithPixelSize(font, pixels + 1), device) <= wanted) {
            ++pixels;
        }
        font = WithPixelSize(font, pixels);
        // At size 1 the font may still be taller than wanted; the cell then grows to hold it.
        cell = std::max(wanted, CellOf(font, device));
    }
    QFontMetrics metrics(font, device);
    return QtFont{font, metrics, cell, metrics.ascent(), logical.escapement / 10.0};
}
