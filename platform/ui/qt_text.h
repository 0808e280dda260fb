#pragma once
// The framework's 8-bit texts as Qt strings. Each byte is one Latin-1 character on screen, the
// same whatever the locale says: "caf\xE9" shows as "café". Qt characters beyond Latin-1 become
// '?' on the way back.

#include <QByteArray>
#include <QString>
#include <string_view>

#include "platform/gdi/text.h"

// Every byte counts, a zero byte included, so a text shown and read back comes back whole.
inline QString ToQString(const CString& text) {
    return QString::fromLatin1(text.view().data(), static_cast<qsizetype>(text.view().size()));
}
// Up to the terminating zero; null gives an empty string.
inline QString ToQString(const char* text) {
    return QString::fromLatin1(text != nullptr ? text : "");
}
inline CString ToCString(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return CString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}
