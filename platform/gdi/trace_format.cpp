/*
 * Writes the parts of a trace line as text: quoted strings, colours, and the names of pen styles
 * and background modes, with the lookups from a name back to its value. Byte texts pass through
 * one escaper, which the quoting functions wrap in their own quote marks, while wide texts are
 * converted to UTF-8 with an escape form of their own. The functions share only the constant name
 * table, so they can be called in any order.
 */
#include "platform/gdi/trace_format.h"

#include <cstdio>

#include "platform/gdi/pen.h"
#include "platform/gdi/utf8.h"

namespace {

// Indexed by the style value itself, so the order must follow the PS_ constants from PS_SOLID to
// PS_INSIDEFRAME.
constexpr const char* kPenStyleNames[] = {"PS_SOLID",      "PS_DASH", "PS_DOT",        "PS_DASHDOT",
                                          "PS_DASHDOTDOT", "PS_NULL", "PS_INSIDEFRAME"};

}  // namespace

std::string EscapeTraceText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, 0xE9 would be negative and print as more than two hex digits; as
        // an unsigned byte it gives \xE9.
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
    return out;
}

std::string QuoteTraceText(std::string_view text) {
    // Appended into one string rather than '"' + inside + '"': GCC 12 at -O3 inlines the
    // insertion of the quote in front of a temporary and warns that the copy may overlap itself
    // (-Wrestrict), which it cannot.
    std::string quoted = "\"";
    quoted += EscapeTraceText(text);
    quoted += '"';
    return quoted;
}

std::string ShownText(std::string_view text) {
    // Built as QuoteTraceText is, for the same reason.
    std::string shown = "'";
    shown += EscapeTraceText(text);
    shown += '\'';
    return shown;
}

std::string QuoteTraceTextW(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    char hex[8];
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        // A proper pair becomes one code point, and ++i steps over its second half: 0xD83D 0xDE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (high || low) {
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
            out += hex;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
            out += hex;
        } else {
            char utf8[4];
            out.append(utf8, EncodeUtf8(c, utf8));
        }
    }
    out += '"';
    return out;
}

std::string FormatTraceColor(COLORREF color) {
    char buffer[16];
    // The mask drops the top byte, so exactly six digits follow 0x.
    std::snprintf(buffer, sizeof buffer, "0x%06X", color & 0x00FFFFFFu);
    return buffer;
}

const char* PenStyleName(int style) { return IsPenStyle(style) ? kPenStyleNames[style] : nullptr; }

int PenStyleOfName(std::string_view name) {
    for (int style = PS_SOLID; style <= PS_INSIDEFRAME; ++style) {
        if (name == kPenStyleNames[style]) return style;
    }
    return -1;
}

const char* BkModeName(int mode) {
    return mode == OPAQUE ? "OPAQUE" : (mode == TRANSPARENT ? "TRANSPARENT" : nullptr);
}

int BkModeOfName(std::string_view name) {
    if (name == "OPAQUE") return OPAQUE;
    if (name == "TRANSPARENT") return TRANSPARENT;
    return 0;
}
