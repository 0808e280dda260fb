#pragma once
// The Qt font for a logical font (platform/gdi/font.h), chosen the same way on every machine that
// has the font files the program names (qt_font_files.h):
//   "Times New Roman" -> Korrin Serif, "Arial" and the dialog faces ("MS Sans Serif", "MS Shell
//   Dlg", "System") and the empty face -> Korrin Sans, "Courier New" -> Korrin Mono; the names of
//   the files' own families ("Liberation Serif", ...) map to the same. These are the Liberation
//   fonts, metric-compatible with the faces they stand for, so texts keep their widths. Any
//   other face is used when installed, else Korrin Sans; the family bits of the description
//   are not used, so a font read back from a trace maps as the original did.
// The glyphs are drawn with the same options everywhere, whatever hint style or subpixel order
// the machine's font configuration asks for: slight hinting (vertical only) and grayscale
// antialiasing (no subpixel colours). Qt still takes one setting from the configuration: where
// it turns antialiasing off, the glyphs are black and white.
// Height: positive is the cell height (ascent + descent) in pixels; the glyphs come from the
// largest whole pixel size whose cell fits in it (Liberation Serif 16 px glyphs have a 17 px
// cell, so height 18 uses them and leaves one free row at the bottom). Negative is the character
// height (the em size) in pixels, and the cell is that size's ascent + descent. 0 means the
// default cell of 16 pixels. Sizes beyond 2048 pixels are drawn at 2048.
// Weight 0 (or less) is normal, 1..1000 is the weight on the same scale (Qt 6 uses it too).
// Escapement turns the text counter-clockwise by tenths of a degree about its reference point;
// orientation follows the escapement. The width is not used: glyphs keep their own proportions.
//
// Qt makes fonts only inside a QGuiApplication (or a QApplication). Without one, the functions
// here do not touch Qt's font database (which would abort the program): the first call says on
// standard error, once per process, what is missing and what to do, and no font is made.

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <optional>
#include <string_view>

#include "platform/gdi/font.h"

class QPaintDevice;

struct QtFont {
    QFont font;
    QFontMetrics metrics;
    int cellHeight = 0;  // the height of a text's cell, in pixels
    int ascent = 0;      // from the top of the cell to the baseline
    double angle = 0;    // degrees, counter-clockwise
};

// The family drawn for a face name. Without a QGuiApplication: the program's own family for a
// face it maps, else Korrin Sans, without looking at what is installed.
QString QtFontFamily(std::string_view faceName);

// The face at Qt's default size: the family QtFontFamily gives, with the drawing options above.
// Every Qt font the program draws with starts from it.
QFont QtFontFace(std::string_view faceName);

// The font for the description on that device (its resolution turns pixels into points);
// nothing without a QGuiApplication.
std::optional<QtFont> MakeQtFont(const LogicalFont& font, const QPaintDevice* device);
