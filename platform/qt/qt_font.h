#pragma once
// The Qt font for a logical font (platform/gdi/font.h), chosen the same way on every machine that
// has the font files the program names (qt_font_files.h):
//   "Times New Roman" -> Korrin Serif, "Arial" and the dialog faces ("MS Sans Serif", "MS Shell
//   Dlg", "System") and the empty face -> Korrin Sans, "Courier New" -> Korrin Mono; the names of
//   the files' own families ("Liberation Serif", ...) map to the same. These are the Liberation
//   fonts, metric-compatible with the faces they stand for, so texts keep their widths. Any
//   other face is used when installed, else Korrin Sans; the family bits of the description
//   are not used, so a font read back from a trace maps as the original did.
// The surface draws texts on images and widgets through the text rasteriser (qt_text_font.h,
// platform/text/); Qt fonts draw them on vector devices (SVG, PDF), as real text, and the
// dialogs' texts. A Qt font of a logical font has the rasteriser's em, cell and ascent
// (sized_font.h: a height of 18 in Liberation Serif is a 16-pixel em with a 17-pixel cell) and
// its file: weights above 550 bold, the others normal. Without the program's font files the
// machine's family of the files' name is used and sized by Qt: the largest whole pixel size
// whose cell fits in a positive height, the em itself for a negative one, at most 2048 pixels.
// The glyphs are drawn with the same options everywhere, whatever hint style or subpixel order
// the machine's font configuration asks for: slight hinting (vertical only) and grayscale
// antialiasing (no subpixel colours). Qt still takes one setting from the configuration: where
// it turns antialiasing off, the glyphs are black and white.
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
#include "platform/qt/qt_export.h"
#include "platform/qt/qt_font_files.h"

class QPaintDevice;

class SizedFont;

struct QtFont {
    QFont font;
    QFontMetrics metrics;
    int cellHeight = 0;  // the height of a text's cell, in pixels
    int ascent = 0;      // from the top of the cell to the baseline
    double angle = 0;    // degrees, counter-clockwise
    // The text rasteriser's font of the same file and em (qt_text_font.h), whose cell and ascent
    // these are; null when it has none (no font file loaded).
    const SizedFont* text = nullptr;
};

// Whether Qt can make fonts: a QGuiApplication exists. Without one, says so on standard error,
// once per process.
KORRIN_QT_EXPORT bool QtFontsAvailable();

// The program's family kind of a face name, as mapped above; a face that is not mapped is
// Sans, with `mapped` (when given) false. Needs nothing.
KORRIN_QT_EXPORT FontKind QtFontKind(std::string_view faceName, bool* mapped = nullptr);

// The family drawn for a face name. Without a QGuiApplication: the program's own family for a
// face it maps, else Korrin Sans, without looking at what is installed.
KORRIN_QT_EXPORT QString QtFontFamily(std::string_view faceName);

// The family a file for other programs names (an SVG's font-family): the font's own family and a
// generic one, "Liberation Serif, serif", "Liberation Sans, sans-serif" or "Liberation Mono,
// monospace", so that a program without the program's own family names shows the same faces; a
// face that is not mapped keeps the family QtFontFamily gives, then "sans-serif".
KORRIN_QT_EXPORT QString QtPortableFamily(std::string_view faceName);

// The face at Qt's default size: the family QtFontFamily gives, with the drawing options above.
// Every Qt font the program draws with starts from it.
KORRIN_QT_EXPORT QFont QtFontFace(std::string_view faceName);

// The font for the description on that device (its resolution turns pixels into points);
// nothing without a QGuiApplication.
KORRIN_QT_EXPORT std::optional<QtFont> MakeQtFont(const LogicalFont& font,
                                                  const QPaintDevice* device);
