#pragma once
// The walk over a series' index (gbox/series_index.h): its blocks in the order of their points,
// forward or backward, each block before its parts, down to the points of level-0 blocks, each
// block dealt with whole or opened as the caller's visitor answers. The index drawing
// (gbox/index_plot.cpp) finds and draws with it.

#include <algorithm>
#include <cstddef>

#include "gbox/series_index.h"

// What the walk over the index does with a block: it has dealt with it, opens it (visits its
// parts, or walks its points), or ends the walk.
enum class IndexVisit { kTaken, kOpen, kStop };

// Visits the blocks of the index that lie wholly inside the points lo..hi - 1, each block before
// its parts, in the order of their points (kBackward: the last first). block(bounds, first, end)
// answers what to do with the block of the points first..end - 1; walk(first, end) walks the
// points of a part of a level-0 block and answers true to end the walk. Returns true when the
// walk was ended.
template <bool kBackward, class Block, class Walk>
bool VisitIndexBlocks(const SeriesIndex& index, int level, size_t i, size_t lo, size_t hi,
                      Block& block, Walk& walk) {
    const size_t per = SeriesIndex::PointsPerBlock(level);
    const size_t first = i * per;
    const size_t end = std::min(index.size(), first + per);
    if (first >= lo && end <= hi) {
        const IndexVisit visit = block(index.Block(level, i), first, end);
        if (visit == IndexVisit::kTaken) return false;
        if (visit == IndexVisit::kStop) return true;
    }
    if (level == 0) return walk(std::max(first, lo), std::min(end, hi));
    // The parts that meet lo..hi - 1.
    const size_t partPoints = per / SeriesIndex::kFanOut;
    const size_t from = std::max(i * SeriesIndex::kFanOut, lo / partPoints);
    const size_t to = std::min(
        {(i + 1) * SeriesIndex::kFanOut, index.Blocks(level - 1), (hi - 1) / partPoints + 1});
    if constexpr (kBackward) {
        for (size_t c = to; c-- > from;) {
            if (VisitIndexBlocks<kBackward>(index, level - 1, c, lo, hi, block, walk)) return true;
        }
    } else {
        for (size_t c = from; c < to; ++c) {
            if (VisitIndexBlocks<kBackward>(index, level - 1, c, lo, hi, block, walk)) return true;
        }
    }
    return false;
}

// VisitIndexBlocks over the points lo..hi - 1 (hi beyond the series: up to its end), from the
// top block down.
template <bool kBackward, class Block, class Walk>
bool WalkIndex(const SeriesIndex& index, size_t lo, size_t hi, Block&& block, Walk&& walk) {
    hi = std::min(hi, index.size());
    if (lo >= hi) return false;
    return VisitIndexBlocks<kBackward>(index, index.Levels() - 1, 0, lo, hi, block, walk);
}
