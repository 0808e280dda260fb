#include "platform/gdi/trace_format.h"

#include <cstdio>

std::string QuoteTraceText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20 || byte > 0x7E) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

std::string FormatTraceColor(COLORREF color) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%06X", color & 0x00FFFFFFu);
    return buffer;
}
