#pragma once
// How often a text occurs in a program's output (overlapping occurrences count too).

#include <string>

inline int Occurrences(const std::string& output, const std::string& text) {
    int count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
        ++count;
    }
    return count;
}
