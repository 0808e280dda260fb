#pragma once
// The font of a dialog and the dialog base units it gives.

#include <QFont>

#include "platform/framework/dialog_template.h"

// The font a template names, mapped and drawn like every other face of the program
// (QtFontFace): "MS Sans Serif" is not among the fonts here and becomes Korrin Sans (Liberation
// Sans), whose letters have the widths of the sans-serif the templates were laid out in, so
// texts fill their controls as they were laid out. pointSize is in points (1/72 inch) of the
// screen's logical dpi; 0 or less means 8.
QFont DialogFont(const char* face, int pointSize);

// The base units of a font, the way dialog units are defined: cx is the average width of the
// 52 letters A..Z and a..z, rounded ((width of all / 26 + 1) / 2), cy the font's height in
// pixels (ascent plus descent).
DialogBaseUnits GetDialogBaseUnits(const QFont& font);
