/*
 * Draws a plot's legend in two passes over the entries that have names. The first measures each
 * name in the frame font to get one common row height and the box's width; the second draws the
 * rows from the top down, reusing those extents. Positions are worked out in 64 bits and narrowed
 * only when handed to a drawing call. SaveDC and RestoreDC bracket all changes to the surface, so
 * a return added between them must restore too.
 */
#include "gbox/legend.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gbox/box_fonts.h"
#include "platform/gdi/pen.h"

namespace {

constexpr int kSample = 20;  // the line's sample, in pixels
constexpr int kInset = 6;    // from the frame's edges
constexpr int kPadding = 4;  // inside the box, around the rows

}  // namespace

RECT DrawLegend(HDC hdc, const GBox& box, const std::vector<LegendEntry>& entries,
                LegendCorner corner) {
    // Pointers into the caller's entries, which outlive the call; no name or style is copied.
    std::vector<const LegendEntry*> named;
    for (const LegendEntry& e : entries) {
        if (!e.name.empty()) named.push_back(&e);
    }
    if (named.empty() || hdc == nullptr) return RECT{0, 0, 0, 0};
    SaveDC(hdc);
    BoxFontSelection fonts(hdc);
    fonts.Select(kFrameFont);
    int64_t nameWidth = 0, rowHeight = 0;
    std::vector<SIZE> extents;  // of the names, in the frame's font
    for (const LegendEntry* e : named) {
        const SIZE s = TextExtentOf(hdc, e->name);
        extents.push_back(s);
        nameWidth = std::max<int64_t>(nameWidth, s.cx);
        // The marker's share is widened before doubling so it cannot overflow: a half-size of 3
        // asks for 9 pixels, and -1 (no marker) for 1.
        rowHeight = std::max<int64_t>({rowHeight, s.cy, 2 * int64_t{e->style.marker.halfSize} + 3});
    }
    const int64_t width = 2 * kPadding + kSample + kPadding + nameWidth;
    const int64_t height = 2 * kPadding + rowHeight * static_cast<int64_t>(named.size());
    const RECT frame = box.GetPixelRect();
    // For a right corner the width is taken off as well: with the frame's right at 400 and a width
    // of 78, left is 316 and the box ends at 394.
    const int64_t left = corner == LegendCorner::kTopLeft || corner == LegendCorner::kBottomLeft
                             ? int64_t{frame.left} + kInset
                             : int64_t{frame.right} - kInset - width;
    const int64_t top = corner == LegendCorner::kTopLeft || corner == LegendCorner::kTopRight
                            ? int64_t{frame.top} + kInset
                            : int64_t{frame.bottom} - kInset - height;
    // Half the 32-bit range, so that x0 + x1 below still fits an int.
    const auto at = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    const RECT rect{at(left), at(top), at(left + width), at(top + height)};
    CPen outline;
    outline.CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
    SelectPen(hdc, &outline);
    SelectBrush(hdc, GetStockBrush(WHITE_BRUSH));
    Rectangle(hdc, rect.left, rect.top, rect.right, rect.bottom);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    int64_t y = top + kPadding;
    for (size_t row = 0; row < named.size(); ++row) {
        const LegendEntry* e = named[row];
        const int middle = at(y + rowHeight / 2);
        const int x0 = at(left + kPadding), x1 = at(left + kPadding + kSample);
        if (e->style.line.shown) {
            CPen pen;
            pen.CreatePen(e->style.line.style, e->style.line.width, e->style.line.color);
            SelectPen(hdc, &pen);
            MoveToEx(hdc, x0, middle, nullptr);
            LineTo(hdc, x1, middle);
            SelectPen(hdc, &outline);  // before the series' pen goes
        }
        if (e->style.marker.halfSize >= 0) {
            SetPixelSquare(hdc, (x0 + x1) / 2, middle, e->style.marker.halfSize,
                           e->style.marker.color);
        }
        // extents runs parallel to named, hence the shared index; a name 16 high in a row of 20
        // starts 2 pixels down.
        TextOutW(hdc, at(left + 2 * kPadding + kSample), at(y + (rowHeight - extents[row].cy) / 2),
                 e->name.data(), static_cast<int>(e->name.size()));
        y += rowHeight;
    }
    // The font first (BoxFontSelection's own end is then a no-op), then the rest of the state.
    RestoreDC(hdc, -1);
    return rect;
}
