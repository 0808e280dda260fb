/*
 * Every change here brings both coordinate vectors to one length before the index reads them;
 * replacing the points rebuilds the index, appending extends it from the old size.
 */
#include "gbox/series_data.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

// Whether the span lies in the vector's memory.
[[maybe_unused]] bool Inside(std::span<const double> s, const std::vector<double>& v) {
    return !s.empty() && !v.empty() && s.data() >= v.data() && s.data() < v.data() + v.size();
}

}  // namespace

void SeriesData::Assign(std::span<const double> x, std::span<const double> y) {
    // Assigning to m_x may overwrite or free memory that a span into it still has to read.
    assert(!Inside(x, m_x) && !Inside(x, m_y) && !Inside(y, m_x) && !Inside(y, m_y) &&
           "SeriesData::Assign: the points lie in the series itself");
    const size_t n = std::min(x.size(), y.size());
    m_x.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
    m_y.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
    m_index.Build(m_x, m_y);
}

void SeriesData::Assign(std::vector<double>&& x, std::vector<double>&& y) {
    // Taken before the moves, which leave the sources empty.
    const size_t n = std::min(x.size(), y.size());
    m_x = std::move(x);
    m_y = std::move(y);
    m_x.resize(n);
    m_y.resize(n);
    m_index.Build(m_x, m_y);
}

void SeriesData::Append(std::span<const double> x, std::span<const double> y) {
    assert(!Inside(x, m_x) && !Inside(x, m_y) && !Inside(y, m_x) && !Inside(y, m_y) &&
           "SeriesData::Append: the points lie in the series itself");
    const size_t n = std::min(x.size(), y.size());
    if (n == 0) return;
    // The first new point's position: with 64-point blocks and 100 points held, Extend rereads
    // points 64 to 99 and keeps block 0.
    const size_t from = m_x.size();
    m_x.insert(m_x.end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
    m_y.insert(m_y.end(), y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
    m_index.Extend(m_x, m_y, from);
}

void SeriesData::Append(double x, double y) {
    const size_t from = m_x.size();
    m_x.push_back(x);
    m_y.push_back(y);
    m_index.Extend(m_x, m_y, from);
}

// The index's levels get no room here and still grow as needed.
void SeriesData::Reserve(size_t n) {
    m_x.reserve(n);
    m_y.reserve(n);
}

// The vectors keep their capacity for refilling; the index gives up its levels.
void SeriesData::Clear() {
    m_x.clear();
    m_y.clear();
    m_index.Clear();
}
