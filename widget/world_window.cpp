/*
 * Computes new axis ranges for zooming, panning, spanning and fitting, and copies the world window
 * out of and into a box. Zoom and pan have linear helpers that compute a candidate and hand back
 * their input if it fails the showability test. OnScale lets logarithmic axes reuse those helpers
 * by running them on the logarithms of the bounds and raising the result to powers of ten. The
 * range functions keep no state between calls; only the window functions and FitRange touch a box.
 */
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
    // SetWorld consults this setting, so it is zero just for the call and then put back.
    const int round = box.m_roundScales;
    box.m_roundScales = 0;
    box.SetWorld(window.x.min, window.y.min, window.x.max, window.y.max);
    box.m_roundScales = round;
}

double NarrowestWidth(const AxisRange& r) {
    const double magnitude = std::max(std::fabs(r.min), std::fabs(r.max));
    return std::max(kRelativeResolution * magnitude, kNarrowestAbsolute);
}

namespace {

bool IsShowableLinear(const AxisRange& r) {
    // The bounds are tested before the subtraction, and the width again after it, because two
    // finite bounds can still differ by more than a double holds.
    if (!std::isfinite(r.min) || !std::isfinite(r.max) || !(r.min < r.max)) return false;
    const double width = r.max - r.min;
    return std::isfinite(width) && width >= NarrowestWidth(r);
}

// A range on a logarithmic axis as the range of its logarithms, and back.
AxisRange Logarithms(const AxisRange& r) { return AxisRange{std::log10(r.min), std::log10(r.max)}; }
AxisRange Powers(const AxisRange& r) {
    return AxisRange{std::pow(10.0, r.min), std::pow(10.0, r.max)};
}

// The operation on the axis's own scale: f of the range itself, or of its logarithms.
template <class F>
AxisRange OnScale(const AxisRange& r, AxisScale kind, F f) {
    if (kind == AxisScale::kLinear) return f(r);
    if (!IsShowable(r, kind)) return r;
    const AxisRange result = Powers(f(Logarithms(r)));
    // Powers can overflow to infinity or underflow to zero although the logarithms were fine:
    // 1..100 panned by 400 decades ends here as r.
    return IsShowable(result, kind) ? result : r;
}

AxisRange ZoomLinear(const AxisRange& r, double anchor, double factor) {
    if (!IsShowableLinear(r) || !std::isfinite(anchor) || !std::isfinite(factor) ||
        !(factor > 0.0)) {
        return r;
    }
    // With anchor 2 and factor 2, 0..10 becomes 1..6, and 2 still lies a fifth of the way along.
    const AxisRange zoomed{anchor - (anchor - r.min) / factor, anchor + (r.max - anchor) / factor};
    return IsShowableLinear(zoomed) ? zoomed : r;
}

AxisRange PanLinear(const AxisRange& r, double delta) {
    if (!IsShowableLinear(r)) return r;
    const AxisRange moved{r.min + delta, r.max + delta};
    return IsShowableLinear(moved) ? moved : r;
}

}  // namespace

bool IsShowable(const AxisRange& r, AxisScale kind) {
    if (!IsShowableLinear(r)) return false;
    return kind == AxisScale::kLinear || (r.min > 0.0 && IsShowableLinear(Logarithms(r)));
}

AxisRange ZoomRange(const AxisRange& r, double anchor, double factor, AxisScale kind) {
    // An anchor of zero or below becomes -infinity or NaN, which ZoomLinear refuses.
    const double a = kind == AxisScale::kLinear ? anchor : std::log10(anchor);
    return OnScale(r, kind, [&](const AxisRange& u) { return ZoomLinear(u, a, factor); });
}

AxisRange PanRange(const AxisRange& r, double delta, AxisScale kind) {
    return OnScale(r, kind, [&](const AxisRange& u) { return PanLinear(u, delta); });
}

AxisRange SpanRange(const AxisRange& r, double a, double b, AxisScale kind) {
    const AxisRange span{std::min(a, b), std::max(a, b)};
    return IsShowable(span, kind) ? span : r;
}

AxisRange FitRange(GBox& box, double lo, double hi, AxisScale kind) {
    if (kind == AxisScale::kLogarithmic) {
        if (!(lo > 0.0) || !(lo <= hi) || !std::isfinite(hi)) return AxisRange{lo, hi};
        double min = DecadeAtOrBelow(lo);
        double max = DecadeAtOrAbove(hi);
        // Bounds that land on one decade leave no width, so 10..10 opens to 1..100.
        if (!(max > min)) {
            min = lo / 10;
            max = hi * 10;
        }
        const AxisRange shown{min, max};
        return IsShowable(shown, kind) ? shown : AxisRange{lo, hi};
    }
    AxisRange shown{lo, hi};
    const double middle = lo / 2 + hi / 2;  // halves first: lo + hi may overflow
    if (!std::isfinite(hi - lo)) {
        // An overflowing difference means opposite signs, so the middle lies within half of
        // kLargest and both bounds stay finite.
        shown = AxisRange{middle - kLargest / 4, middle + kLargest / 4};
    } else if (hi - lo < NarrowestWidth(shown)) {
        const double h = std::max(std::fabs(middle) / 10, 1.0);
        shown = AxisRange{std::max(middle - h, -kLargest), std::min(middle + h, kLargest)};
    }
    AxisRange rounded = shown;
    box.RoundScale(rounded.min, rounded.max);
    // RoundScale may pull a bound inwards, so the wider bound wins on each side.
    rounded = AxisRange{std::min(rounded.min, shown.min), std::max(rounded.max, shown.max)};
    return IsShowableLinear(rounded) ? rounded : shown;
}
