#include "gbox/index_plot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gbox/axis.h"
#include "gbox/column_cover.h"
#include "gbox/index_view.h"
#include "gbox/index_walk.h"
#include "gbox/point_mapper.h"
#include "gbox/series_index.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/raster.h"

bool IndexDraws(const GBox& box, const SeriesStyle& style) {
    if (box.XAxisScale() != AxisScale::kLinear || box.YAxisScale() != AxisScale::kLinear) {
        return false;
    }
    const SeriesLine& line = style.line;
    return !line.shown ||
           (line.width <= 1 && (line.style == PS_SOLID || line.style == PS_INSIDEFRAME));
}

namespace {

// The body of a polyline, its points before the last run on the last pixel: the same pixels as
// its lines drawn with both ends (every point's pixel is the start of a later line, so the end
// pixels add nothing), drawn with fewer lines. A line along one column or row, and a block
// whose points share one, go into a span of that column or row that waits for the next line
// that leaves it, so that a thousand blocks and moves on one column are one line. A point read
// from the series is a cache miss, so the pen at a block's last point is only mapped when a
// line leaves from it, and a block on the span's column or row is taken without reading its
// first point: the line into it runs along the span.
class BodyLine {
public:
    BodyLine(HDC hdc, const IndexView& view, ColumnCover& columns, uint64_t pen)
        : m_hdc(hdc), m_view(view), m_columns(columns), m_clip(view.clipBox), m_pen(pen) {}
    BodyLine(const BodyLine&) = delete;
    BodyLine& operator=(const BodyLine&) = delete;

    // The line goes on to the pixel.
    [[gnu::always_inline]] void Point(uint64_t pixel) {
        const POINT b = UnpackedPixel(pixel);
        // The span holds the pen, so a move along its column or row leaves it one span.
        if (m_pending) {
            if (m_span.left == m_span.right && b.x == m_span.left) {
                m_span.top = std::min(m_span.top, b.y);
                m_span.bottom = std::max(m_span.bottom, b.y);
                SetPen(pixel);
                return;
            }
            if (m_span.top == m_span.bottom && b.y == m_span.top) {
                m_span.left = std::min(m_span.left, b.x);
                m_span.right = std::max(m_span.right, b.x);
                SetPen(pixel);
                return;
            }
        }
        const uint64_t pen = Pen();
        if (pixel == pen) return;
        if (m_pending) DrawSpan();
        const POINT a = UnpackedPixel(pen);
        SetPen(pixel);
        if (a.x == b.x || a.y == b.y) {
            m_span = PixelRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                               std::max(a.y, b.y)};
            m_pending = true;
            return;
        }
        const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
        if ((dx == 1 || dx == -1) && (dy > 1 || dy < -1)) {
            SplitIntoColumns(a, b);
            return;
        }
        LineFromTo(m_hdc, a, b);
    }

    // The line goes on through the block of points first..last, whose pixels all lie in r: r
    // is one column or one row of pixels, or lies outside the clip box (visible false), where
    // the block's own lines draw nothing.
    void Block(size_t first, size_t last, const PixelRect& r, bool visible) {
        if (visible && m_pending && Along(r)) {
            Merge(r);
            m_penAt = last;
            return;
        }
        Point(m_view.PixelOf(first));
        m_penAt = last;
        if (!visible) {
            if (m_pending) DrawSpan();
            return;
        }
        // The span and r both hold the block's first pixel now, so when both are one column
        // (or row) it is the same one.
        if (m_pending) {
            if (Along(r)) {
                Merge(r);
                return;
            }
            DrawSpan();
        }
        m_span = r;
        m_pending = true;
    }

    // Draws what waits.
    void Finish() {
        if (m_pending) DrawSpan();
    }

    // The pixel of the last point the line went to.
    uint64_t Pen() {
        if (m_penAt != kMapped) {
            m_pen = m_view.PixelOf(m_penAt);
            m_penAt = kMapped;
        }
        return m_pen;
    }

private:
    static constexpr size_t kMapped = ~size_t{0};

    // A steep line from a to the next column, b: its pixels are a run down a's column and a run
    // down b's (raster.h's rule, through ClipLine cut at each column). The first goes to the
    // columns' cover, and the second, with b, is the span, so that the noise of a dense series,
    // whose lines from column to column are long, is drawn a band of rows at a time.
    void SplitIntoColumns(POINT a, POINT b) {
        int64_t top, bottom;
        if (RunInColumn(a, b, a.x, top, bottom)) {
            m_columns.Add(a.x, static_cast<int32_t>(top), static_cast<int32_t>(bottom));
        }
        m_span = PixelRect{b.x, b.y, b.x, b.y};
        if (RunInColumn(a, b, b.x, top, bottom)) {
            m_span.top = static_cast<int32_t>(std::min<int64_t>(top, b.y));
            m_span.bottom = static_cast<int32_t>(std::max<int64_t>(bottom, b.y));
        }
        m_pending = true;
    }

    // The rows top..bottom of the line's pixels in the column, inside the clip box; false when
    // none lies there.
    bool RunInColumn(POINT a, POINT b, LONG column, int64_t& top, int64_t& bottom) const {
        if (column < m_clip.left || column >= m_clip.right) return false;
        const LineWalk run = ClipLine(a, b, RECT{column, m_clip.top, column + 1, m_clip.bottom});
        if (run.count == 0) return false;
        const int64_t end = run.y + int64_t{run.count - 1} * run.majorStep;
        top = std::min<int64_t>(run.y, end);
        bottom = std::max<int64_t>(run.y, end);
        return true;
    }

    void SetPen(uint64_t pixel) {
        m_pen = pixel;
        m_penAt = kMapped;
    }

    // Whether r lies on the span's column, or on its row: then the line from the pen (in the
    // span) to r's first pixel runs along it, and the span, that line and r make one span.
    bool Along(const PixelRect& r) const {
        return (m_span.left == m_span.right && r.left == r.right && r.left == m_span.left) ||
               (m_span.top == m_span.bottom && r.top == r.bottom && r.top == m_span.top);
    }

    void Merge(const PixelRect& r) {
        m_span = PixelRect{std::min(m_span.left, r.left), std::min(m_span.top, r.top),
                           std::max(m_span.right, r.right), std::max(m_span.bottom, r.bottom)};
    }

    // The span's pixels inside the clip box: a column goes to the columns' cover, a row is one
    // line (a line sets the pixels from its start up to the one before its end).
    void DrawSpan() {
        m_pending = false;
        const int64_t left = std::max<int64_t>(m_span.left, m_clip.left);
        const int64_t right = std::min<int64_t>(m_span.right, int64_t{m_clip.right} - 1);
        const int64_t top = std::max<int64_t>(m_span.top, m_clip.top);
        const int64_t bottom = std::min<int64_t>(m_span.bottom, int64_t{m_clip.bottom} - 1);
        if (left > right || top > bottom) return;
        // Past the test every edge, and the edge after it, lies within the clip box.
        const POINT from{static_cast<LONG>(left), static_cast<LONG>(top)};
        if (left == right) {
            m_columns.Add(from.x, from.y, static_cast<LONG>(bottom));
        } else {
            LineFromTo(m_hdc, from, POINT{static_cast<LONG>(right + 1), from.y});
        }
    }

    HDC m_hdc;
    const IndexView& m_view;
    ColumnCover& m_columns;
    RECT m_clip;
    uint64_t m_pen;  // the pen's pixel, unless m_penAt names the point it is at
    size_t m_penAt = kMapped;
    bool m_pending = false;  // m_span waits to be drawn; it holds the pen
    PixelRect m_span{};
};

// The last run of a polyline: its points on the pixel of its last point, from `start` on.
struct LastRun {
    bool found = false;  // false: the line goes to no point
    size_t last = 0;     // the last point the line goes to
    size_t start = 0;    // the first point of the run
    uint64_t pixel = 0;
};

LastRun FindLastRun(const IndexView& v, size_t lo, size_t hi) {
    LastRun run;
    WalkIndex<true>(
        v.index, lo, hi,
        [&](const SeriesBounds& b, size_t first, size_t end) {
            const Taken taken = v.OnLine(b);
            if (taken == Taken::kNone) return IndexVisit::kTaken;
            if (taken == Taken::kSome) return IndexVisit::kOpen;
            const PixelRect r = v.PixelsOf(b);
            if (r.OnePixel()) {
                const uint64_t pixel = PackedPixel(POINT{r.left, r.top});
                if (!run.found) {
                    run = LastRun{true, end - 1, first, pixel};
                    return IndexVisit::kTaken;
                }
                if (pixel != run.pixel) return IndexVisit::kStop;
                run.start = first;
                return IndexVisit::kTaken;
            }
            // The block's last point is off the run's pixel when r does not hold it.
            if (run.found && !r.Holds(run.pixel)) return IndexVisit::kStop;
            return IndexVisit::kOpen;
        },
        [&](size_t first, size_t end) {
            for (size_t k = end; k-- > first;) {
                uint64_t pixel;
                if ((v.mapper.Classify(v.x[k], v.y[k], pixel) & PointMapper::kOnLine) == 0) {
                    continue;
                }
                if (!run.found) {
                    run = LastRun{true, k, k, pixel};
                } else if (pixel != run.pixel) {
                    return true;
                } else {
                    run.start = k;
                }
            }
            return false;
        });
    return run;
}

void DrawBody(const IndexView& v, BodyLine& line, size_t lo, size_t hi) {
    WalkIndex<false>(
        v.index, lo, hi,
        [&](const SeriesBounds& b, size_t first, size_t end) {
            const Taken taken = v.OnLine(b);
            if (taken == Taken::kNone) return IndexVisit::kTaken;
            if (taken == Taken::kSome) return IndexVisit::kOpen;
            const PixelRect r = v.PixelsOf(b);
            const bool visible = v.Visible(r);
            if (visible && r.left != r.right && r.top != r.bottom) return IndexVisit::kOpen;
            line.Block(first, end - 1, r, visible);
            return IndexVisit::kTaken;
        },
        [&](size_t first, size_t end) {
            for (size_t k = first; k < end; ++k) {
                uint64_t pixel;
                if (v.mapper.Classify(v.x[k], v.y[k], pixel) & PointMapper::kOnLine) {
                    line.Point(pixel);
                }
            }
            return false;
        });
}

// The polyline from the pixel `start` through the points of lo..hi - 1 the line goes to (with
// clipping, all of them can be mapped): its body, then the line into its last run, without that
// run's pixel, then nothing for the run itself. Returns the last run.
LastRun DrawPolyline(HDC hdc, const IndexView& v, ColumnCover& columns, uint64_t start, size_t lo,
                     size_t hi) {
    const LastRun run = FindLastRun(v, lo, hi);
    if (!run.found) return run;
    BodyLine body(hdc, v, columns, start);
    DrawBody(v, body, lo, run.start);
    body.Finish();
    if (body.Pen() != run.pixel) {
        LineFromTo(hdc, UnpackedPixel(body.Pen()), UnpackedPixel(run.pixel));
    }
    return run;
}

bool Mappable(const IndexView& v, size_t i) {
    uint64_t pixel;
    return (v.mapper.Classify(v.x[i], v.y[i], pixel) & PointMapper::kOnLine) != 0;
}

// The first point from `from` on that the axes cannot map (a value not finite), or size().
size_t NextBreak(const IndexView& v, size_t from) {
    const size_t n = v.index.size();
    // The rest of from's level-0 block point by point: a break is often near the last.
    const size_t blockEnd =
        std::min(n, (from / SeriesIndex::kLeafPoints + 1) * SeriesIndex::kLeafPoints);
    for (; from < blockEnd; ++from) {
        if (!Mappable(v, from)) return from;
    }
    size_t found = n;
    WalkIndex<false>(
        v.index, blockEnd, n,
        [&](const SeriesBounds& b, size_t, size_t) {
            return b.nonFinite ? IndexVisit::kOpen : IndexVisit::kTaken;
        },
        [&](size_t first, size_t end) {
            for (size_t k = first; k < end; ++k) {
                if (!Mappable(v, k)) {
                    found = k;
                    return true;
                }
            }
            return false;
        });
    return found;
}

}  // namespace

void PlotIndexedLine(HDC hdc, GBox& box, const SeriesData& data, bool clip) {
    // The mapping comes from a copy, which the pen's moves below leave alone.
    const GBox view = box;
    const IndexView v(hdc, view, data, clip);
    const size_t n = data.size();
    if (n == 0) return;
    ColumnCover columns(hdc, v.clipBox);
    if (!clip) {
        // One polyline from the pen through the points inside the window.
        const LastRun run = DrawPolyline(hdc, v, columns, PackedPixel(box.GetPenPos()), 1, n);
        columns.Finish();
        if (run.found) {
            box.MoveToWorld(v.x[run.last], v.y[run.last]);
            const POINT at = UnpackedPixel(run.pixel);
            MoveToEx(hdc, at.x, at.y, nullptr);
        }
        return;
    }
    // A polyline for every stretch of points that can be mapped, each started by MoveToWorld.
    bool lineCalled = false;
    uint64_t lastLine = 0;
    size_t start = 0;
    while (start < n && !Mappable(v, start)) ++start;
    while (start < n) {
        box.MoveToWorld(v.x[start], v.y[start]);
        const size_t end = NextBreak(v, start + 1);
        const LastRun run = DrawPolyline(hdc, v, columns, v.PixelOf(start), start + 1, end);
        if (run.found) {
            lineCalled = true;
            lastLine = run.pixel;
            box.MoveToWorld(v.x[run.last], v.y[run.last]);
        }
        start = end;
        while (start < n && !Mappable(v, start)) ++start;
    }
    columns.Finish();
    if (lineCalled) {
        const POINT at = UnpackedPixel(lastLine);
        MoveToEx(hdc, at.x, at.y, nullptr);
    }
}

void PlotIndexedMarkers(HDC hdc, const GBox& box, const SeriesData& data,
                        const SeriesMarker& marker) {
    if (marker.halfSize < 0) return;
    const IndexView v(hdc, box, data, false);
    bool marked = false;
    uint64_t lastMarker = 0;
    const auto mark = [&](uint64_t pixel) {
        if (marked && pixel == lastMarker) return;
        marked = true;
        lastMarker = pixel;
        const POINT c = UnpackedPixel(pixel);
        SetPixelSquare(hdc, c.x, c.y, marker.halfSize, marker.color);
    };
    WalkIndex<false>(
        v.index, 0, data.size(),
        [&](const SeriesBounds& b, size_t, size_t) {
            const Taken taken = v.Inside(b);
            if (taken == Taken::kNone) return IndexVisit::kTaken;
            if (taken == Taken::kSome) return IndexVisit::kOpen;
            const PixelRect r = v.PixelsOf(b);
            if (!r.OnePixel()) return IndexVisit::kOpen;
            mark(PackedPixel(POINT{r.left, r.top}));
            return IndexVisit::kTaken;
        },
        [&](size_t first, size_t end) {
            for (size_t k = first; k < end; ++k) {
                uint64_t pixel;
                if (v.mapper.Classify(v.x[k], v.y[k], pixel) & PointMapper::kInside) mark(pixel);
            }
            return false;
        });
}
