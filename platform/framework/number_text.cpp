/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale, so the decimal separator is always a point. The int and double overloads share one
 * Format and one Parse template. Parse checks in a fixed order: blanks, sign, syntax, range,
 * finiteness.
 */
#include "platform/framework/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Shared by both kinds: blanks, the optional '+', and a parse that must use every character.
template <typename T>
NumberParse Parse(std::string_view text, T& value) {
    text = Trim(text);
    if (text.empty()) return NumberParse::Empty;
    // from_chars takes no '+'; one is allowed, but not "+-1" or "++1".
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') {
            return NumberParse::Invalid;
        }
    }
    T parsed{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // Comes before the range test because from_chars moves ptr past all the digits even on
    // overflow: as an int, "99999999999" goes on to OutOfRange, while "99999999999x" is Invalid.
    if (ec == std::errc::invalid_argument || ptr != end) return NumberParse::Invalid;
    if (ec == std::errc::result_out_of_range) return NumberParse::OutOfRange;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" as doubles without an error, so they are turned away
        // here.
        if (!std::isfinite(parsed)) return NumberParse::NotFinite;
    }
    value = parsed;
    return NumberParse::Ok;
}

template <typename T>
CString Format(T value) {
    char buffer[32];  // the longest double, "-2.2250738585072014e-308", has 24 characters
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return CString();
    // to_chars writes no terminating zero; the length comes from ptr.
    return CString(std::string_view(buffer, static_cast<size_t>(ptr - buffer)));
}

}  // namespace

CString FormatNumber(int value) { return Format(value); }
CString FormatNumber(double value) { return Format(value); }

NumberParse ParseNumber(std::string_view text, int& value) { return Parse(text, value); }
NumberParse ParseNumber(std::string_view text, double& value) { return Parse(text, value); }
