// A data series of 1e6 points: the demo curve's shape (curve_cases.cpp: the line and dark red
// 3 x 3 markers at every point, all inside the default box) on 800 x 600 pixels.
//   Box     PlotSeries onto the image, which leaves out the calls whose point stays on the last
//           pixel; Curve/1e6/Box is the same picture by the per-point calls.
//   Widget  the whole repaint of a GBoxWidget showing that series in its default box: the
//           picture (background, frame, ticks, labels, title, series) drawn straight onto the
//           widget's pixels, as a paint on screen does.

#include "bench/suite/on_screen.h"
#include "bench/suite/support.h"
#include "gbox/gbox.h"
#include "gbox/series.h"
#include "platform/gdi/buffer_surface.h"
#include "platform/qt/qt_surface.h"
#include "widget/gbox_widget.h"

namespace bench {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPoints = 1'000'000;
const SeriesStyle kStyle = SeriesStyle().WithMarkers(1, RGB(160, 0, 0));

void Box(benchmark::State& state) {
    const Curve& curve = DemoCurve(kPoints);
    Picture picture(kWidth, kHeight);
    GBox box;
    box.Layout(RECT{0, 0, kWidth, kHeight});
    for (auto _ : state) {
        picture.Clear();  // before the surface: nothing else writes the image while one lives
        QtSurface surface(&picture.image);
        PlotSeries(surface.hdc(), box, curve.x, curve.y, kStyle);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void Widget(benchmark::State& state) {
    const Curve& curve = DemoCurve(kPoints);
    Counting<GBoxWidget> widget;
    widget.resize(kWidth, kHeight);
    widget.addSeries(curve.x, curve.y, kStyle);
    ShowAndSettle(&widget);
    widget.paints = 0;
    for (auto _ : state) widget.repaint();
    if (!Painted(state, widget.paints)) return;
    state.SetItemsProcessed(state.iterations() * kPoints);
}

[[maybe_unused]] const bool registered = [] {
    Register("Series/1e6/Box", Box, benchmark::kMillisecond);
    Register("Series/1e6/Widget", Widget, benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace bench
