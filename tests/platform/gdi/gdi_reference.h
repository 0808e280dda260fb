#pragma once
// The reference drawings of the graphics interface (data/gdi-reference): scripts of surface
// calls on a white surface of a given size, in the default state, with every pixel that is not
// white afterwards. The top folder holds rectangles, lines and pixels (case-NN), pens/ pens and
// brushes, text/ texts in the Liberation faces (tests/platform/text, tests/platform/qt).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/raster.h"
#include "platform/gdi/trace_replay.h"

constexpr int kGdiReferenceCount = 30;

struct GdiReference {
    struct Pixel {
        int x, y;
        uint32_t argb;  // opaque 0xAARRGGBB
    };
    std::string name;    // "case-07", "pens/dash-w1"
    std::string script;  // the whole file; its notes are trace comments
    int width = 0;
    int height = 0;
    std::vector<Pixel> expected;  // row by row
};

// Reads NAME.txt: a "# size WxH" line and "= x y RRGGBB" lines besides the calls.
inline GdiReference LoadGdiReference(const std::string& name) {
    GdiReference ref;
    ref.name = name;
    std::ifstream in(std::string(KORRIN_GDI_REFERENCE_DIR) + "/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    ref.script = text.str();
    std::istringstream lines(ref.script);
    std::string line;
    while (std::getline(lines, line)) {
        int x = 0, y = 0;
        unsigned rgb = 0;
        if (std::sscanf(line.c_str(), "# size %dx%d", &ref.width, &ref.height) == 2) continue;
        if (std::sscanf(line.c_str(), "= %d %d %x", &x, &y, &rgb) == 3) {
            ref.expected.push_back({x, y, 0xFF000000u | rgb});
        }
    }
    std::sort(ref.expected.begin(), ref.expected.end(),
              [](const GdiReference::Pixel& a, const GdiReference::Pixel& b) {
                  return a.y != b.y ? a.y < b.y : a.x < b.x;
              });
    return ref;
}

// The script's call lines: neither its comments nor its pixel lists.
inline std::vector<std::string> GdiReferenceCalls(const std::string& script) {
    std::vector<std::string> out;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#' && line[0] != '=') out.push_back(line);
    }
    return out;
}

// The pixels of a width x height surface, white at first, after the trace's replay on it; the
// surface is of the type given, made on the pixels (a PixelBuffer).
template <class PixelSurface>
std::vector<uint32_t> ReplayedOnWhite(const Trace& trace, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height),
                                 0xFFFFFFFFu);
    {
        PixelSurface surface(PixelBuffer{pixels.data(), width, height, width});
        trace.Replay(surface.hdc());
    }
    return pixels;
}

inline GdiReference LoadGdiReference(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "case-%02d", index);
    return LoadGdiReference(std::string(name));
}

// The names of the references in a folder ("pens"), in order: "pens/dash-w0", ...
inline std::vector<std::string> GdiReferenceNames(const std::string& folder) {
    std::vector<std::string> names;
    const std::filesystem::path dir = std::filesystem::path(KORRIN_GDI_REFERENCE_DIR) / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".txt") {
            names.push_back(folder + "/" + entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
