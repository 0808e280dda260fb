#pragma once
// The fuzzers' invariant check: a broken invariant is reported by name and aborts, which
// libFuzzer records as a crash with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Whether every byte of a message is printable ASCII: outside bytes reach messages escaped, so a
// message is one line and controls no terminal.
inline bool Printable(std::string_view message) {
    for (const char c : message) {
        if (c < ' ' || c > '~') return false;
    }
    return true;
}
