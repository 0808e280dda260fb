#pragma once
// AxisMap: the world-to-pixel rule of one axis of a graph box, in one place. A world value v is
// first put on the axis's own scale, u = T(v): v itself on a linear axis, log10(v) on a
// logarithmic one; the pixel is then u * scale - offset, rounded by RoundToPixel. Linear: with
// scale 213.33 and offset -506.67 (the default box in 800 x 600), 0 gives 506.67 and pixel 507.
// Logarithmic over 1..1000 on 300 pixels from column 100: scale 100, offset -100, so 10 gives
// u = 1 and pixel 200, 100 gives 300.
//
// The box's mapping (GBox::Layout, WorldToPixel, PixelToWorld), the frame's ticks, the series'
// mapper and the widget's zoom and pan all go through it. On a linear axis every step is the
// arithmetic the box always did, operation for operation, so its pixels are the same.

#include <cmath>
#include <cstdint>

#include "gbox/pixel.h"

enum class AxisScale {
    kLinear,       // u = v
    kLogarithmic,  // u = log10(v): only v > 0 lies on the axis
};

// The whole decades at or below and at or above a positive value; a value within 1e-9 of a
// decade's logarithm counts as on it.
inline double DecadeAtOrBelow(double v) { return std::pow(10.0, std::floor(std::log10(v) + 1e-9)); }
inline double DecadeAtOrAbove(double v) { return std::pow(10.0, std::ceil(std::log10(v) - 1e-9)); }

struct AxisMap {
    double scale = 0.0;   // pixels per unit of u
    double offset = 0.0;  // subtracted from u * scale
    AxisScale kind = AxisScale::kLinear;

    // u of a world value: v, or log10(v) (-infinity for 0, NaN below it).
    [[gnu::always_inline]] double ToAxis(double v) const {
        return kind == AxisScale::kLinear ? v : std::log10(v);
    }
    // The world value of u: u, or 10^u.
    double FromAxis(double u) const { return kind == AxisScale::kLinear ? u : std::pow(10.0, u); }
    // Whether a world value can lie on the axis at all: every value on a linear one (NaN is
    // refused by the window's bounds), only v > 0 on a logarithmic one.
    [[gnu::always_inline]] bool Admits(double v) const {
        return kind == AxisScale::kLinear || v > 0.0;
    }

    // The pixel of u, and of a world value, before rounding and rounded.
    [[gnu::always_inline]] double PixelOfAxis(double u) const { return u * scale - offset; }
    [[gnu::always_inline]] int32_t RoundedPixelOfAxis(double u) const {
        return RoundToPixel(PixelOfAxis(u));
    }
    [[gnu::always_inline]] double UnroundedPixel(double v) const { return PixelOfAxis(ToAxis(v)); }
    [[gnu::always_inline]] int32_t Pixel(double v) const { return RoundedPixelOfAxis(ToAxis(v)); }

    // The world value of a pixel, (p + offset) / scale put back from the axis's scale: no
    // half-pixel correction. False, and nothing written, when the axis has no scale or the value
    // is not finite.
    bool WorldOfPixel(int p, double* v) const {
        if (scale == 0.0) return false;
        const double value = FromAxis((p + offset) / scale);
        if (!std::isfinite(value)) return false;
        *v = value;
        return true;
    }

    // The map that puts world low on pixel low and world high on pixel high:
    //   scale = (high - low pixels) / (T(high) - T(low)),  offset = scale * T(low) - pxLow.
    // The pixel edges' difference is taken in 64 bits. A range that cannot be mapped (empty, not
    // finite, or beyond the axis: a bound at or below 0 on a logarithmic axis) gets scale 0, and
    // every value maps to the low edge's pixel.
    static AxisMap Fit(int32_t pxLow, int32_t pxHigh, double low, double high, AxisScale kind) {
        AxisMap map{0.0, 0.0, kind};
        const double uLow = map.ToAxis(low);
        const double uHigh = map.ToAxis(high);
        const double pixels = static_cast<double>(int64_t{pxHigh} - int64_t{pxLow});
        const double scale = pixels / (uHigh - uLow);
        const double offset = scale * uLow - pxLow;
        if (std::isfinite(scale) && std::isfinite(offset)) {
            map.scale = scale;
            map.offset = offset;
        } else {
            map.offset = -static_cast<double>(pxLow);
        }
        return map;
    }
};
