#include "widget/world_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kRelativeResolution = 1e-12;
constexpr double kNarrowestAbsolute = 1e-290;
constexpr double kLargest = std::numeric_limits<double>::max();

}  // namespace

WorldWindow GetWindow(const GBox& box) {
    WorldWindow w{};
    box.GetWorld(&w.x.min, &w.y.min, &w.x.max, &w.y.max);
    return w;
}

void SetWindowExactly(GBox& box, const WorldWindow& window) {
    const int round = box.m_roundScales;
    box.m_roundScales = 0;
    box.SetWorld(window.x.min, window.y.min, window.x.max, window.y.max);
    box.m_roundScales = round;
}

double NarrowestWidth(const AxisRange& r) {
    const double magnitude = std::max(std::fabs(r.min), std::fabs(r.max));
    return std::max(kRelativeResolution * magnitude, kNarrowestAbsolute);
}

bool IsShowable(const AxisRange& r) {
    if (!std::isfinite(r.min) || !std::isfinite(r.max) || !(r.min < r.max)) return false;
    const double width = r.max - r.min;
    return std::isfinite(width) && width >= NarrowestWidth(r);
}

AxisRange ZoomRange(const AxisRange& r, double anchor, double factor) {
    if (!IsShowable(r) || !std::isfinite(anchor) || !std::isfinite(factor) || !(factor > 0.0)) {
        return r;
    }
    const AxisRange zoomed{anchor - (anchor - r.min) / factor, anchor + (r.max - anchor) / factor};
    return IsShowable(zoomed) ? zoomed : r;
}

AxisRange PanRange(const AxisRange& r, double delta) {
    if (!IsShowable(r)) return r;
    const AxisRange moved{r.min + delta, r.max + delta};
    return IsShowable(moved) ? moved : r;
}

AxisRange SpanRange(const AxisRange& r, double a, double b) {
    const AxisRange span{std::min(a, b), std::max(a, b)};
    return IsShowable(span) ? span : r;
}

AxisRange FitRange(GBox& box, double lo, double hi) {
    AxisRange shown{lo, hi};
    const double middle = lo / 2 + hi / 2;  // halves first: lo + hi may overflow
    if (!std::isfinite(hi - lo)) {
        shown = AxisRange{middle - kLargest / 4, middle + kLargest / 4};
    } else if (hi - lo < NarrowestWidth(shown)) {
        const double h = std::max(std::fabs(middle) / 10, 1.0);
        shown = AxisRange{std::max(middle - h, -kLargest), std::min(middle + h, kLargest)};
    }
    AxisRange rounded = shown;
    box.RoundScale(rounded.min, rounded.max);
    rounded = AxisRange{std::min(rounded.min, shown.min), std::max(rounded.max, shown.max)};
    return IsShowable(rounded) ? rounded : shown;
}
