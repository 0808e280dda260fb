// The frame, its ticks and labels, and the title.

#include <algorithm>

#include "gbox/gbox.h"
#include "gbox/saturate.h"

namespace {

// Odd ticks are minor ticks, 0.7 as long as the major ones.
constexpr double TickFactor(int64_t index) { return index % 2 == 0 ? 1.0 : 0.7; }

// The label of a tick value; digits outside 0..4 give an empty text.
CString FormatLabel(double value, int digits) {
    CString text;
    if (digits >= 0 && digits <= 4) text.Format("%.*f", digits, value);
    return text;
}

void WriteText(HDC hdc, POINT at, const CString& text) {
    TextOutA(hdc, at.x, at.y, text.c_str(), text.GetLength());
}

}  // namespace

int64_t GBox::TickLimit(int64_t edgePixels) {
    constexpr int64_t kFloor = 4096;
    constexpr int64_t kCeiling = int64_t{1} << 15;
    // Clamped before the absolute value is taken, so the most negative length is no problem.
    const int64_t length = std::clamp(edgePixels, -kCeiling, kCeiling);
    return std::clamp(length < 0 ? -length : length, kFloor, kCeiling);
}

void GBox::DrawFrame(HDC hdc) const {
    if (!m_visible) return;

    const POINT topLeft = WorldToPixel(m_xMin, m_yMax, 0);
    const POINT bottomRight = WorldToPixel(m_xMax, m_yMin, 0);
    const int32_t left = topLeft.x, top = topLeft.y;
    const int32_t right = bottomRight.x, bottom = bottomRight.y;
    if (m_fatBorder) {
        Rectangle(hdc, OffsetPixel(left, -1), OffsetPixel(top, -1), OffsetPixel(right, 1),
                  OffsetPixel(bottom, 1));
    }
    Rectangle(hdc, left, top, right, bottom);
    if (!m_showTicks) return;

    const bool xTicks = m_xTicks > 0 && m_xTicks <= TickLimit(int64_t{right} - left);
    const bool yTicks = m_yTicks > 0 && m_yTicks <= TickLimit(int64_t{bottom} - top);
    const double xStep = xTicks ? (m_xMax - m_xMin) / m_xTicks : 0.0;
    const double yStep = yTicks ? (m_yMax - m_yMin) / m_yTicks : 0.0;
    const double xTickLength = ((m_yMax - m_yMin) * m_xTickPct) * 0.01;  // world y units
    const double yTickLength = ((m_xMax - m_xMin) * m_yTickPct) * 0.01;  // world x units

    // Counters are 64-bit, so "i <= count" ends for every 32-bit count.
    if (xTicks) {
        for (int64_t i = 0; i <= m_xTicks; ++i) {
            const double x = static_cast<double>(i) * xStep + m_xMin;
            const POINT from = WorldToPixel(x, m_yMin, 0);
            const POINT to = WorldToPixel(x, m_yMin - xTickLength * TickFactor(i), 0);
            MoveToEx(hdc, from.x, from.y, nullptr);
            LineTo(hdc, to.x, to.y);
        }
    }
    if (yTicks) {
        for (int64_t j = 0; j <= m_yTicks; ++j) {
            const double y = static_cast<double>(j) * yStep + m_yMin;
            const POINT from = WorldToPixel(m_xMin, y, 0);
            const POINT to = WorldToPixel(m_xMin - yTickLength * TickFactor(j), y, 0);
            MoveToEx(hdc, from.x, from.y, nullptr);
            LineTo(hdc, to.x, to.y);
        }
    }
    if (!m_showLabels) return;

    // Labels sit at the tips of the major ticks. The tolerance 1e-8 is absolute, in world
    // units: a wide range whose last value overshoots by more through rounding loses that label.
    if (xTicks) {
        for (int64_t i = 0; i <= m_xTicks; i += 2) {
            const double x = static_cast<double>(i) * xStep + m_xMin;
            if (x > m_xMax + 1e-8) break;
            const POINT tip = WorldToPixel(x, m_yMin - xTickLength, 0);
            const CString text = FormatLabel(x, m_xDigits);
            WriteText(
                hdc,
                POINT{OffsetPixel(tip.x, -4 * int64_t{text.GetLength()}), OffsetPixel(tip.y, -3)},
                text);
        }
    }
    if (yTicks) {
        for (int64_t j = 0; j <= m_yTicks; j += 2) {
            const double y = static_cast<double>(j) * yStep + m_yMin;
            if (y > m_yMax + 1e-8) break;
            const POINT tip = WorldToPixel(m_xMin - yTickLength, y, 0);
            const CString text = FormatLabel(y, m_yDigits);
            WriteText(
                hdc,
                POINT{OffsetPixel(tip.x, -7 * int64_t{text.GetLength()}), OffsetPixel(tip.y, -8)},
                text);
        }
    }
}

void GBox::DrawTitle(HDC hdc) const {
    const int64_t n = m_title.GetLength();
    const POINT anchor = WorldToPixel((m_xMax - m_xMin) / 2.0 + m_xMin, m_yMax, 0);
    WriteText(hdc, POINT{OffsetPixel(anchor.x, -4 * n), OffsetPixel(anchor.y, -25)}, m_title);
}

void GBox::Draw(HDC hdc, RECT client) {
    Layout(client);
    DrawFrame(hdc);
    DrawTitle(hdc);
}
