#include "gbox/gbox.h"

#include <cmath>
#include <cstdint>

#include "gbox/pixel.h"

GBox::GBox()
    : m_roundScales(1),
      m_showTicks(1),
      m_showLabels(1),
      m_fatBorder(1),
      m_visible(1),
      m_title("tobrel"),
      m_penPos{100, 0},
      m_xMin(-0.5),
      m_xMax(1.0),
      m_yMin(-1.0),
      m_yMax(1.0),
      m_xScale(0.0),
      m_yScale(0.0),
      m_xOffset(0.0),
      m_yOffset(0.0),
      m_leftPct(50),
      m_rightPct(90),
      m_topPct(10),
      m_bottomPct(90),
      m_xTicks(4),
      m_yTicks(8),
      m_yTickPct(4),
      m_xTickPct(4),
      m_xDigits(2),
      m_yDigits(2) {}

GBox::~GBox() = default;

void GBox::SetScreenPercent(int left, int top, int right, int bottom) {
    if (left < 0 || left > 100 || left >= right) left = 1;
    if (right < 0 || right > 100 || right <= left) right = 100;
    if (top < 0 || top > 100 || top >= bottom) top = 1;
    if (bottom < 0 || bottom > 100 || bottom <= top) bottom = 100;
    m_leftPct = left;
    m_rightPct = right;
    m_topPct = top;
    m_bottomPct = bottom;
}

void GBox::GetScreenPercent(int* left, int* top, int* right, int* bottom) const {
    *left = m_leftPct;
    *top = m_topPct;
    *right = m_rightPct;
    *bottom = m_bottomPct;
}

namespace {

// RoundScale on a logarithmic axis: both bounds out to whole decades (a bound within 1e-9 of a
// decade's logarithm stays on it), 3..250 giving 1..1000; left as they are unless 0 < min < max
// and both are finite.
void RoundDecades(double& min, double& max) {
    if (!(min > 0.0 && min < max) || !std::isfinite(max)) return;
    const double low = DecadeAtOrBelow(min);
    const double high = DecadeAtOrAbove(max);
    if (low > 0.0 && std::isfinite(high)) {
        min = low;
        max = high;
    }
}

}  // namespace

void GBox::SetAxisScales(AxisScale x, AxisScale y) {
    m_xAxisScale = x;
    m_yAxisScale = y;
}

void GBox::SetWorld(double xMin, double yMin, double xMax, double yMax) {
    if (m_roundScales) {
        if (m_xAxisScale == AxisScale::kLogarithmic) {
            RoundDecades(xMin, xMax);
        } else {
            RoundScale(xMin, xMax);
        }
        if (m_yAxisScale == AxisScale::kLogarithmic) {
            RoundDecades(yMin, yMax);
        } else {
            RoundScale(yMin, yMax);
        }
    }
    m_xMin = xMin;
    m_yMin = yMin;
    m_xMax = xMax;
    m_yMax = yMax;
}

void GBox::GetWorld(double* xMin, double* yMin, double* xMax, double* yMax) const {
    *xMin = m_xMin;
    *yMin = m_yMin;
    *xMax = m_xMax;
    *yMax = m_yMax;
}

void GBox::SetTicks(int xTicks, int yTicks, int xTickPct, int yTickPct, int xDigits, int yDigits) {
    m_xTicks = xTicks;
    m_yTicks = yTicks;
    m_xTickPct = xTickPct;
    m_yTickPct = yTickPct;
    m_xDigits = xDigits;
    m_yDigits = yDigits;
}

void GBox::GetTicks(int* xTicks, int* yTicks, int* xTickPct, int* yTickPct, int* xDigits,
                    int* yDigits) const {
    *xTicks = m_xTicks;
    *yTicks = m_yTicks;
    *xTickPct = m_xTickPct;
    *yTickPct = m_yTickPct;
    *xDigits = m_xDigits;
    *yDigits = m_yDigits;
}

void GBox::RoundScale(double& min, double& max) {
    const double d = max - min;
    if (!(d > 1e-9)) return;        // Equal or reversed bounds; NaN fails this too.
    if (!std::isfinite(d)) return;  // An infinite range has no power of ten.
    // d lies in (1e-9, 1.8e308], so the logarithm lies in (-9, 308.3] and fits an int.
    const int n = static_cast<int>(std::log10(d) + 0.5) - 1;
    const double step = std::pow(10.0, n);
    const double roundedMin = std::floor(min / step + 0.0555) * step;
    const double roundedMax = std::ceil(max / step - 0.0555) * step;
    // Near the double limits the outward bound can overflow: keep the range as it was then.
    if (!std::isfinite(roundedMin) || !std::isfinite(roundedMax)) return;
    min = roundedMin;
    max = roundedMax;
}

void GBox::Layout(RECT client) {
    const double wp = static_cast<double>(int64_t{client.right} - int64_t{client.left}) / 100.0;
    const double hp = static_cast<double>(int64_t{client.bottom} - int64_t{client.top}) / 100.0;
    const int32_t pxLeft = RoundToPixel(m_leftPct * wp);
    const int32_t pxRight = RoundToPixel(m_rightPct * wp);
    const int32_t pxTop = RoundToPixel(m_topPct * hp);
    const int32_t pxBottom = RoundToPixel(m_bottomPct * hp);
    LayoutFrame(RECT{pxLeft, pxTop, pxRight, pxBottom});
}

void GBox::LayoutFrame(RECT frame) {
    const AxisMap x = AxisMap::Fit(frame.left, frame.right, m_xMin, m_xMax, m_xAxisScale);
    // y: the bottom edge takes yMin and the top edge yMax, so the scale comes out negative.
    const AxisMap y = AxisMap::Fit(frame.bottom, frame.top, m_yMin, m_yMax, m_yAxisScale);
    m_xScale = x.scale;
    m_xOffset = x.offset;
    m_yScale = y.scale;
    m_yOffset = y.offset;
}

RECT GBox::GetPixelRect() const {
    if (!m_visible) return RECT{0, 0, 0, 0};
    const POINT topLeft = WorldToPixel(m_xMin, m_yMax, 0);
    const POINT bottomRight = WorldToPixel(m_xMax, m_yMin, 0);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

namespace {

// The world value of one pixel coordinate, or nothing (the axis minimum) when the axis has no
// scale or the value leaves the doubles.
bool PixelAxisToWorld(const AxisMap& axis, int p, double axisMin, double* out) {
    if (axis.WorldOfPixel(p, out)) return true;
    *out = std::isfinite(axisMin) ? axisMin : 0.0;
    return false;
}

}  // namespace

int GBox::PixelToWorld(int px, int py, double* x, double* y) const {
    const bool xOk = PixelAxisToWorld(XAxis(), px, m_xMin, x);
    const bool yOk = PixelAxisToWorld(YAxis(), py, m_yMin, y);
    return xOk && yOk && InWorld(*x, *y) ? 1 : 0;
}

// The cross goes with the pen's own calls (gbox.h), and leaves the pen as it found it.
void GBox::DrawCross(HDC hdc, double x, double y) {
    const POINT kept = m_penPos;
    MoveToWorld(m_xMin, y);
    LineToWorld(hdc, m_xMax, y, 0);
    MoveToWorld(x, m_yMin);
    LineToWorld(hdc, x, m_yMax, 0);
    m_penPos = kept;
}
