// Series of 1e8 points (big_data.h) drawn through their index: PlotSeries on a SeriesData onto
// an 800 x 600 image, in a box over 10..90 % of it, clipped at the frame as the widget draws,
// a one-pixel line unless said:
//   Big/SmoothWhole/Box     the smooth curve in its whole view, 0..1 by 0..1
//   Big/SmoothZoom/Box      the same zoomed 100 x about the centre, 0.495..0.505 on both axes
//   Big/NoisyWhole/Box      y random, whole view
//   Big/NoisyZoom/Box       y random, zoomed 100 x about the centre
//   Big/Lissajous/Box       a Lissajous curve (x not sorted), whole view
//   Big/SmoothMarkers/Box   the smooth curve with 3 x 3 markers at every point, whole view
//   Big/Index/Build         building the index of the smooth curve's points anew
//   Big/Append/Box          SeriesData::Append of 1000 points of the smooth curve (after t = 1,
//                           outside the view) and then Big/SmoothWhole/Box's drawing
// Beside the baselines of the same run:
//   Big/Read/1e8            one pass summing x and y of the 1e8 points
//   Big/<case>/QCustomPlot  QCustomPlot's replot of the same data and view on an 800 x 600
//                           plot, with its defaults (adaptive sampling on): a graph for sorted
//                           x, a curve for the Lissajous one, 3 x 3 squares for the markers
// The drawing cases report T in their label, the pairs of consecutive points whose pixels
// differ with their line's pixels meeting the frame: what the per-point calls would draw.

#include <qcustomplot.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "bench/suite/big_data.h"
#include "bench/suite/support.h"
#include "gbox/gbox.h"
#include "gbox/series.h"
#include "gbox/series_data.h"
#include "gbox/series_index.h"
#include "platform/qt/qt_surface.h"

namespace bench {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct View {
    double xMin, yMin, xMax, yMax;
};
constexpr View kWhole{0.0, 0.0, 1.0, 1.0};
constexpr View kZoom{0.495, 0.495, 0.505, 0.505};

const SeriesStyle kLine = SeriesStyle::Line(RGB(0, 0, 200)).Clipped();
const SeriesStyle kMarkers = kLine.WithMarkers(1, RGB(160, 0, 0));

GBox BoxOn(const View& view) {
    GBox box;
    box.m_roundScales = 0;
    box.SetWorld(view.xMin, view.yMin, view.xMax, view.yMax);
    box.SetScreenPercent(10, 10, 90, 90);
    box.Layout(RECT{0, 0, kWidth, kHeight});
    return box;
}

// T of the first BigPoints() points in the box, worked out once for each case.
double PixelChanges(const std::string& name, const GBox& box, const SeriesData& data) {
    static std::map<std::string, double> known;
    if (const auto it = known.find(name); it != known.end()) return it->second;
    const RECT frame = box.GetPixelRect();
    const std::span<const double> x = data.X(), y = data.Y();
    double changes = 0;
    POINT last = box.WorldToPixel(x[0], y[0], 0);
    const size_t n = BigPoints();
    for (size_t i = 1; i < n; ++i) {
        const POINT p = box.WorldToPixel(x[i], y[i], 0);
        if (p == last) continue;
        if (std::max(p.x, last.x) >= frame.left && std::min(p.x, last.x) <= frame.right &&
            std::max(p.y, last.y) >= frame.top && std::min(p.y, last.y) <= frame.bottom) {
            ++changes;
        }
        last = p;
    }
    known[name] = changes;
    return changes;
}

void Draw(benchmark::State& state, const std::string& name, BigShape shape, const View& view,
          const SeriesStyle& style) {
    const SeriesData& data = BigSeries(shape);
    GBox box = BoxOn(view);
    state.SetLabel("T=" + std::to_string(static_cast<int64_t>(PixelChanges(name, box, data))));
    Picture picture(kWidth, kHeight);
    for (auto _ : state) {
        picture.Clear();
        QtSurface surface(&picture.image);
        PlotSeries(surface.hdc(), box, data, style);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(BigPoints()));
}

void Append(benchmark::State& state) {
    SeriesData& data = BigSeries(BigShape::kSmooth);
    GBox box = BoxOn(kWhole);
    Picture picture(kWidth, kHeight);
    constexpr size_t kAdded = 1000;
    std::vector<double> x, y;  // the points to come, made a few thousand appends at a time
    size_t next = 0;
    for (auto _ : state) {
        if (next + kAdded > x.size()) {
            state.PauseTiming();
            SmoothPointsAfter(data.size(), std::max(kAdded, BigAppendRoom() / 20), x, y);
            next = 0;
            state.ResumeTiming();
        }
        data.Append(std::span(x).subspan(next, kAdded), std::span(y).subspan(next, kAdded));
        next += kAdded;
        picture.Clear();
        QtSurface surface(&picture.image);
        PlotSeries(surface.hdc(), box, data, kLine);
        benchmark::ClobberMemory();
        if (data.size() + BigAppendRoom() / 4 > BigPoints() + BigAppendRoom()) break;  // no room
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kAdded));
}

void Build(benchmark::State& state) {
    const SeriesData& data = BigSeries(BigShape::kSmooth);
    const std::span<const double> x = data.X().first(BigPoints()), y = data.Y().first(BigPoints());
    SeriesIndex index;
    for (auto _ : state) {
        index.Build(x, y);
        benchmark::DoNotOptimize(index.Block(0, 0));
    }
    // Counters would have to be in every case of the suite for its table: a label says it.
    char memory[64];
    std::snprintf(memory, sizeof memory, "%.3f bytes a point",
                  static_cast<double>(index.MemoryBytes()) / static_cast<double>(BigPoints()));
    state.SetLabel(memory);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(BigPoints()));
}

// Four sums, so that the pass waits on memory rather than on one chain of additions.
void Read(benchmark::State& state) {
    const SeriesData& data = BigSeries(BigShape::kSmooth);
    const double* x = data.X().data();
    const double* y = data.Y().data();
    const size_t n = BigPoints() & ~size_t{1};
    for (auto _ : state) {
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (size_t i = 0; i < n; i += 2) {
            s0 += x[i];
            s1 += y[i];
            s2 += x[i + 1];
            s3 += y[i + 1];
        }
        benchmark::DoNotOptimize(s0 + s1 + s2 + s3);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(BigPoints()));
}

void Peer(benchmark::State& state, BigShape shape, const View& view, bool markers) {
    QCustomPlot& plot = BigPeerPlot(shape);
    plot.xAxis->setRange(view.xMin, view.xMax);
    plot.yAxis->setRange(view.yMin, view.yMax);
    if (auto* graph = qobject_cast<QCPGraph*>(plot.plottable(0))) {
        graph->setScatterStyle(markers ? QCPScatterStyle(QCPScatterStyle::ssSquare, 3)
                                       : QCPScatterStyle());
    }
    for (auto _ : state) plot.replot();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(BigPoints()));
}

struct DrawCase {
    const char* name;
    BigShape shape;
    View view;
    bool markers;
};
const DrawCase kDrawCases[] = {
    {"SmoothWhole", BigShape::kSmooth, kWhole, false},
    {"SmoothZoom", BigShape::kSmooth, kZoom, false},
    {"NoisyWhole", BigShape::kNoisy, kWhole, false},
    {"NoisyZoom", BigShape::kNoisy, kZoom, false},
    {"Lissajous", BigShape::kLissajous, kWhole, false},
    {"SmoothMarkers", BigShape::kSmooth, kWhole, true},
};

[[maybe_unused]] const bool registered = [] {
    Register("Big/Read/1e8", Read, benchmark::kMillisecond);
    for (const DrawCase& c : kDrawCases) {
        const std::string group = std::string("Big/") + c.name;
        Register(
            group + "/Box",
            [c, group](benchmark::State& state) {
                Draw(state, group, c.shape, c.view, c.markers ? kMarkers : kLine);
            },
            benchmark::kMillisecond);
        Register(
            group + "/QCustomPlot",
            [c](benchmark::State& state) { Peer(state, c.shape, c.view, c.markers); },
            benchmark::kMillisecond);
    }
    Register("Big/Index/Build", Build, benchmark::kMillisecond);
    Register("Big/Append/Box", Append, benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace bench
