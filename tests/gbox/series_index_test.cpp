// SeriesIndex and SeriesData: every block's bounds against the points they stand for, for
// points built at once and appended piece by piece, the memory the index takes, and what
// SeriesData keeps of what it is given.

#include "gbox/series_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "gbox/series_data.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The bounds of points first..end - 1 worked out one value at a time.
SeriesBounds PlainBounds(std::span<const double> x, std::span<const double> y, size_t first,
                         size_t end) {
    SeriesBounds b{kInf, -kInf, kInf, -kInf, false};
    for (size_t i = first; i < end; ++i) {
        for (const auto& [v, lo, hi] :
             {std::tuple{x[i], &b.xMin, &b.xMax}, std::tuple{y[i], &b.yMin, &b.yMax}}) {
            if (!std::isnan(v)) {
                *lo = std::min(*lo, v);
                *hi = std::max(*hi, v);
            }
            if (!std::isfinite(v)) b.nonFinite = true;
        }
    }
    return b;
}

bool SameBounds(const SeriesBounds& a, const SeriesBounds& b) {
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax &&
           a.nonFinite == b.nonFinite;
}

// Every block of every level against the points it holds, and one block at the top.
void ExpectBoundsOfPoints(const SeriesIndex& index, std::span<const double> x,
                          std::span<const double> y) {
    const size_t n = std::min(x.size(), y.size());
    ASSERT_EQ(index.size(), n);
    if (n == 0) {
        EXPECT_EQ(index.Levels(), 0);
        return;
    }
    EXPECT_EQ(index.Blocks(index.Levels() - 1), 1u);
    for (int level = 0; level < index.Levels(); ++level) {
        const size_t per = SeriesIndex::PointsPerBlock(level);
        ASSERT_EQ(index.Blocks(level), (n + per - 1) / per) << "level " << level;
        for (size_t i = 0; i < index.Blocks(level); ++i) {
            const SeriesBounds plain = PlainBounds(x, y, i * per, std::min(n, (i + 1) * per));
            ASSERT_TRUE(SameBounds(index.Block(level, i), plain))
                << "level " << level << ", block " << i;
        }
    }
}

// Random values with what bounds must pass over or flag: NaN, the infinities, and runs of
// equal values; now and then a block of nothing but NaN.
std::vector<double> RandomValues(std::mt19937& rng, size_t n) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) {
        const double r = unit(rng);
        v[i] = r < 0.01    ? kNaN
               : r < 0.015 ? (unit(rng) < 0.5 ? kInf : -kInf)
               : r < 0.3   ? (i > 0 ? v[i - 1] : 0.0)
                           : -1e6 + 2e6 * unit(rng);
    }
    if (n > 300) std::fill(v.begin() + 128, v.begin() + 192, kNaN);
    return v;
}

TEST(SeriesIndex, BoundsOfEveryBlockBuiltAtOnce) {
    std::mt19937 rng(7);
    // Lengths around the block and level edges, and unequal spans (the shorter one counts),
    // one after another into the same index, which keeps its memory.
    SeriesIndex index;
    for (const size_t n : {40000u, 0u, 1u, 3u, 513u, 63u, 64u, 65u, 4097u, 511u, 512u}) {
        SCOPED_TRACE("n " + std::to_string(n));
        const std::vector<double> x = RandomValues(rng, n), y = RandomValues(rng, n + 5);
        index.Build(x, y);
        ExpectBoundsOfPoints(index, x, y);
    }
}

// Every count of points a block may hold, and more: the two-lane steps, the eight-point steps
// where the processor has them, and the values left after either.
TEST(SeriesIndex, BoundsOfAnyCountOfPoints) {
    std::mt19937 rng(13);
    for (int round = 0; round < 50; ++round) {
        const std::vector<double> x = RandomValues(rng, 80), y = RandomValues(rng, 80);
        for (size_t count = 0; count <= x.size(); ++count) {
            ASSERT_TRUE(
                SameBounds(BoundsOf(x.data(), y.data(), count), PlainBounds(x, y, 0, count)))
                << "round " << round << ", count " << count;
        }
    }
}

TEST(SeriesIndex, AppendsGiveTheBoundsOfBuildingAtOnce) {
    std::mt19937 rng(11);
    const std::vector<double> x = RandomValues(rng, 30000), y = RandomValues(rng, 30000);
    // Pieces of one point, of a few, of about a block, and far longer than a level-1 block.
    for (const size_t longest : {1u, 7u, 70u, 3000u}) {
        SCOPED_TRACE("pieces up to " + std::to_string(longest));
        std::uniform_int_distribution<size_t> piece(1, longest);
        SeriesData data;
        for (size_t at = 0; at < x.size();) {
            const size_t k = std::min(x.size() - at, piece(rng));
            data.Append(std::span(x).subspan(at, k), std::span(y).subspan(at, k));
            at += k;
            if (at % 97 == 0) ExpectBoundsOfPoints(data.Index(), data.X(), data.Y());
        }
        ExpectBoundsOfPoints(data.Index(), x, y);
    }
}

// The index takes at most a tenth of the 16 bytes of each point, room to grow included.
TEST(SeriesIndex, MemoryWithinATenthOfThePoints) {
    for (const size_t n : {64u * 1000u, 1000000u}) {
        const std::vector<double> x(n, 0.5), y(n, 0.5);
        SeriesIndex built;
        built.Build(x, y);
        EXPECT_LE(built.MemoryBytes(), n * 16 / 10) << n;
        SeriesData appended;
        for (size_t at = 0; at < n; at += 1000) {
            appended.Append(std::span(x).subspan(at, 1000), std::span(y).subspan(at, 1000));
        }
        EXPECT_LE(appended.Index().MemoryBytes(), n * 16 / 10) << n;
    }
}

TEST(SeriesData, KeepsThePointsOfTheShorterSpan) {
    const std::vector<double> x{1, 2, 3, 4}, y{5, 6, 7};
    SeriesData data(x, y);
    EXPECT_EQ(data.size(), 3u);
    EXPECT_EQ(std::vector<double>(data.X().begin(), data.X().end()),
              (std::vector<double>{1, 2, 3}));
    data.Append(std::vector<double>{8, 9}, std::vector<double>{10});
    data.Append(11, 12);
    EXPECT_EQ(std::vector<double>(data.X().begin(), data.X().end()),
              (std::vector<double>{1, 2, 3, 8, 11}));
    EXPECT_EQ(std::vector<double>(data.Y().begin(), data.Y().end()),
              (std::vector<double>{5, 6, 7, 10, 12}));
    EXPECT_EQ(data.Index().size(), 5u);
    data.Assign(std::vector<double>{1, 2}, std::vector<double>{3, 4, 5});
    EXPECT_EQ(data.size(), 2u);
    EXPECT_EQ(data.Y().size(), 2u);
    EXPECT_EQ(data.Index().size(), 2u);
    data.Clear();
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(data.Index().Levels(), 0);
}

}  // namespace
