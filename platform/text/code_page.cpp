/*
 * Converts 8-bit text to UTF-16, looking up bytes 0x80..0x9F in a table and widening the others
 * unchanged. The string version calls the byte version, so both map alike.
 */
#include "platform/text/code_page.h"

namespace {

// 0x80..0x9F; the unassigned bytes keep their own number.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

}  // namespace

char16_t WideFromCodePage1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t{byte};
}

std::u16string WideFromCodePage1252(std::string_view text) {
    // One unit per byte, so a position means the same character in both texts.
    std::u16string wide(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        wide[i] = WideFromCodePage1252(static_cast<unsigned char>(text[i]));
    }
    return wide;
}
