#include "platform/gdi/trace_format.h"

#include <cstdio>

#include "platform/gdi/pen.h"

namespace {

constexpr const char* kPenStyleNames[] = {"PS_SOLID",      "PS_DASH", "PS_DOT",        "PS_DASHDOT",
                                          "PS_DASHDOTDOT", "PS_NULL", "PS_INSIDEFRAME"};

}  // namespace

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
