#pragma once
// ColumnCover: the spans of a one-pixel line down single columns, held until the line is done
// and then drawn a band of columns at a time. A span down a column sets a pixel of another cache
// line, and often of another page, at every row; a band across the columns sets neighbours.
// Every pixel of a line has the one colour, so the order they are set in does not matter: the
// pixels are those of drawing each span at once.
//
// Each column of the clip box holds one span; a span that neither overlaps nor touches the one
// held has that one drawn at once. What is held is drawn as blocks of pixels in the colour of
// the pen selected when the cover was made (SetPixelBlock), which a surface with its pixels in
// memory fills in one go. A clip box wider than kMaxColumns holds nothing and each span is
// drawn at once, as a line in the pen: so it is on a surface without bounds (a recording, which
// would receive a block as its pixels one by one).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/types.h"

class ColumnCover {
public:
    static constexpr int64_t kMaxColumns = int64_t{1} << 16;

    // A cover of the clip box (left and top included, right and bottom excluded), drawing onto
    // the surface in its current pen.
    ColumnCover(HDC hdc, const RECT& clip);
    ColumnCover(const ColumnCover&) = delete;
    ColumnCover& operator=(const ColumnCover&) = delete;

    // The pixels top..bottom (top <= bottom) of the column, all inside the clip box.
    void Add(int32_t column, int32_t top, int32_t bottom);

    // Draws what is held: a run of at least kBandColumns columns whose spans share at least
    // half the rows of the run's first span as one block over those rows, and the rest of each
    // span down its column. The cover is empty afterwards.
    void Finish();

private:
    // Narrower runs go down their columns.
    static constexpr size_t kBandColumns = 4;

    LONG ColumnAt(size_t c) const { return static_cast<LONG>(m_left + static_cast<int64_t>(c)); }
    // Rows top..bottom of the column, inside the clip box.
    void DrawColumn(int64_t column, int64_t top, int64_t bottom);

    HDC m_hdc;
    int64_t m_left;
    COLORREF m_color;            // the pen's
    std::vector<int64_t> m_top;  // per column of the clip box; top > bottom: no span
    std::vector<int64_t> m_bottom;
    size_t m_first = ~size_t{0};  // the columns that hold spans lie in m_first..m_last
    size_t m_last = 0;
};
