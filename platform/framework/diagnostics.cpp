/*
 * Prints through "%s", so a percent sign in text stays literal.
 */
#include "platform/framework/diagnostics.h"

#include <cstdio>

void TRACE(const char* text) {
    if (text == nullptr) return;
    std::fprintf(stderr, "%s", text);
    std::fflush(stderr);
}
