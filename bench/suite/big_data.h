#pragma once
// The data of the Big/ group: series of 1e8 points, 1.6 GB each, of which the process holds one
// at a time, either as a SeriesData (with its index) or in QCustomPlot's own container; asking
// for another frees the one held first. So the cases of the group, in whatever order they run,
// never hold more than one such series. What is held is freed before the application ends.
//
// The shapes, i = 0 .. N - 1, t = i / N, N = BigPoints():
//   kSmooth     x = t, y = 0.5 + 0.4 sin(8 pi (t - 0.5)): four periods, through the centre
//               (0.5, 0.5) of the view 0..1 by 0..1
//   kNoisy      x = t, y uniform in 0..1 (a fixed sequence of a 64-bit generator)
//   kLissajous  x = 0.5 + 0.45 sin(6 pi t + 0.5), y = 0.5 + 0.45 sin(8 pi t): x not sorted
// The sines come from a rotation by a fixed angle per point, so the points are quick to make.

#include <cstddef>
#include <span>
#include <vector>

#include "gbox/series_data.h"

class QCustomPlot;

namespace bench {

enum class BigShape { kSmooth, kNoisy, kLissajous };

// The points of each series: 1e8, or the value of KORRIN_BENCH_BIG_POINTS (at least 1000),
// which the suite's smoke test sets small so that it runs the group in a moment.
size_t BigPoints();

// The series of that shape as a SeriesData, made (and indexed) when another is held. It has
// room for BigPoints() / 5 points more, so that appends copy nothing of it.
SeriesData& BigSeries(BigShape shape);
size_t BigAppendRoom();

// The next count points of the smooth shape after those BigSeries(kSmooth) holds, going on past
// t = 1, for the append case.
void SmoothPointsAfter(size_t first, size_t count, std::vector<double>& x, std::vector<double>& y);

// An 800 x 600 QCustomPlot, shown, holding the series of that shape (a graph of sorted keys
// for the sorted shapes, a curve in the points' order for the Lissajous one) with its defaults,
// made when another is held.
QCustomPlot& BigPeerPlot(BigShape shape);

}  // namespace bench
