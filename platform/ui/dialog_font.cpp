/*
 * Turns a template's face and point size into a QFont and measures that font for the dialog units.
 */
#include "platform/ui/dialog_font.h"

#include <QFontMetrics>
#include <QString>
#include <string_view>

#include "platform/qt/qt_font.h"

QFont DialogFont(const char* face, int pointSize) {
    QFont font = QtFontFace(face != nullptr ? std::string_view(face) : "");
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

DialogBaseUnits GetDialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves round up: 338 / 26 = 13, then 14 / 2 = 7.
    return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}
