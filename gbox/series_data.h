#pragma once
// SeriesData: the points of a data series, owned, with the index that PlotSeries draws them
// through (gbox/series_index.h, gbox/index_plot.h), kept up to date by every change.
//
// The points are x and y in two vectors of equal length: Assign and Append take min(x.size(),
// y.size()) points of what they are given, as PlotSeries does, and drop the extra values of the
// longer span. Any double is a value: NaN and the infinities are kept and drawn as PlotSeries
// draws them.
//
//   SeriesData data(x, y);            // copies the points and indexes them in one pass
//   data.Append(moreX, moreY);        // the points added, then the blocks above them
//   PlotSeries(dc, box, data, style); // the same pixels as PlotSeries(dc, box, x, y, style)
//
// Costs: Assign reads its points once to copy them and once to index them; Append of k points
// onto n copies the k points (the vectors grow by doubling, so a vector that is full is copied
// whole, which Reserve avoids) and reads fewer than SeriesIndex::kLeafPoints points besides,
// plus 8 blocks per level of the index (about log8(n / 64)). The index adds about 0.71 bytes a
// point to the 16 of the points (SeriesIndex::MemoryBytes).
//
// The spans handed to Assign and Append must not lie in this series' own vectors (X(), Y()); an
// assert catches that in builds with asserts.

#include <cstddef>
#include <span>
#include <vector>

#include "gbox/gbox_export.h"
#include "gbox/series_index.h"

class KORRIN_GBOX_EXPORT SeriesData {
public:
    SeriesData() = default;
    SeriesData(std::span<const double> x, std::span<const double> y) { Assign(x, y); }

    // The points (x[i], y[i]), i < min(x.size(), y.size()), instead of those held.
    void Assign(std::span<const double> x, std::span<const double> y);
    // The same, taking over the vectors (the longer one cut to the shorter one's length).
    void Assign(std::vector<double>&& x, std::vector<double>&& y);
    // The points (x[i], y[i]), i < min(x.size(), y.size()), after those held.
    void Append(std::span<const double> x, std::span<const double> y);
    // One point after those held.
    void Append(double x, double y);
    // Room for n points in all, so that appends up to n copy nothing held.
    void Reserve(size_t n);
    // No points.
    void Clear();

    size_t size() const { return m_x.size(); }
    bool empty() const { return m_x.empty(); }
    // The points' coordinates, size() of each; valid until the next change.
    std::span<const double> X() const { return m_x; }
    std::span<const double> Y() const { return m_y; }
    const SeriesIndex& Index() const { return m_index; }

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
    SeriesIndex m_index;
};
