/*
 * Add merges the spans of each column and Finish paints what has gathered, wide runs as blocks and
 * narrow ones column by column. A column is empty while its top exceeds its bottom, the state that
 * the constructor sets and Finish restores. Finish has to follow the last Add, since no destructor
 * draws what is still held.
 */
#include "gbox/column_cover.h"

#include <algorithm>

ColumnCover::ColumnCover(HDC hdc, const RECT& clip)
    : m_hdc(hdc), m_left(clip.left), m_color(hdc != nullptr ? hdc->CurrentPen().color : 0) {
    const int64_t width = int64_t{clip.right} - clip.left;
    if (width > 0 && width <= kMaxColumns && clip.bottom > clip.top) {
        m_top.assign(static_cast<size_t>(width), 1);
        m_bottom.assign(static_cast<size_t>(width), 0);
    }
}

void ColumnCover::Add(int32_t column, int32_t top, int32_t bottom) {
    if (m_top.empty()) {
        // bottom lies inside the clip box, so bottom + 1 is at most its edge.
        LineFromTo(m_hdc, POINT{column, top}, POINT{column, bottom + 1});
        return;
    }
    const size_t c = static_cast<size_t>(int64_t{column} - m_left);
    int64_t& t = m_top[c];
    int64_t& b = m_bottom[c];
    if (t > b) {
        m_first = std::min(m_first, c);
        m_last = std::max(m_last, c);
    } else if (top <= b + 1 && bottom >= t - 1) {
        // Touching spans merge too: with 5..8 held, 9..12 gives 5..12, but 10..12 leaves row 9
        // open, so 5..8 is drawn and replaced.
        t = std::min<int64_t>(t, top);
        b = std::max<int64_t>(b, bottom);
        return;
    } else {
        DrawColumn(column, t, b);
    }
    t = top;
    b = bottom;
}

void ColumnCover::Finish() {
    // With nothing held, m_first is the largest size_t and the loop never starts.
    for (size_t c = m_first; c <= m_last && c < m_top.size();) {
        if (m_top[c] > m_bottom[c]) {
            ++c;
            continue;
        }
        // The run from `start`: the rows all its spans share, while they are at least half the
        // first one's.
        const size_t start = c;
        int64_t top = m_top[c], bottom = m_bottom[c];
        // Half the first span's rows, rounded up: rows 10..14 are 5, so 3 must stay shared.
        const int64_t keep = (bottom - top + 2) / 2;
        for (++c; c <= m_last && m_top[c] <= m_bottom[c]; ++c) {
            const int64_t t = std::max(top, m_top[c]), b = std::min(bottom, m_bottom[c]);
            // Tested before top and bottom narrow, so the refused column leaves the block intact
            // and starts the next run.
            if (b - t + 1 < keep) break;
            top = t;
            bottom = b;
        }
        if (c - start < kBandColumns) {
            for (size_t k = start; k < c; ++k) DrawColumn(ColumnAt(k), m_top[k], m_bottom[k]);
        } else {
            SetPixelBlock(m_hdc, ColumnAt(start), static_cast<LONG>(top), ColumnAt(c - 1),
                          static_cast<LONG>(bottom), m_color);
            for (size_t k = start; k < c; ++k) {
                if (m_top[k] < top) DrawColumn(ColumnAt(k), m_top[k], top - 1);
                if (m_bottom[k] > bottom) DrawColumn(ColumnAt(k), bottom + 1, m_bottom[k]);
            }
        }
        for (size_t k = start; k < c; ++k) {
            m_top[k] = 1;
            m_bottom[k] = 0;
        }
    }
    m_first = ~size_t{0};
    m_last = 0;
}

void ColumnCover::DrawColumn(int64_t column, int64_t top, int64_t bottom) {
    const LONG x = static_cast<LONG>(column);
    SetPixelBlock(m_hdc, x, static_cast<LONG>(top), x, static_cast<LONG>(bottom), m_color);
}
