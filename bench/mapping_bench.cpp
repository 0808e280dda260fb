// World <-> pixel conversion over a million points of a laid-out default box.

#include <benchmark/benchmark.h>

#include <vector>

#include "gbox/gbox.h"

namespace {

constexpr int kPoints = 1'000'000;

GBox LaidOutBox() {
    GBox box;
    box.Layout(RECT{0, 0, 1920, 1080});
    return box;
}

void BM_WorldToPixel(benchmark::State& state) {
    const GBox box = LaidOutBox();
    const int check = static_cast<int>(state.range(0));
    std::vector<double> xs(kPoints), ys(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        // Each product starts with a double, so no division is cut to an integer: x climbs from
        // -0.6 to just under 1.1 while y falls from 1.1 to just above -1.1, and i = 500000 gives
        // (0.25, 0).
        xs[static_cast<size_t>(i)] = -0.6 + 1.7 * i / kPoints;
        ys[static_cast<size_t>(i)] = 1.1 - 2.2 * i / kPoints;
    }
    for (auto _ : state) {
        // 64 bits wide, because a million points whose coordinates add up to 3000 would total 3e9,
        // past the 32-bit limit.
        long long sum = 0;
        for (size_t i = 0; i < xs.size(); ++i) {
            const POINT p = box.WorldToPixel(xs[i], ys[i], check);
            sum += p.x + p.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldToPixel)->Arg(0)->Arg(1)->ArgName("rangeCheck")->Unit(benchmark::kMillisecond);

void BM_PixelToWorld(benchmark::State& state) {
    const GBox box = LaidOutBox();
    for (auto _ : state) {
        double sum = 0;
        int inside = 0;
        for (int i = 0; i < kPoints; ++i) {
            double x, y;
            // The pair repeats after 17280 steps, the least common multiple of 1920 and 1080; i =
            // 2000 asks for (80, 920).
            inside += box.PixelToWorld(i % 1920, i % 1080, &x, &y);
            sum += x + y;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PixelToWorld)->Unit(benchmark::kMillisecond);

}  // namespace
