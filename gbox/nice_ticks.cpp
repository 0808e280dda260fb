// The frame's round ticks, their labels and the grid (nice ticks on).

#include <algorithm>
#include <cmath>
#include <string>

#include "gbox/gbox.h"
#include "gbox/saturate.h"

namespace {

// LineTo leaves out the end pixel, so a tick from row 100 to row 105 covers rows 100 to 104.
void Line(HDC hdc, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
}

}  // namespace

// The percentage is of the frame's extent across the axis, and a minor tick gets 0.7 of it: an
// extent of 400 at 2 percent gives 8 for a major and 5.6, rounded to 6, for a minor. The clamp
// comes before the rounding so that the result fits 32 bits; a negative extent gives a negative
// length.
int64_t GBox::NiceTickPixels(int64_t extent, int pct, bool major) {
    const double length = static_cast<double>(extent) * pct * 0.01 * (major ? 1.0 : 0.7);
    return std::llround(std::clamp(length, -1e9, 1e9));
}

// Labels are measured in the font selected into the surface at the call, so select the labels'
// font first; another font may lead to other ticks. Widths count here, heights in YTicks, as
// labels sit side by side along x and stacked along y.
AxisTicks GBox::XTicks(HDC hdc) const {
    return ChooseTicks(XAxis(), m_xMin, m_xMax,
                       [hdc](const std::string& label) { return TextExtentOf(hdc, label).cx; });
}

AxisTicks GBox::YTicks(HDC hdc) const {
    return ChooseTicks(YAxis(), m_yMin, m_yMax,
                       [hdc](const std::string& label) { return TextExtentOf(hdc, label).cy; });
}

void GBox::DrawNiceTicks(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    const AxisTicks xTicks = XTicks(hdc);
    const AxisTicks yTicks = YTicks(hdc);
    const int64_t height = int64_t{bottom} - top, width = int64_t{right} - left;
    const AxisMap xAxis = XAxis(), yAxis = YAxis();
    const auto xTick = [&](double x, bool major) {
        const int32_t column = xAxis.Pixel(x);
        Line(hdc, column, bottom, column,
             OffsetPixel(bottom, NiceTickPixels(height, m_xTickPct, major)));
    };
    const auto yTick = [&](double y, bool major) {
        const int32_t row = yAxis.Pixel(y);
        Line(hdc, left, row, OffsetPixel(left, -NiceTickPixels(width, m_yTickPct, major)), row);
    };
    // Minors go first, so that majors lie on top where their pixels meet.
    for (const double x : xTicks.minors) xTick(x, false);
    for (const double x : xTicks.majors) xTick(x, true);
    for (const double y : yTicks.minors) yTick(y, false);
    for (const double y : yTicks.majors) yTick(y, true);
    if (!m_showLabels) return;
    // Labels start from the major ticks' tips, the longer ones.
    const int64_t xTip = OffsetPixel(bottom, NiceTickPixels(height, m_xTickPct, true));
    for (size_t i = 0; i < xTicks.majors.size(); ++i) {
        const std::string& text = xTicks.labels[i];
        const SIZE size = TextExtentOf(hdc, text);
        // Centred under its tick: a label 30 wide at column 100 starts at column 85.
        TextOutA(hdc, OffsetPixel(xAxis.Pixel(xTicks.majors[i]), -int64_t{size.cx} / 2),
                 OffsetPixel(static_cast<int32_t>(xTip), 2), text.data(),
                 static_cast<int>(text.size()));
    }
    const int32_t yTip = OffsetPixel(left, -NiceTickPixels(width, m_yTickPct, true));
    for (size_t j = 0; j < yTicks.majors.size(); ++j) {
        const std::string& text = yTicks.labels[j];
        const SIZE size = TextExtentOf(hdc, text);
        // Right-aligned, 3 pixels short of the tip: with the tip at column 55, a label 20 wide
        // starts at column 32.
        TextOutA(hdc, OffsetPixel(yTip, -int64_t{size.cx} - 3),
                 OffsetPixel(yAxis.Pixel(yTicks.majors[j]), -int64_t{size.cy} / 2), text.data(),
                 static_cast<int>(text.size()));
    }
}

void GBox::DrawGrid(HDC hdc) const {
    if (!m_visible || !m_niceTicks) return;
    const RECT frame = GetPixelRect();
    // The frame's edges may come in either order; the tests below need them sorted.
    const int32_t left = std::min(frame.left, frame.right),
                  right = std::max(frame.left, frame.right);
    const int32_t top = std::min(frame.top, frame.bottom),
                  bottom = std::max(frame.top, frame.bottom);
    // Inside the frame's outline, which covers columns left..right - 1 and rows top..bottom - 1.
    for (const double x : XTicks(hdc).majors) {
        const int32_t column = XAxis().Pixel(x);
        // A major on the outline is skipped, so the grid never paints over the frame: with left 10
        // and right 20, columns 11 to 18 pass. The end at bottom - 1 is itself left out, so the
        // last row drawn is bottom - 2.
        if (column > left && column < right - 1) Line(hdc, column, top + 1, column, bottom - 1);
    }
    for (const double y : YTicks(hdc).majors) {
        const int32_t row = YAxis().Pixel(y);
        if (row > top && row < bottom - 1) Line(hdc, left + 1, row, right - 1, row);
    }
}
