#pragma once
// A TrueType or OpenType font file given names of the program's own. The records of the file's
// `name` table that name its family or its face are rewritten; every other byte of the file
// (outlines, metrics, hinting instructions) is kept, so its glyphs are drawn exactly as from
// the original file while no other installed font answers to the new names.
//
// Rewritten, for the family "Korrin Sans" and the style "Bold Italic":
//   IDs 1 (family), 16 (typographic family), 21 (WWS family)      "Korrin Sans"
//   IDs 3 (unique identifier), 4 (full name), 18 (Mac full name)  "Korrin Sans Bold Italic"
//   ID 6 (PostScript name)                                        "KorrinSans-BoldItalic"
// in every Unicode and Windows record (UTF-16BE) and every Macintosh record (single bytes: the
// names are ASCII). Records of these IDs on other platforms, and records with language tags
// (name table format 1), are left out, so the old names survive nowhere; all other records are
// kept as they are, in their order.
//
// The new table is appended to the file (4-byte aligned) and the table directory points to it,
// with its checksum, and the checksum adjustment in `head` is made right for the new file; the
// old table stays behind, unreferenced. A file that is not a single sfnt font (a collection,
// truncated, a table beyond the end, no name table, a name record beyond its table) gives
// nothing.

#include <optional>
#include <string>
#include <string_view>

#include "platform/qt/qt_export.h"

struct FontNames {
    std::string_view family;  // ASCII
    std::string_view style;   // ASCII: "Regular", "Bold", "Italic", "Bold Italic"
};

KORRIN_QT_TEST_EXPORT std::optional<std::string> WithFontNames(std::string_view file,
                                                               const FontNames& names);
