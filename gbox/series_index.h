#pragma once
// SeriesIndex: the bounds of a series' points in blocks of consecutive points, in a tree, so
// that a drawing can skip, or draw from its bounds alone, a block whose points it need not visit
// (gbox/index_plot.h).
//
// Level 0 cuts the points into blocks of kLeafPoints (the last one may hold fewer); each block
// of level l + 1 holds kFanOut blocks of level l (the last one fewer), so block i of level l
// holds the points i * PointsPerBlock(l) up to the next block's first, and the top level is one
// block holding every point. 100 points make two blocks at level 0 (0..63 and 64..99) under one
// at level 1; 1e8 points make 8 levels, 1 562 500 blocks at level 0.
//
// The index does not hold the points: Build and Extend read them from the spans they are given
// (n = min(x.size(), y.size()) points, as PlotSeries takes them), and the owner (SeriesData)
// keeps the spans and the index in step. Each block takes sizeof(SeriesBounds) bytes, 40: the
// index holds about 0.71 bytes a point (4.5 % of the points' own 16), at most twice that while
// its vectors have room to grow.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gbox/gbox_export.h"

// The bounds of a block's points, world values. Each coordinate's bounds are those of its
// values that are not NaN, infinities included, taken apart from the other coordinate's: a point
// (0.5, NaN) widens the x bounds only. A block without such values has the empty bounds, min
// +infinity and max -infinity. nonFinite tells whether any x or y of the block is NaN or
// infinite; without it, every point of the block lies in the rectangle of the bounds and only
// points do.
struct KORRIN_GBOX_EXPORT SeriesBounds {
    double xMin;
    double xMax;
    double yMin;
    double yMax;
    bool nonFinite;

    // No points: the empty bounds.
    static SeriesBounds Empty();
    // The bounds of both blocks' points.
    void Merge(const SeriesBounds& other);
};

// The bounds of the count points (x[i], y[i]).
KORRIN_GBOX_EXPORT SeriesBounds BoundsOf(const double* x, const double* y, size_t count);

class KORRIN_GBOX_EXPORT SeriesIndex {
public:
    static constexpr size_t kLeafPoints = 64;
    static constexpr size_t kFanOut = 8;

    // The index of the points (x[i], y[i]), i < min(x.size(), y.size()), in one pass over them.
    void Build(std::span<const double> x, std::span<const double> y);
    // The index of the same points and of those added after them: x and y hold every point, the
    // first `from` as they were indexed (a `from` above size() counts as size()). Reads the
    // points from `from` on and the rest of the block before them (fewer than kLeafPoints), and
    // works out again the blocks above them: proportional to the points added times the levels.
    // Fewer points than size() are indexed anew, as by Build.
    void Extend(std::span<const double> x, std::span<const double> y, size_t from);
    // No points.
    void Clear();

    // The points indexed.
    size_t size() const { return m_size; }
    // The levels: 0 with no points, then 1 + the levels above level 0.
    int Levels() const { return static_cast<int>(m_levels.size()); }
    size_t Blocks(int level) const { return m_levels[static_cast<size_t>(level)].size(); }
    const SeriesBounds& Block(int level, size_t i) const {
        return m_levels[static_cast<size_t>(level)][i];
    }
    // The points a whole block of the level holds: 64 at level 0, 512 at level 1, ...
    static constexpr size_t PointsPerBlock(int level) {
        size_t points = kLeafPoints;
        for (int l = 0; l < level; ++l) points *= kFanOut;
        return points;
    }
    // The bytes the index takes, the room its vectors hold for growth included.
    size_t MemoryBytes() const;

private:
    // Works out again blocks first.. of every level above level 0 from those below, and adds
    // levels until the top one holds a single block.
    void UpdateAbove(size_t first);

    std::vector<std::vector<SeriesBounds>> m_levels;  // level 0 first
    size_t m_size = 0;
};
