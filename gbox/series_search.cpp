#include "gbox/series_search.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "gbox/index_walk.h"
#include "gbox/series_index.h"

namespace {

// Whether every value of [min, max] can be shown on an axis of the scale.
bool Showable(double min, double max, AxisScale scale) {
    return std::isfinite(min) && std::isfinite(max) && (scale == AxisScale::kLinear || min > 0.0);
}

bool Showable(double v, AxisScale scale) { return Showable(v, v, scale); }

class NearestSearch {
public:
    NearestSearch(const GBox& box, const SeriesData& data, double px, double py, double limit)
        : m_box(box),
          m_x(data.X()),
          m_y(data.Y()),
          m_index(data.Index()),
          m_xAxis(box.XAxis()),
          m_yAxis(box.YAxis()),
          m_px(px),
          m_py(py),
          m_best(limit) {
        box.GetWorld(&m_xMin, &m_yMin, &m_xMax, &m_yMax);
    }

    std::optional<NearestPoint> Run() {
        // The blocks in the series' order, each opened only while it may hold a point nearer
        // than the nearest found: of equally near points the first stays.
        WalkIndex<false>(
            m_index, 0, m_index.size(),
            [&](const SeriesBounds& b, size_t, size_t) {
                return MayHold(b) ? IndexVisit::kOpen : IndexVisit::kTaken;
            },
            [&](size_t first, size_t end) {
                for (size_t k = first; k < end; ++k) Consider(k);
                return false;
            });
        if (!m_found) return std::nullopt;
        return NearestPoint{m_at, m_best};
    }

private:
    // Whether the block's bounds, cut to the window, come nearer than the nearest point found.
    bool MayHold(const SeriesBounds& b) const {
        const double xLo = std::max(b.xMin, m_xMin), xHi = std::min(b.xMax, m_xMax);
        const double yLo = std::max(b.yMin, m_yMin), yHi = std::min(b.yMax, m_yMax);
        if (!(xLo <= xHi && yLo <= yHi)) return false;
        const double dx = Gap(m_xAxis, xLo, xHi, m_px), dy = Gap(m_yAxis, yLo, yHi, m_py);
        return dx * dx + dy * dy < m_best;
    }

    // How far the pixels of lo..hi on the axis lie from p.
    static double Gap(const AxisMap& axis, double lo, double hi, double p) {
        const double a = axis.UnroundedPixel(lo), b = axis.UnroundedPixel(hi);
        return std::max({0.0, std::min(a, b) - p, p - std::max(a, b)});
    }

    void Consider(size_t k) {
        const double x = m_x[k], y = m_y[k];
        if (!m_box.InWorld(x, y)) return;
        const double dx = m_xAxis.UnroundedPixel(x) - m_px;
        const double dy = m_yAxis.UnroundedPixel(y) - m_py;
        const double d = dx * dx + dy * dy;
        if (d < m_best) {
            m_best = d;
            m_at = k;
            m_found = true;
        }
    }

    const GBox& m_box;
    std::span<const double> m_x;
    std::span<const double> m_y;
    const SeriesIndex& m_index;
    AxisMap m_xAxis;
    AxisMap m_yAxis;
    double m_px, m_py;
    double m_xMin = 0, m_yMin = 0, m_xMax = 0, m_yMax = 0;
    double m_best;
    size_t m_at = 0;
    bool m_found = false;
};

}  // namespace

std::optional<NearestPoint> FindNearestPoint(const GBox& box, const SeriesData& data, double px,
                                             double py, double limit) {
    return NearestSearch(box, data, px, py, limit).Run();
}

SeriesBounds ShowableBounds(const SeriesData& data, AxisScale xScale, AxisScale yScale) {
    const SeriesIndex& index = data.Index();
    const std::span<const double> x = data.X(), y = data.Y();
    SeriesBounds bounds = SeriesBounds::Empty();
    // From the top block down: a block of showable points whole, the others opened.
    WalkIndex<false>(
        index, 0, index.size(),
        [&](const SeriesBounds& b, size_t, size_t) {
            if (!(b.xMin <= b.xMax)) return IndexVisit::kTaken;  // no x but NaN
            if (!b.nonFinite && Showable(b.xMin, b.xMax, xScale) &&
                Showable(b.yMin, b.yMax, yScale)) {
                bounds.Merge(b);
                return IndexVisit::kTaken;
            }
            return IndexVisit::kOpen;
        },
        [&](size_t first, size_t end) {
            for (size_t k = first; k < end; ++k) {
                if (Showable(x[k], xScale) && Showable(y[k], yScale)) {
                    bounds.Merge(SeriesBounds{x[k], x[k], y[k], y[k], false});
                }
            }
            return false;
        });
    return bounds;
}
