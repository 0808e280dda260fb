/*
 * Gives the cases their shared parts: a demo curve built once per size, a pixel comparison and a
 * common way to register. Cases register during static initialization and their bodies run later.
 * A floor is timed only if its picture matches the measured one.
 */
#include "bench/suite/support.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/gdi/vector_state.h"

namespace bench {

void PlotDemoCurve(HDC dc, GBox& box, const Curve& curve) {
    box.MoveToWorld(0.0, 0.0);
    for (size_t i = 0; i < curve.x.size(); ++i) {
        box.LineToWorld(dc, curve.x[i], curve.y[i], 1);
        box.PlotMarker(dc, curve.x[i], curve.y[i], 1, RGB(160, 0, 0), 1);
    }
}

const Curve& DemoCurve(int count) {
    static std::map<int, std::unique_ptr<Curve>> curves;
    // A first request inserts a null pointer, filled below; later requests for that count reuse
    // the curve, and references to it stay valid as the map grows.
    std::unique_ptr<Curve>& curve = curves[count];
    if (!curve) {
        curve = std::make_unique<Curve>();
        curve->x.resize(static_cast<size_t>(count));
        curve->y.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Runs from 1/count to 1, leaving out 0: a count of 4 gives 0.25, 0.5, 0.75, 1.
            const double t = (i + 1) * (1.0 / count);
            const double s = std::sin(6.28 * t);
            curve->x[static_cast<size_t>(i)] = t;
            curve->y[static_cast<size_t>(i)] = s * s;
        }
    }
    return *curve;
}

bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // Alpha is forced opaque on both sides, so 0x00FF0000 equals 0xFFFF0000.
            if ((ra[x] | 0xFF000000u) != (rb[x] | 0xFF000000u)) return false;
        }
    }
    return true;
}

bool CheckFloor(benchmark::State& state, const QImage& floor, const QImage& measured) {
    if (SamePixels(floor, measured)) return true;
    // This doesn't leave the case, so callers must return on false.
    state.SkipWithError("the floor's pixels differ from the measured case's");
    return false;
}

void Register(const std::string& name, std::function<void(benchmark::State&)> body,
              benchmark::TimeUnit unit) {
    benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
        // Whatever ran before (another case's Qt drawing) leaves the same vector state behind
        // for every case: none (platform/gdi/vector_state.h).
        LeaveWideVectorState();
        body(state);
    })->Unit(unit);
}

}  // namespace bench
