// The full demo paint, as the view paints it on the Qt surface of an RGB32 picture, for box
// settings an embedding program or a user could pass: tick counts of 0, a million and the int
// maximum, world windows of +-1e308, equal, reversed, NaN and infinite bounds, extreme
// percentages and tick lengths, and lines from points near the 32-bit limits. Each case runs at
// 1 x 1, 800 x 600 and 16384 x 16384 pixels, beside the default paint at the same size
// ("default"), which is the case's baseline.
//
// "Paint/..." is a whole paint of the view: every change of the picture invalidates the view
// with erasing, so each paint first fills the client area with the class brush (the window
// colour, as the window's default erase does) and then draws the scene. "Scene/..." is the
// scene alone, on the picture as the previous paint left it.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "app/scene.h"
#include "platform/qt/qt_surface.h"
#include "platform/ui/wnd.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr ClickReadout kReadout{{600, 120}, 0.4375, 0.75};

// The 50th curve point, accumulated as the paint accumulates it.
std::pair<double, double> CurvePoint50() {
    double t = 0.0;
    for (int i = 0; i < 50; ++i) t += 0.01;
    return {t, std::sin(6.28 * t) * std::sin(6.28 * t)};
}

void WorldUnrounded(GBox& box, double xMin, double yMin, double xMax, double yMax) {
    box.m_roundScales = 0;
    box.SetWorld(xMin, yMin, xMax, yMax);
}

void Ticks(GBox& box, int xTicks, int yTicks) { box.SetTicks(xTicks, yTicks, 4, 4, 2, 2); }

struct Case {
    const char* name;
    void (*setUp)(GBox& box);
};

const Case kCases[] = {
    {"default", [](GBox&) {}},
    {"ticks 0", [](GBox& b) { Ticks(b, 0, 0); }},
    {"ticks 1e6", [](GBox& b) { Ticks(b, 1000000, 1000000); }},
    {"ticks INT_MAX", [](GBox& b) { Ticks(b, INT_MAX, INT_MAX); }},
    {"ticks INT_MIN", [](GBox& b) { Ticks(b, INT_MIN, INT_MIN); }},
    {"world +-1e308", [](GBox& b) { b.SetWorld(-1e308, -1e308, 1e308, 1e308); }},
    {"world +-1e308 unrounded", [](GBox& b) { WorldUnrounded(b, -1e308, -1e308, 1e308, 1e308); }},
    {"world +-1e308, 4 digits",
     [](GBox& b) {
         b.SetWorld(-1e308, -1e308, 1e308, 1e308);
         b.SetTicks(4, 8, 4, 4, 4, 4);
     }},
    {"world equal bounds", [](GBox& b) { b.SetWorld(1, 1, 1, 1); }},
    {"world reversed", [](GBox& b) { b.SetWorld(1, 1, -0.5, -1); }},
    {"world NaN", [](GBox& b) { b.SetWorld(kNaN, kNaN, kNaN, kNaN); }},
    {"world +-inf", [](GBox& b) { b.SetWorld(-kInf, -kInf, kInf, kInf); }},
    {"world inf/NaN mixed", [](GBox& b) { b.SetWorld(0, -kInf, kInf, kNaN); }},
    {"percent 0,0,100,100", [](GBox& b) { b.SetScreenPercent(0, 0, 100, 100); }},
    {"percent 100,100,100,100", [](GBox& b) { b.SetScreenPercent(100, 100, 100, 100); }},
    {"percent INT_MIN..INT_MAX",
     [](GBox& b) { b.SetScreenPercent(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
    // Tick lengths of the int limits: every tick ends near +-2^31.
    {"tick length INT_MAX/INT_MIN", [](GBox& b) { b.SetTicks(4, 8, INT_MAX, INT_MIN, 2, 2); }},
    // A window a few millionths wide around one curve point: the origin, where the pen starts,
    // lies near (-2^31, +2^31), and the first line of the curve runs from there into the box.
    {"line from near -2^31",
     [](GBox& b) {
         const auto [t, y] = CurvePoint50();
         WorldUnrounded(b, t - 1e-6, y - 1e-14, t + 1e-6, y + 1e-14);
     }},
    // Not a hostile value: the most ticks an edge draws, one per pixel, to show the bound.
    {"ticks at the limit (1/px)",
     [](GBox& b) {
         b.SetScreenPercent(0, 0, 100, 100);
         Ticks(b, 16384, 16384);
     }},
    // The same with labels of some 300 characters each: +-1e307 printed with 4 decimals.
    {"ticks at the limit, +-1e307",
     [](GBox& b) {
         b.SetScreenPercent(0, 0, 100, 100);
         WorldUnrounded(b, -1e307, -1e307, 1e307, 1e307);
         b.SetTicks(16384, 16384, 4, 4, 4, 4);
     }},
};

QImage& Picture(int width, int height) {
    static std::map<std::pair<int, int>, QImage> pictures;
    QImage& image = pictures[{width, height}];
    if (image.isNull()) {
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    return image;
}

// The view's default erase: the update area, here the whole client area, in the class brush.
void Erase(QImage& image) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(GetRValue(window), GetGValue(window), GetBValue(window)));
}

void Paint(benchmark::State& state, const Case& c, int width, int height, bool erase) {
    QImage& image = Picture(width, height);
    GBox box;
    c.setUp(box);
    const GBox settings = box;
    {  // one paint before timing: the first paint loads fonts and fills the glyph caches
        QtSurface surface(&image);
        DrawScene(surface.hdc(), RECT{0, 0, width, height}, box, kReadout);
    }
    for (auto _ : state) {
        box = settings;  // the paint moves the pen; every paint starts from the same box
        if (erase) Erase(image);
        QtSurface surface(&image);
        DrawScene(surface.hdc(), RECT{0, 0, width, height}, box, kReadout);
    }
    benchmark::DoNotOptimize(image.constBits());
}

[[maybe_unused]] const int kRegistered = [] {
    constexpr std::pair<int, int> kSizes[] = {{1, 1}, {800, 600}, {16384, 16384}};
    for (const bool erase : {true, false}) {
        for (const std::pair<int, int>& size : kSizes) {
            // Plain names, not a structured binding: clang before 16 cannot capture one.
            const int width = size.first;
            const int height = size.second;
            for (const Case& c : kCases) {
                const std::string name = std::string(erase ? "Paint/" : "Scene/") +
                                         std::to_string(width) + "x" + std::to_string(height) +
                                         "/" + c.name;
                benchmark::RegisterBenchmark(name.c_str(), [&c, width, height,
                                                            erase](benchmark::State& s) {
                    Paint(s, c, width, height, erase);
                })->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return 0;
}();

}  // namespace
