#include "platform/gdi/text.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>

namespace {

// The C locale, made once for the whole run; null only when the C library cannot make one.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// Puts the C locale in force for the calling thread while it lives. The process's locale, which
// a program (or Qt's application object) may have set from the environment, and other threads
// are left alone.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(CLocale() != locale_t{} ? uselocale(CLocale()) : locale_t{}) {}
    ~CLocaleScope() {
        if (m_previous != locale_t{}) uselocale(m_previous);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

std::string FormatArgs(const char* format, va_list args) {
    if (format == nullptr) return {};
    const CLocaleScope cRules;
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed <= 0) return {};
    std::string out(static_cast<size_t>(needed), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

}  // namespace

CString::CString(const char* text) : m_text(text != nullptr ? text : "") {}

CString& CString::operator=(const char* text) {
    m_text = text != nullptr ? text : "";
    return *this;
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    m_text = FormatArgs(format, args);
    va_end(args);
}

CString& CString::operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString out(a);
    out += b;
    return out;
}

CString FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CString out(std::string_view(FormatArgs(format, args)));
    va_end(args);
    return out;
}
