#pragma once
// The reference drawings of the graphics interface (data/gdi-reference): scripts of surface
// calls on a white surface of a given size, with every pixel that is not white afterwards.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

constexpr int kGdiReferenceCount = 30;

struct GdiReference {
    struct Pixel {
        int x, y;
        uint32_t argb;  // opaque 0xAARRGGBB
    };
    std::string name;    // "case-07"
    std::string script;  // the whole file; its notes are trace comments
    int width = 0;
    int height = 0;
    std::vector<Pixel> expected;  // row by row
};

// Reads case-NN.txt: a "# size WxH" line and "= x y RRGGBB" lines besides the calls.
inline GdiReference LoadGdiReference(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "case-%02d", index);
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
