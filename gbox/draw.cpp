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

// Every tick value, tick length and anchor is worked out on each axis's own scale (gbox/axis.h):
// u = x on a linear axis, which is the world arithmetic, operation for operation; log10(x) on a
// logarithmic one, so that ticks lie evenly in pixels there too. Labels show the world value.
void GBox::DrawFrame(HDC hdc) const {
    if (!m_visible) return;

    const AxisMap xAxis = XAxis();
    const AxisMap yAxis = YAxis();
    const double uxMin = xAxis.ToAxis(m_xMin), uxMax = xAxis.ToAxis(m_xMax);
    const double uyMin = yAxis.ToAxis(m_yMin), uyMax = yAxis.ToAxis(m_yMax);
    const auto pixel = [&](double ux, double uy) {
        return POINT{xAxis.RoundedPixelOfAxis(ux), yAxis.RoundedPixelOfAxis(uy)};
    };
    const POINT topLeft = pixel(uxMin, uyMax);
    const POINT bottomRight = pixel(uxMax, uyMin);
    const int32_t left = topLeft.x, top = topLeft.y;
    const int32_t right = bottomRight.x, bottom = bottomRight.y;
    if (m_fatBorder) {
        Rectangle(hdc, OffsetPixel(left, -1), OffsetPixel(top, -1), OffsetPixel(right, 1),
                  OffsetPixel(bottom, 1));
    }
    Rectangle(hdc, left, top, right, bottom);
    if (!m_showTicks) return;
    if (m_niceTicks) {
        DrawNiceTicks(hdc, left, top, right, bottom);
        return;
    }

    const bool xTicks = m_xTicks > 0 && m_xTicks <= TickLimit(int64_t{right} - left);
    const bool yTicks = m_yTicks > 0 && m_yTicks <= TickLimit(int64_t{bottom} - top);
    const double xStep = xTicks ? (uxMax - uxMin) / m_xTicks : 0.0;
    const double yStep = yTicks ? (uyMax - uyMin) / m_yTicks : 0.0;
    const double xTickLength = ((uyMax - uyMin) * m_xTickPct) * 0.01;  // on the y axis's scale
    const double yTickLength = ((uxMax - uxMin) * m_yTickPct) * 0.01;  // on the x axis's scale

    // Counters are 64-bit, so "i <= count" ends for every 32-bit count.
    if (xTicks) {
        for (int64_t i = 0; i <= m_xTicks; ++i) {
            const double ux = static_cast<double>(i) * xStep + uxMin;
            const POINT from = pixel(ux, uyMin);
            const POINT to = pixel(ux, uyMin - xTickLength * TickFactor(i));
            MoveToEx(hdc, from.x, from.y, nullptr);
            LineTo(hdc, to.x, to.y);
        }
    }
    if (yTicks) {
        for (int64_t j = 0; j <= m_yTicks; ++j) {
            const double uy = static_cast<double>(j) * yStep + uyMin;
            const POINT from = pixel(uxMin, uy);
            const POINT to = pixel(uxMin - yTickLength * TickFactor(j), uy);
            MoveToEx(hdc, from.x, from.y, nullptr);
            LineTo(hdc, to.x, to.y);
        }
    }
    if (!m_showLabels) return;

    // Labels sit at the tips of the major ticks. The tolerance 1e-8 is absolute, in the axis's
    // units: a wide range whose last value overshoots by more through rounding loses that label.
    if (xTicks) {
        for (int64_t i = 0; i <= m_xTicks; i += 2) {
            const double ux = static_cast<double>(i) * xStep + uxMin;
            if (ux > uxMax + 1e-8) break;
            const POINT tip = pixel(ux, uyMin - xTickLength);
            const CString text = FormatLabel(xAxis.FromAxis(ux), m_xDigits);
            WriteText(
                hdc,
                POINT{OffsetPixel(tip.x, -4 * int64_t{text.GetLength()}), OffsetPixel(tip.y, -3)},
                text);
        }
    }
    if (yTicks) {
        for (int64_t j = 0; j <= m_yTicks; j += 2) {
            const double uy = static_cast<double>(j) * yStep + uyMin;
            if (uy > uyMax + 1e-8) break;
            const POINT tip = pixel(uxMin - yTickLength, uy);
            const CString text = FormatLabel(yAxis.FromAxis(uy), m_yDigits);
            WriteText(
                hdc,
                POINT{OffsetPixel(tip.x, -7 * int64_t{text.GetLength()}), OffsetPixel(tip.y, -8)},
                text);
        }
    }
}

void GBox::DrawTitle(HDC hdc) const {
    const int64_t n = m_title.GetLength();
    POINT anchor{0, 0};  // an invisible box maps every point to (0, 0)
    if (m_visible) {
        const AxisMap xAxis = XAxis();
        const double uxMin = xAxis.ToAxis(m_xMin), uxMax = xAxis.ToAxis(m_xMax);
        anchor =
            POINT{xAxis.RoundedPixelOfAxis((uxMax - uxMin) / 2.0 + uxMin), YAxis().Pixel(m_yMax)};
    }
    WriteText(hdc, POINT{OffsetPixel(anchor.x, -4 * n), OffsetPixel(anchor.y, -25)}, m_title);
}

void GBox::Draw(HDC hdc, RECT client) {
    Layout(client);
    DrawFrame(hdc);
    DrawTitle(hdc);
}
