#pragma once
// The box, the surface and a series as the drawings through the series' index read them
// (gbox/index_plot.cpp, and the per-point path's passing over blocks in gbox/series.cpp): a
// block's bounds against the window and the clip box, and its pixels.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "gbox/axis.h"
#include "gbox/gbox.h"
#include "gbox/point_mapper.h"
#include "gbox/series_data.h"
#include "gbox/series_index.h"
#include "platform/gdi/gdi.h"

// A rectangle of pixels, all four edges included.
struct PixelRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    bool OnePixel() const { return left == right && top == bottom; }
    bool Holds(uint64_t pixel) const {
        const POINT p = UnpackedPixel(pixel);
        return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
    }
};

// Which points of a block a drawing takes: none, all, or some that only its points tell.
enum class Taken { kNone, kAll, kSome };

// The box, the surface and the series as a drawing reads them, once.
class IndexView {
public:
    IndexView(HDC hdc, const GBox& box, const SeriesData& data, bool clip)
        : index(data.Index()),
          x(data.X()),
          y(data.Y()),
          mapper(box, clip),
          m_clip(clip),
          m_xAxis(box.XAxis()),
          m_yAxis(box.YAxis()) {
        box.GetWorld(&m_xMin, &m_yMin, &m_xMax, &m_yMax);
        if (GetClipBox(hdc, &clipBox) == FALSE) clipBox = RECT{0, 0, 0, 0};
    }

    // The points of the block the line goes to: with clipping every one the axes can map, that
    // is every one of a block without values that are not finite; without, those inside the
    // window.
    Taken OnLine(const SeriesBounds& b) const {
        if (m_clip) return b.nonFinite ? Taken::kSome : Taken::kAll;
        return Inside(b);
    }
    // The points of the block inside the window, which take markers. The bounds of a block
    // with a value that is not finite hold every finite point's coordinates and more (a NaN
    // point's other one), so they can only tell that no point is inside.
    Taken Inside(const SeriesBounds& b) const {
        if (b.xMax < m_xMin || b.xMin > m_xMax || b.yMax < m_yMin || b.yMin > m_yMax) {
            return Taken::kNone;
        }
        if (!b.nonFinite && m_xMin <= b.xMin && b.xMax <= m_xMax && m_yMin <= b.yMin &&
            b.yMax <= m_yMax) {
            return Taken::kAll;
        }
        return Taken::kSome;
    }
    // The pixels of a block of finite points all lie in this rectangle: each axis's rule keeps
    // the order of values (reversing it for a negative scale), so the bounds' pixels bound them.
    [[gnu::always_inline]] PixelRect PixelsOf(const SeriesBounds& b) const {
        const int32_t x0 = m_xAxis.Pixel(b.xMin), x1 = m_xAxis.Pixel(b.xMax);
        const int32_t y0 = m_yAxis.Pixel(b.yMin), y1 = m_yAxis.Pixel(b.yMax);
        return PixelRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }
    // The pixel of point i, which must be finite: WorldToPixel's, range check off.
    uint64_t PixelOf(size_t i) const {
        return PackedPixel(POINT{m_xAxis.Pixel(x[i]), m_yAxis.Pixel(y[i])});
    }
    // Whether a rectangle of pixels meets the surface's clip box.
    bool Visible(const PixelRect& r) const {
        return r.right >= clipBox.left && r.left < clipBox.right && r.bottom >= clipBox.top &&
               r.top < clipBox.bottom;
    }

    const SeriesIndex& index;
    std::span<const double> x;
    std::span<const double> y;
    PointMapper mapper;
    RECT clipBox;

private:
    bool m_clip;
    AxisMap m_xAxis;
    AxisMap m_yAxis;
    double m_xMin, m_yMin, m_xMax, m_yMax;
};
