#include "tools/korrin-render/options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// The largest picture: up to 16384 pixels a side and 2^26 pixels (256 MiB) in all.
constexpr int kLargestSide = 16384;
constexpr int64_t kLargestArea = int64_t{1} << 26;

struct OptionRow {
    const char* name;       // "--replay"
    const char* shortName;  // "-o", or nullptr
    const char* argument;   // "TRACE", or nullptr for a flag
    const char* help;
    bool (*store)(std::string_view value, RenderOptions& options, std::string* error);
};

bool StoreSize(std::string_view value, RenderOptions& options, std::string* error) {
    const size_t x = value.find('x');
    int w = 0, h = 0;
    auto number = [](std::string_view text, int* out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
        return !text.empty() && ec == std::errc() && end == text.data() + text.size();
    };
    if (x == std::string_view::npos || !number(value.substr(0, x), &w) ||
        !number(value.substr(x + 1), &h) || w < 1 || h < 1 || w > kLargestSide ||
        h > kLargestSide || int64_t{w} * h > kLargestArea) {
        *error = "--size wants WIDTHxHEIGHT with each side from 1 to " +
                 std::to_string(kLargestSide) + " and at most " + std::to_string(kLargestArea) +
                 " pixels, not '" + std::string(value) + "'";
        return false;
    }
    options.width = w;
    options.height = h;
    return true;
}

// "PX,PY": two integers, either may be negative (a click left of or above the picture).
bool StoreClick(std::string_view value, RenderOptions& options, std::string* error) {
    const size_t comma = value.find(',');
    int x = 0, y = 0;
    auto number = [](std::string_view text, int* out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
        return !text.empty() && ec == std::errc() && end == text.data() + text.size();
    };
    if (comma == std::string_view::npos || !number(value.substr(0, comma), &x) ||
        !number(value.substr(comma + 1), &y)) {
        *error = "--click wants PX,PY in client pixels, not '" + std::string(value) + "'";
        return false;
    }
    options.click = true;
    options.clickPoint = POINT{x, y};
    return true;
}

constexpr OptionRow kOptions[] = {
    {"--replay", nullptr, "TRACE", "replay the surface calls of the trace file TRACE",
     [](std::string_view v, RenderOptions& o, std::string*) {
         o.replay = v;
         return true;
     }},
    {"--size", nullptr, "WxH", "size of the white picture in pixels, e.g. 640x480", StoreSize},
    {"--output", "-o", "OUT.png", "write the picture as PNG to OUT.png",
     [](std::string_view v, RenderOptions& o, std::string*) {
         o.output = v;
         return true;
     }},
    {"--click", nullptr, "PX,PY",
     "scene: paint once, click at client pixel PX,PY, then paint the picture", StoreClick},
    {"--trace", nullptr, "OUT.trace", "scene: also write the picture's surface calls as a trace",
     [](std::string_view v, RenderOptions& o, std::string*) {
         o.trace = v;
         return true;
     }},
    {"--help", "-h", nullptr, "show this help and exit",
     [](std::string_view, RenderOptions& o, std::string*) {
         o.help = true;
         return true;
     }},
};

}  // namespace

bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions* options,
                        std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        std::string_view value;
        bool hasValue = false;
        if (const size_t eq = word.find('='); word.starts_with("--") && eq != word.npos) {
            value = word.substr(eq + 1);
            word = word.substr(0, eq);
            hasValue = true;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& r : kOptions) {
            if (word == r.name || (r.shortName != nullptr && word == r.shortName)) row = &r;
        }
        if (row == nullptr) {
            *error = "unknown option '" + std::string(word) + "'";
            return false;
        }
        if (row->argument == nullptr && hasValue) {
            *error = std::string(word) + " takes no argument";
            return false;
        }
        if (row->argument != nullptr && !hasValue) {
            if (i + 1 == args.size()) {
                *error = std::string(word) + " needs an argument " + row->argument;
                return false;
            }
            value = args[++i];
        }
        if (!row->store(value, *options, error)) return false;
    }
    return true;
}

std::string RenderUsage() {
    std::string out =
        "Usage: korrin-render --replay TRACE --size WxH -o OUT.png\n"
        "       korrin-render --size WxH [--click PX,PY] -o OUT.png [--trace OUT.trace]\n"
        "Draws surface calls onto a white picture and writes it as PNG: those of a trace, or\n"
        "the demo view's scene of a default box in a client area of that size.\n\nOptions:\n";
    for (const OptionRow& r : kOptions) {
        std::string names = std::string("  ") +
                            (r.shortName ? std::string(r.shortName) + ", " : "") + r.name +
                            (r.argument ? std::string(" ") + r.argument : "");
        names.resize(std::max<size_t>(names.size() + 2, 28), ' ');
        out += names + r.help + "\n";
    }
    out +=
        "\nExit status: 0 when the picture was written, 1 when it could not be written,\n"
        "2 for a wrong command line, an unreadable trace or a malformed trace line\n"
        "(reported as TRACE:LINE: message; nothing is written then).\n";
    return out;
}
