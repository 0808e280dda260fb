#pragma once
// The 8-bit texts of TextOutA are code page 1252, the western code page of the graphics
// interface: bytes 0x00..0x7F and 0xA0..0xFF are the Unicode characters of the same number
// (Latin-1), and 0x80..0x9F hold the euro sign, typographic quotes, dashes and a few letters
// (0x80 is U+20AC, 0x93 and 0x94 are U+201C and U+201D, 0x9F is U+0178). The five bytes the code
// page leaves unassigned, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, stay the control characters of the
// same number, which no font has: they are drawn as the font's missing-character glyph.

#include <string>
#include <string_view>

#include "platform/text/text_export.h"

// The UTF-16 character of one byte.
KORRIN_TEXT_EXPORT char16_t WideFromCodePage1252(unsigned char byte);

// The text, byte by byte; every byte gives one UTF-16 code unit.
KORRIN_TEXT_EXPORT std::u16string WideFromCodePage1252(std::string_view text);
