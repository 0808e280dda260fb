#pragma once
// Shared pieces of the benchmark suite: images and their clear, the demo curve, the floor's
// hand-written line loop, registration under the suite's naming scheme, and the check that a
// floor writes exactly the pixels of the case it stands beside.
//
// Names are Group/Variant. The variant is what is measured: Box (the graph box through the
// seam) or Surface (the seam's primitives), beside the baselines of the same group, run on the
// same image size in the same run: Floor (a plain loop writing the same pixels straight into
// the image's memory, no seam, no text) and QPainter (plain QPainter calls, antialiasing off).

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gbox/gbox.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/types.h"

namespace bench {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// A white RGB32 image (0xFFRRGGBB, as the Qt surface and the buffer surface write it) and its
// pixel memory. Every case that paints a whole picture starts each iteration with Clear, as a
// paint does with its background.
struct Picture {
    QImage image;
    uint32_t* bits;
    ptrdiff_t stride;  // in pixels
    int w, h;          // kept here: the image's own accessors are calls into Qt

    Picture(int width, int height)
        : image(width, height, QImage::Format_RGB32),
          bits(reinterpret_cast<uint32_t*>(image.bits())),
          stride(image.bytesPerLine() / 4),
          w(width),
          h(height) {
        Clear();
    }
    int width() const { return w; }
    int height() const { return h; }
    PixelBuffer buffer() const { return PixelBuffer{bits, w, h, stride}; }
    void Clear() {
        for (int y = 0; y < height(); ++y) {
            uint32_t* row = bits + y * stride;
            std::fill(row, row + width(), kWhite);
        }
    }
};

// The demo curve y = sin²(6.28 t) at `count` points with a step small enough that every point
// lies inside the default box: t = (i + 1) / count for i < count, so t runs up to 1.
struct Curve {
    std::vector<double> x, y;
};
const Curve& DemoCurve(int count);
// The demo view's plotting of a curve: MoveToWorld(0, 0), then LineToWorld and PlotMarker
// (half-size 1, dark red) with the range check on at every point. One copy, out of line, serves
// every case that draws it, so that the cases differ in the surface they draw on and not in how
// the compiler fitted the loop into its caller.
[[gnu::noinline]] void PlotDemoCurve(HDC dc, GBox& box, const Curve& curve);

// The floor's store: one pixel straight into memory, left out when it lies outside the picture,
// as a plain loop that cannot trust its input must do.
// The buffer comes by value, so its fields stay in registers while pixels are stored.
inline void FloorPut(PixelBuffer p, int x, int y, uint32_t value) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(p.width) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(p.height)) {
        p.bits[y * p.stride + x] = value;
    }
}

// The floor's line: a plain Bresenham loop from `from` to `to`, end pixel excluded, one pixel
// per step along the major axis. Ties go the way the seam's line rule sends them (an exact half
// to the smaller coordinate), so the pixels are the seam's. Every store is checked (FloorPut),
// so the walk is along the whole line: for lines that stay near the picture.
inline void FloorLine(PixelBuffer p, POINT from, POINT to, uint32_t value) {
    const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    const int sx = to.x < from.x ? -1 : 1, sy = to.y < from.y ? -1 : 1;
    if (dx >= dy) {
        int error = sy < 0 ? dx : dx - 1;  // the half: down for a rising y, up for a falling one
        int y = from.y;
        for (int x = from.x; x != to.x; x += sx) {
            FloorPut(p, x, y, value);
            error += 2 * dy;
            if (error >= 2 * dx) {
                error -= 2 * dx;
                y += sy;
            }
        }
    } else {
        int error = sx < 0 ? dy : dy - 1;
        int x = from.x;
        for (int y = from.y; y != to.y; y += sy) {
            FloorPut(p, x, y, value);
            error += 2 * dx;
            if (error >= 2 * dy) {
                error -= 2 * dy;
                x += sx;
            }
        }
    }
}

// The floor's rectangle: the outline in black and the inside in white, right and bottom edges
// excluded, by row fills (the seam's rule: a side of 0, or 1 x 1, sets nothing; a side of 1 is
// all outline). Corners in order, the whole rectangle inside.
inline void FloorRectangle(uint32_t* bits, ptrdiff_t stride, const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w == 0 || h == 0 || (w == 1 && h == 1)) return;
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = bits + y * stride;
        if (y == r.top || y == r.bottom - 1 || w == 1) {
            std::fill(row + r.left, row + r.right, kBlack);
        } else {
            row[r.left] = kBlack;
            std::fill(row + r.left + 1, row + r.right - 1, kWhite);
            row[r.right - 1] = kBlack;
        }
    }
}

// True when both images hold the same pixels.
bool SamePixels(const QImage& a, const QImage& b);

// Skips the floor's benchmark with an error when its pixels differ from those of the case it
// stands beside: a floor that writes other pixels would measure other work.
bool CheckFloor(benchmark::State& state, const QImage& floor, const QImage& measured);

// Registers a case under its Group/Variant name, timed in `unit`. Every case reports items per
// second (points, lines, pixels or paints).
void Register(const std::string& name, std::function<void(benchmark::State&)> body,
              benchmark::TimeUnit unit);

}  // namespace bench
