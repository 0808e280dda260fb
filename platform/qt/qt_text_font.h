#pragma once
// The font a text is drawn in by the text rasteriser (platform/text/sized_font.h): the same
// choice of file on every machine that has the program's font files (qt_font_files.h).
//   face    the face name's family kind, as for Qt fonts (qt_font.h: "Times New Roman" is
//           Liberation Serif, "Arial" and the empty face Liberation Sans, "Courier New"
//           Liberation Mono); any other face is Liberation Sans, installed or not
//   style   weights above 550 (600, 700, ...) the bold file, the others the regular one; italic
//           the italic file. A style whose file did not load is drawn from the family's nearest
//           one that did (bold italic from italic, then bold, then regular)
//   size    the height and escapement as sized_font.h describes, the height first multiplied by
//           the scale (a device pixel ratio: 2 draws a height of 12 at 24) and rounded
// The faces are read once per process and kept, with every size and glyph made from them. Needs
// a QGuiApplication (the files are loaded through Qt's font database); without one, and when none
// of the family's files loaded, there is no font (null): the surface then has Qt draw the text in
// the machine's family of the files' name (qt_font.h).

#include "platform/gdi/font.h"
#include "platform/qt/qt_export.h"

class FontFace;
class SizedFont;

// The weight above which a text is drawn from the bold file (style, above); Qt fonts take the
// same file (qt_font.h).
constexpr int kBoldAbove = 550;

KORRIN_QT_EXPORT const SizedFont* TextFontFor(const LogicalFont& font, double scale = 1.0);

// The face of the logical font, as above (the face's own metrics, for sizes of other devices).
KORRIN_QT_EXPORT FontFace* TextFaceFor(const LogicalFont& font);
