// A live stream: a GBoxWidget of 800 x 600 showing a series of 1e7 points (the demo curve's
// shape, a one-pixel line) that grows at the end, as examples/live-plot's does.
//   Repaint         the widget's repaint alone, the series as it is;
//   AppendRepaint   appendData of 1000 new points, then the repaint: what one frame of a stream
//                   costs. The points come after the window, so the picture stays the same and
//                   the difference is the appending.

#include <vector>

#include "bench/suite/on_screen.h"
#include "bench/suite/support.h"
#include "widget/gbox_widget.h"

namespace bench {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPoints = 10'000'000;
constexpr int kAppended = 1000;

void Stream(benchmark::State& state, bool append) {
    const Curve& curve = DemoCurve(kPoints);
    Counting<GBoxWidget> widget;
    widget.resize(kWidth, kHeight);
    const GBoxWidget::SeriesId id = widget.addSeries(curve.x, curve.y);
    widget.setWorld(QRectF(0, 0, 1, 1));
    ShowAndSettle(&widget);
    // The points that follow the curve, just past its end.
    std::vector<double> x(kAppended), y(kAppended, 0.5);
    double next = 1.0;
    const auto more = [&] {
        for (double& v : x) v = (next += 1e-7);
        widget.appendData(id, x, y);
    };
    // A stream's series has room to grow into once it has grown: its storage doubles now and
    // then, which the frames between pay a share of that tends to nothing. The first append
    // makes that room here, before the timing.
    if (append) more();
    widget.repaint();
    widget.paints = 0;
    for (auto _ : state) {
        if (append) more();
        widget.repaint();
    }
    if (!Painted(state, widget.paints)) return;
    state.SetItemsProcessed(state.iterations() * kPoints);
}

[[maybe_unused]] const bool registered = [] {
    Register(
        "Stream/1e7/Repaint", [](benchmark::State& state) { Stream(state, false); },
        benchmark::kMillisecond);
    Register(
        "Stream/1e7/AppendRepaint", [](benchmark::State& state) { Stream(state, true); },
        benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace bench
