#pragma once
// The command line of korrin-render. Options are rows of one table (options.cpp): each names
// its long form, an optional short form, its argument and help text, and stores its value into
// RenderOptions. A new option is a new field and a new row.

#include <string>
#include <vector>

#include "platform/types.h"

// Without --replay the picture is the view's demo scene of a default box.
struct RenderOptions {
    std::string replay;  // --replay TRACE
    int width = 0;       // --size WxH
    int height = 0;
    std::string output;  // -o / --output OUT.png
    bool click = false;  // --click PX,PY (scene only)
    POINT clickPoint{0, 0};
    std::string trace;  // --trace OUT.trace (scene only)
    bool help = false;  // --help
};

// Reads the arguments after the program name. Options take their argument as the next word or
// after '=' (--size=64x48). On a fault returns false with a message that names the option.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions* options,
                        std::string* error);

// The --help text: a synopsis and one line per option.
std::string RenderUsage();
