#pragma once
// CString: the framework's text type. An owned, variable-length string of 8-bit characters with
// value semantics (copies share nothing) and printf-style formatting.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/gdi/gdi_export.h"

#if defined(__GNUC__)
#define KORRIN_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define KORRIN_PRINTF(fmtIndex, firstArg)
#endif

class KORRIN_GDI_EXPORT CString {
public:
    CString() = default;
    CString(const char* text);  // NOLINT: converts like the framework's type; null gives empty.
    explicit CString(std::string_view text) : m_text(text) {}

    CString& operator=(const char* text);

    // Replaces the contents by the printf-style formatting of the arguments (C rules for %d, and
    // %f with width and precision). The C rules hold whatever locale the process runs in: 0.5
    // with "%.2f" gives "0.50" under a comma-decimal locale too. The compiler checks the format
    // against the arguments.
    void Format(const char* format, ...) KORRIN_PRINTF(2, 3);

    // Length in characters (bytes), not counting the terminating zero.
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // The characters as a zero-terminated C string, valid until the next change.
    const char* c_str() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }  // NOLINT: as the framework's type.
    std::string_view view() const { return m_text; }
    const std::string& str() const { return m_text; }

    CString& operator+=(const CString& other);
    friend KORRIN_GDI_EXPORT CString operator+(const CString& a, const CString& b);
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }

private:
    std::string m_text;
};

// Builds a new text from printf-style arguments, by the C rules as Format does.
KORRIN_GDI_EXPORT CString FormatText(const char* format, ...) KORRIN_PRINTF(1, 2);
