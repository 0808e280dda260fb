#pragma once
// The font files the program draws its texts with, loaded as Qt application fonts under family
// names of the program's own. The files' own family names ("Liberation Sans", ...) are also
// those of the older generation of the same fonts, which many machines have installed beside
// them; under names that nothing else provides, the faces come from exactly these files,
// whatever else the machine's font configuration offers.
//
//   kind   family          files in the font folder (from fonts-liberation2)
//   Sans   "Korrin Sans"   LiberationSans-Regular.ttf, -Bold, -Italic, -BoldItalic
//   Serif  "Korrin Serif"  LiberationSerif-Regular.ttf, -Bold, -Italic, -BoldItalic
//   Mono   "Korrin Mono"   LiberationMono-Regular.ttf, -Bold, -Italic, -BoldItalic
//
// The font folder: the environment variable KORRIN_FONT_DIR when it is set and not empty (for
// packagers that install the fonts elsewhere, and for tests), else the folder the build was
// configured with (the CMake cache variable KORRIN_FONT_DIR, by default
// /usr/share/fonts/truetype/liberation2).
//
// A family's files are read at its first use, once per process; calls may come from any thread,
// but only while a QGuiApplication exists (Qt keeps application fonts in its font database),
// which the caller makes sure of. A file that is missing, is not a regular file (a FIFO or a
// device of that name is skipped without being waited on or read), holds more than 64 MiB or
// is not a font is named on standard error, once, with the texts it is used for, and left out;
// the name's bytes outside printable ASCII are shown as \xHH. A family missing only some of its
// styles has Qt draw those from the styles it has (slanted or emboldened); a family with none of
// its files is the machine's own family of the files' name ("Liberation Sans", ...), whichever
// generation the font configuration gives, and pictures may then differ from machine to machine.

#include <QString>
#include <string>

#include "platform/qt/qt_export.h"

enum class FontKind { Sans, Serif, Mono };
enum class FontStyle { Regular, Bold, Italic, BoldItalic };

// The Qt family that draws the kind: the program's own when any of its files loaded, else the
// machine's family of the files' name. Needs a QGuiApplication.
KORRIN_QT_EXPORT QString FontKindFamily(FontKind kind);

// The program's own family name of the kind ("Korrin Serif"), loaded or not; needs nothing.
KORRIN_QT_EXPORT QString OwnFamilyName(FontKind kind);

// The file's family name of the kind ("Liberation Serif"); needs nothing.
KORRIN_QT_EXPORT QString FileFamilyName(FontKind kind);

// The bytes of the kind's file of that style, as read from the font folder, when it loaded
// (the family is loaded first, as FontKindFamily does); empty otherwise. They are handed over
// and not kept: the first call for a file gets them, any later one gets nothing. The text
// rasteriser takes each file's bytes once and draws the same files' glyphs from them
// (qt_text_font.h, platform/text), so the process holds one copy of each file besides Qt's.
// Needs a QGuiApplication; calls may come from any thread.
KORRIN_QT_EXPORT std::string TakeFontFileBytes(FontKind kind, FontStyle style);
