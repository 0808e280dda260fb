#pragma once
// The font of a dialog and the dialog base units it gives.

#include <QFont>

#include "platform/dialog_template.h"

// The font a template names, as an installed font. "MS Sans Serif" (and the "MS Shell Dlg"
// aliases) are not on Linux: they become "Liberation Sans", which has the widths of the
// platform's standard sans-serif, so texts fill their controls as they were laid out; then
// "DejaVu Sans" and the system's sans-serif as fallbacks. Other names are asked for as given,
// with the same fallbacks. pointSize is in points (1/72 inch) of the screen's logical dpi.
QFont DialogFont(const char* face, int pointSize);

// The base units of a font, the way dialog units are defined: cx is the average width of the
// 52 letters A..Z and a..z, rounded ((width of all / 26 + 1) / 2), cy the font's height in
// pixels (ascent plus descent).
DialogBaseUnits GetDialogBaseUnits(const QFont& font);
