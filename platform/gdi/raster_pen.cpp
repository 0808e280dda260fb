#include "platform/gdi/raster_pen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gdi/pen.h"

namespace {

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

Int128 FloorDiv(Int128 a, Int128 b) {  // b > 0
    Int128 q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

Int128 CeilDiv(Int128 a, Int128 b) { return -FloorDiv(-a, b); }  // b > 0

// The largest m >= 0 with m * m <= v (v >= 0).
int64_t SquareRootFloor(UInt128 v) {
    auto m = static_cast<int64_t>(std::sqrt(static_cast<long double>(v)));
    while (m > 0 && static_cast<UInt128>(m) * static_cast<UInt128>(m) > v) --m;
    while (static_cast<UInt128>(m + 1) * static_cast<UInt128>(m + 1) <= v) ++m;
    return m;
}

// ceil(w * |d| / L) with L = sqrt(dx^2 + dy^2) > 0 and |d| <= L, worked out exactly: the
// smallest k in 0..w with k * L >= q = w * |d|. With s = floor(L) and L^2 = s^2 + e, k * s >= q
// settles it one way and k * (s + 1) <= q the other; between them |k s - q| < k, and
// k^2 L^2 - q^2 = (k s - q)(k s + q) + k^2 e decides without leaving 128 bits.
int64_t CeilWidthShare(int64_t w, int64_t d, int64_t dx, int64_t dy) {
    const UInt128 lengthSquared =
        static_cast<UInt128>(Int128{dx} * dx) + static_cast<UInt128>(Int128{dy} * dy);
    const int64_t s = SquareRootFloor(lengthSquared);
    const auto e = static_cast<Int128>(lengthSquared - static_cast<UInt128>(Int128{s} * s));
    const Int128 q = Int128{w} * (d < 0 ? -Int128{d} : Int128{d});
    const auto covers = [&](int64_t k) {
        const Int128 ks = Int128{k} * s;
        if (ks >= q) return true;
        if (ks + k <= q) return false;
        return (ks - q) * (ks + q) + Int128{k} * k * e >= 0;
    };
    const long double estimate =
        static_cast<long double>(q) / std::sqrt(static_cast<long double>(lengthSquared));
    auto k = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(estimate)), 0, w);
    while (k > 0 && covers(k - 1)) --k;
    while (k < w && !covers(k)) ++k;
    return k;
}

struct Vertex {
    int64_t x, y;
};

// Sets the pixels left..right (both included) of row y, clipped to the buffer; short runs
// (a steep wide line's rows) are stored here, longer ones by FillBox.
void FillSpan(const PixelBuffer& buffer, int64_t y, int64_t left, int64_t right, uint32_t value) {
    left = std::max<int64_t>(left, buffer.left);
    right = std::min<int64_t>(right, int64_t{buffer.width} - 1);
    if (right < left || y < buffer.top || y >= buffer.height) return;
    if (right - left < 8) {
        uint32_t* row = buffer.bits + y * buffer.stride;
        for (int64_t x = left; x <= right; ++x) row[x] = value;
        return;
    }
    FillBox(buffer,
            RECT{static_cast<LONG>(left), static_cast<LONG>(y), static_cast<LONG>(right + 1),
                 static_cast<LONG>(y + 1)},
            value);
}

// The round dot of width w >= 2 centred on (cx, cy), its visible rows only.
void RasterRoundDot(const PixelBuffer& buffer, int64_t cx, int64_t cy, int64_t w, uint32_t value) {
    const int64_t top = std::max<int64_t>(cy - w / 2, buffer.top);
    const int64_t bottom = std::min<int64_t>(cy - w / 2 + w, buffer.height);
    for (int64_t y = top; y < bottom; ++y) {
        int64_t left = 0;
        int64_t right = 0;
        if (RoundDotSpan(cx, cy, w, y, left, right)) FillSpan(buffer, y, left, right, value);
    }
}

// The line of one edge of a polygon and its crossings with rows: ceil(xa + (y - ya) * dx / dy)
// for dy > 0, worked out exactly at the first row (Start) and then stepped from row to row
// without a division (Step), the remainder rem = x * dy - (xa * dy + (y - ya) * dx) kept in
// 0 <= rem < dy.
class EdgeLine {
public:
    EdgeLine() = default;
    EdgeLine(Vertex a, Vertex b) {
        if (a.y > b.y) std::swap(a, b);
        m_a = a;
        m_dx = b.x - a.x;
        m_dy = b.y - a.y;
        m_q = static_cast<int64_t>(FloorDiv(m_dx, m_dy));
        m_r = m_dx - m_q * m_dy;
    }

    // The crossing at row y.
    int64_t Start(int64_t y) {
        const Int128 n = Int128{m_a.x} * m_dy + Int128{y - m_a.y} * m_dx;
        const Int128 x = CeilDiv(n, m_dy);
        m_x = static_cast<int64_t>(x);
        m_rem = static_cast<int64_t>(x * m_dy - n);
        return m_x;
    }

    // The crossing at the next row.
    [[gnu::always_inline]] int64_t Step() {
        m_rem -= m_r;
        m_x += m_q;
        if (m_rem < 0) {
            m_rem += m_dy;
            ++m_x;
        }
        return m_x;
    }

private:
    Vertex m_a{};
    int64_t m_dx = 0, m_dy = 1;
    int64_t m_q = 0, m_r = 0;  // dx = q * dy + r, 0 <= r < dy
    int64_t m_x = 0, m_rem = 0;
};

// A convex polygon of four vertices (in either turning order, of some area) by the polygon rule
// (raster_pen.h), its visible rows only. Each row of the polygon's rows (from its top vertex to
// before its bottom one) lies between the polygon's left and right edges: the row's pixels run
// from the ceiling of the left crossing to before the ceiling of the right one. In a convex
// polygon every left edge's line crosses a row at or left of the left edge that bounds it there
// (and alike on the right), so the bound is the largest crossing of the left edges' lines and
// the smallest of the right ones': no edge need be told active or not. Horizontal edges bound
// no row's ends; the rows they lie on are the polygon's top and bottom.
void FillQuadrilateral(const PixelBuffer& buffer, const Vertex (&v)[4], uint32_t value) {
    int64_t yMin = v[0].y;
    int64_t yMax = v[0].y;
    for (const Vertex& p : v) {
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    const int64_t top = std::max<int64_t>(yMin, buffer.top);
    const int64_t bottom = std::min<int64_t>(yMax, buffer.height);
    if (top >= bottom) return;
    EdgeLine left[2], right[2];
    int lefts = 0, rights = 0;
    for (int k = 0; k < 4; ++k) {
        const Vertex& a = v[k];
        const Vertex& b = v[(k + 1) % 4];
        if (a.y == b.y) continue;
        // The polygon lies right of the edge when the vertex across from it does: its x beyond
        // the edge's crossing at its row, (vx - ax)(by - ay) > (vy - ay)(bx - ax) for ay < by.
        const Vertex& across = v[(k + 2) % 4];
        const Int128 side =
            Int128{across.x - a.x} * (b.y - a.y) - Int128{across.y - a.y} * (b.x - a.x);
        const bool polygonRight = (b.y > a.y) == (side > 0);
        if (polygonRight && lefts < 2) left[lefts++] = EdgeLine(a, b);
        if (!polygonRight && rights < 2) right[rights++] = EdgeLine(a, b);
    }
    if (lefts == 0 || rights == 0) return;
    int64_t l0 = left[0].Start(top);
    int64_t l1 = lefts > 1 ? left[1].Start(top) : l0;
    int64_t r0 = right[0].Start(top);
    int64_t r1 = rights > 1 ? right[1].Start(top) : r0;
    for (int64_t y = top;;) {
        FillSpan(buffer, y, std::max(l0, l1), std::min(r0, r1) - 1, value);
        if (++y == bottom) break;
        l0 = left[0].Step();
        l1 = lefts > 1 ? left[1].Step() : l0;
        r0 = right[0].Step();
        r1 = rights > 1 ? right[1].Step() : r0;
    }
}

// A wide line between two points, which may lie beyond the 32-bit range (a rectangle's
// outline moved in by a wide PS_INSIDEFRAME pen).
void RasterWideLine(const PixelBuffer& buffer, Vertex from, Vertex to, int64_t w, uint32_t value) {
    // Every pixel of the line lies within w of its ends' box: a line whose box so widened misses
    // the area sets nothing, which it tells without working out its body (a series' lines
    // beyond the frame).
    if (std::max(from.x, to.x) + w < buffer.left || std::min(from.x, to.x) - w >= buffer.width ||
        std::max(from.y, to.y) + w < buffer.top || std::min(from.y, to.y) - w >= buffer.height) {
        return;
    }
    RasterRoundDot(buffer, from.x, from.y, w, value);
    if (from.x == to.x && from.y == to.y) return;
    RasterRoundDot(buffer, to.x, to.y, w, value);
    const BodyOffsets c = WideLineBody(to.x - from.x, to.y - from.y, w);
    const Vertex body[4] = {{from.x + c.x1, from.y + c.y1},
                            {to.x + c.x1, to.y + c.y1},
                            {to.x + c.x2, to.y + c.y2},
                            {from.x + c.x2, from.y + c.y2}};
    FillQuadrilateral(buffer, body, value);
}

// A one-pixel line, each pixel a dash or a gap of the pattern by its step.
void RasterStyledLine(const PixelBuffer& buffer, POINT from, POINT to, const DashPattern& pattern,
                      const PenPixels& pen, int64_t firstStep) {
    const LineWalk walk = ClipLine(from, to, AreaOf(buffer));
    if (walk.count == 0) return;
    // Where the walk's first pixel falls in the pattern: dash or gap `part`, `left` steps of it
    // still to go.
    int64_t phase = (firstStep + walk.first) % pattern.period;
    int part = 0;
    while (phase >= pattern.length[part]) phase -= pattern.length[part++];
    int64_t left = pattern.length[part] - phase;
    ForEachLinePixel(walk, [&](int x, int y) {
        if (part % 2 == 0) {
            buffer.bits[y * buffer.stride + x] = pen.value;
        } else if (pen.fillsGaps) {
            buffer.bits[y * buffer.stride + x] = pen.gap;
        }
        if (--left == 0) {
            part = (part + 1) % pattern.count;
            left = pattern.length[part];
        }
    });
}

// The number of pixels the line rule walks from `from` to `to`: the line's length along its
// major axis.
int64_t StepsOf(POINT from, POINT to) { return AxesOf(from, to).n; }

}  // namespace

DashPattern DashPatternOf(int style) {
    switch (style) {
        case PS_DASH: return DashPattern{2, {18, 6}, 24};
        case PS_DOT: return DashPattern{2, {3, 3}, 6};
        case PS_DASHDOT: return DashPattern{4, {9, 6, 3, 6}, 24};
        case PS_DASHDOTDOT: return DashPattern{6, {9, 3, 3, 3, 3, 3}, 24};
        default: return DashPattern{};
    }
}

bool OnDash(const DashPattern& pattern, int64_t step) {
    if (pattern.count == 0) return true;
    int64_t phase = step % pattern.period;
    int part = 0;
    while (phase >= pattern.length[part]) phase -= pattern.length[part++];
    return part % 2 == 0;
}

bool RoundDotSpan(int64_t cx, int64_t cy, int64_t w, int64_t y, int64_t& left, int64_t& right) {
    const int64_t corner = cy - w / 2;
    const int64_t j = y - corner;
    if (j < 0 || j >= w) return false;
    // 2 (a^2 + b^2) <= 2 w^2 - w, with a = 2i + 1 - w and b = 2j + 1 - w.
    const Int128 b = 2 * Int128{j} + 1 - w;
    const Int128 room = 2 * Int128{w} * w - w - 2 * b * b;
    if (room < 0) return false;
    int64_t a = SquareRootFloor(static_cast<UInt128>(room / 2));  // a^2 <= room / 2
    // a has the parity of w - 1.
    if (((a ^ (w - 1)) & 1) != 0) --a;
    if (a < 0) return false;
    const int64_t column = cx - w / 2;
    left = column + (w - 1 - a) / 2;
    right = column + (w - 1 + a) / 2;
    return true;
}

BodyOffsets WideLineBody(int64_t dx, int64_t dy, int64_t w) {
    const int64_t wx = CeilWidthShare(w, dy, dx, dy);
    const int64_t wy = CeilWidthShare(w, dx, dx, dy);
    // The normal (-dy, dx), turned to point towards +x, or towards +y for a horizontal line.
    int64_t nx = -dy;
    int64_t ny = dx;
    if (nx < 0 || (nx == 0 && ny < 0)) {
        nx = -nx;
        ny = -ny;
    }
    const int64_t sx = nx > 0 ? 1 : (nx < 0 ? -1 : 0);
    const int64_t sy = ny > 0 ? 1 : (ny < 0 ? -1 : 0);
    return BodyOffsets{sx * (wx - wx / 2), sy * (wy - wy / 2), -sx * (wx / 2), -sy * (wy / 2)};
}

void RasterPenLine(const PixelBuffer& buffer, POINT from, POINT to, const PenPixels& pen,
                   int64_t firstStep) {
    if (buffer.bits == nullptr || pen.style == PS_NULL) return;
    if (pen.width > 1) {
        RasterWideLine(buffer, Vertex{from.x, from.y}, Vertex{to.x, to.y}, pen.width, pen.value);
        return;
    }
    const DashPattern pattern = DashPatternOf(pen.style);
    if (pattern.count == 0) {
        RasterLineClipped(buffer, from, to, pen.value);
    } else {
        RasterStyledLine(buffer, from, to, pattern, pen, firstStep);
    }
}

PenRectangle LayOutPenRectangle(const RECT& asCalled, int style, int width) {
    PenRectangle p{};
    p.left = std::min(asCalled.left, asCalled.right);
    p.right = std::max(asCalled.left, asCalled.right);
    p.top = std::min(asCalled.top, asCalled.bottom);
    p.bottom = std::max(asCalled.top, asCalled.bottom);
    p.empty = p.left == p.right || p.top == p.bottom;
    if (style == PS_NULL) {
        p.fillLeft = p.left;
        p.fillTop = p.top;
        p.fillRight = p.right - 1;
        p.fillBottom = p.bottom - 1;
        return p;
    }
    if (width > 1 && style == PS_INSIDEFRAME) {
        p.left += width / 2;
        p.top += width / 2;
        p.right -= (width - 1) / 2;
        p.bottom -= (width - 1) / 2;
    }
    p.fillLeft = p.left + 1;
    p.fillTop = p.top + 1;
    p.fillRight = p.right - 1;
    p.fillBottom = p.bottom - 1;
    return p;
}

void RasterPenRectangle(const PixelBuffer& buffer, const RECT& asCalled, const PenPixels& pen,
                        bool hasBrush, uint32_t brush) {
    if (buffer.bits == nullptr) return;
    const PenRectangle g = LayOutPenRectangle(asCalled, pen.style, pen.width);
    if (g.empty) return;
    const int64_t l = g.left, t = g.top, r = g.right, b = g.bottom;
    const auto fill = [&](int64_t left, int64_t top, int64_t right, int64_t bottom) {
        left = std::max<int64_t>(left, buffer.left);
        top = std::max<int64_t>(top, buffer.top);
        right = std::min<int64_t>(right, buffer.width);
        bottom = std::min<int64_t>(bottom, buffer.height);
        if (left >= right || top >= bottom) return;
        FillBox(buffer,
                RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                     static_cast<LONG>(bottom)},
                brush);
    };
    if (hasBrush) fill(g.fillLeft, g.fillTop, g.fillRight, g.fillBottom);
    if (pen.style == PS_NULL) return;
    if (pen.width > 1) {
        const Vertex corner[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
        for (int k = 0; k < 4; ++k) {
            RasterWideLine(buffer, corner[k], corner[(k + 1) % 4], pen.width, pen.value);
        }
        return;
    }
    // A one-pixel outline's corners lie within the rectangle as called, so they fit a LONG.
    const auto at = [](int64_t x, int64_t y) {
        return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    };
    if (DashPatternOf(pen.style).count == 0) {
        const RectangleBoxes boxes = ClipRectangle(asCalled, AreaOf(buffer));
        for (int i = 0; i < boxes.outlineCount; ++i) FillBox(buffer, boxes.outline[i], pen.value);
        return;
    }
    // The ring as four lines from the top right corner, anticlockwise, the pattern going on.
    const POINT corner[4] = {at(r - 1, t), at(l, t), at(l, b - 1), at(r - 1, b - 1)};
    int64_t step = 0;
    for (int k = 0; k < 4; ++k) {
        const POINT from = corner[k];
        const POINT to = corner[(k + 1) % 4];
        RasterPenLine(buffer, from, to, pen, step);
        step += StepsOf(from, to);
    }
}
