// World <-> pixel conversion over a million points of a default box laid out on 1920 x 1080,
// beside the floor: the bare formula in a plain loop (no visibility test, no range check, no
// saturation at the 32-bit limits).

#include <vector>

#include "bench/suite/support.h"
#include "gbox/gbox.h"

namespace bench {
namespace {

constexpr int kPoints = 1'000'000;

GBox LaidOutBox() {
    GBox box;
    box.Layout(RECT{0, 0, 1920, 1080});
    return box;
}

// Points across the box and a little beyond it, so the range check refuses some.
struct Points {
    std::vector<double> x, y;
    Points() : x(kPoints), y(kPoints) {
        for (int i = 0; i < kPoints; ++i) {
            x[static_cast<size_t>(i)] = -0.6 + 1.7 * i / kPoints;
            y[static_cast<size_t>(i)] = 1.1 - 2.2 * i / kPoints;
        }
    }
};

const Points& ThePoints() {
    static const Points points;
    return points;
}

void WorldToPixelBox(benchmark::State& state, int rangeCheck) {
    const GBox box = LaidOutBox();
    const Points& p = ThePoints();
    for (auto _ : state) {
        long long sum = 0;
        for (size_t i = 0; i < p.x.size(); ++i) {
            const POINT q = box.WorldToPixel(p.x[i], p.y[i], rangeCheck);
            sum += q.x + q.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void WorldToPixelFloor(benchmark::State& state) {
    const GBox::Mapping m = LaidOutBox().GetMapping();
    const Points& p = ThePoints();
    for (auto _ : state) {
        long long sum = 0;
        for (size_t i = 0; i < p.x.size(); ++i) {
            sum += static_cast<int>(p.x[i] * m.xScale - m.xOffset + 0.5) +
                   static_cast<int>(p.y[i] * m.yScale - m.yOffset + 0.5);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void PixelToWorldBox(benchmark::State& state) {
    const GBox box = LaidOutBox();
    for (auto _ : state) {
        double sum = 0;
        int inside = 0;
        for (int i = 0; i < kPoints; ++i) {
            double x, y;
            inside += box.PixelToWorld(i % 1920, i % 1080, &x, &y);
            sum += x + y;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void PixelToWorldFloor(benchmark::State& state) {
    const GBox::Mapping m = LaidOutBox().GetMapping();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kPoints; ++i) {
            sum += (i % 1920 + m.xOffset) / m.xScale + (i % 1080 + m.yOffset) / m.yScale;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

[[maybe_unused]] const bool registered = [] {
    const auto unit = benchmark::kMillisecond;
    // clang-format off
    Register("WorldToPixel/Box", [](benchmark::State& s) { WorldToPixelBox(s, 0); }, unit);
    Register("WorldToPixel/BoxRangeCheck", [](benchmark::State& s) { WorldToPixelBox(s, 1); },
             unit);
    Register("WorldToPixel/Floor", WorldToPixelFloor, unit);
    Register("PixelToWorld/Box", PixelToWorldBox, unit);
    Register("PixelToWorld/Floor", PixelToWorldFloor, unit);
    // clang-format on
    return true;
}();

}  // namespace
}  // namespace bench
