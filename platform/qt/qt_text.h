#pragma once
// The seam's texts and colours in Qt's terms, the one place where they are converted for the
// surface, the fonts and the window framework alike.
//
// Texts are 8-bit: each byte is one Latin-1 character on screen, the same whatever the locale
// says: "caf\xE9" shows as "café". Qt characters beyond Latin-1 become '?' on the way back.
// (The surface draws TextOutA's bytes as code page 1252, platform/text/code_page.h, which
// differs from Latin-1 in 0x80..0x9F alone: 0x80 is the euro sign there.)
// Colours are COLORREF values (0x00BBGGRR), opaque.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <string_view>

#include "platform/gdi/text.h"
#include "platform/gdi/types.h"

// Every byte counts, a zero byte included, so a text shown and read back comes back whole.
inline QString ToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString ToQString(const CString& text) { return ToQString(text.view()); }
// Up to the terminating zero; null gives an empty string.
inline QString ToQString(const char* text) {
    return QString::fromLatin1(text != nullptr ? text : "");
}
inline CString ToCString(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return CString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// RGB(255, 0, 0) is QColor(255, 0, 0), and back; the way back drops the alpha.
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ToColorRef(const QColor& c) {
    const QColor rgb = c.toRgb();  // a colour of another spec (HSV, CMYK) as its RGB
    return RGB(static_cast<BYTE>(rgb.red()), static_cast<BYTE>(rgb.green()),
               static_cast<BYTE>(rgb.blue()));
}
