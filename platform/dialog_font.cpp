/*
 * Builds a dialog's font from a template's face name and measures it; the base units hold only for
 * the font passed in, so measure the one the dialog uses.
 */
#include "platform/dialog_font.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cstring>

namespace {

// A null face counts as one of these names, so DialogFont never converts a null; the match is
// case-sensitive.
bool IsPlatformDialogFace(const char* face) {
    return face == nullptr || std::strcmp(face, "MS Sans Serif") == 0 ||
           std::strcmp(face, "MS Shell Dlg") == 0 || std::strcmp(face, "MS Shell Dlg 2") == 0;
}

}  // namespace

QFont DialogFont(const char* face, int pointSize) {
    QStringList families;
    if (!IsPlatformDialogFace(face)) families << QString::fromLatin1(face);
    families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans")
             << QStringLiteral("Sans Serif");
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

DialogBaseUnits GetDialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Letters 291 pixels wide together give 291 / 26 = 11, then (11 + 1) / 2 = 6.
    return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}
