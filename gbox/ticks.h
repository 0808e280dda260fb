#pragma once
// Ticks a plot's reader expects: major ticks at round values, as many labelled ones as fit
// along the axis without their labels overlapping, minor ticks between them, and labels with
// the decimals the step needs. The graph box uses them when its nice ticks are on (GBox::
// SetNiceTicks); they read no box and draw nothing.
//
// Linear axes: the major step is 1, 2 or 5 times a power of ten, the smallest whose labels lie
// at least minSpacing pixels apart (50 by default, so labels lie 50 to 125 apart) and do not
// overlap (each label's extent along the axis, plus a gap of 6 pixels, fits between its neighbours'
// centres), with at least two labels where two fit. 0..1 on 320 pixels takes step 0.2 (0, 0.2, ...,
// 1: 64 pixels apart); on 150 pixels step 0.5. Major values are index times step, never a running
// sum, so zero is zero. Minor ticks divide a step of 1 or 5 in five, a step of 2 in four, when they
// lie at least 5 pixels apart.
//
// Labels: zero is "0"; otherwise the value with the decimals of the step (0.2: "0.4"; 0.05:
// "0.15"; 10: "30"), or, where a value's magnitude reaches 1e6 or the step lies below 1e-4,
// scientific with the mantissa's decimals that tell the step apart ("1.5e+06" for step 5e5,
// "1.00000000000002e+15" for step 20 near 1e15), so no label grows with its magnitude.
//
// Logarithmic axes: majors at whole decades, every decade or every 2nd, 3rd, 5th, ... where
// they do not fit, labelled as printf's %g writes a power of ten ("0.01", "0.1", "1", "100",
// "1e+06", "1e-05"); minors at 2..9 times each decade when they lie at least 5 pixels apart. A
// window within less than two decades gets the linear choice of values, placed on the
// logarithmic scale.
//
// A window that cannot be shown (not finite, empty or reversed, or at or below 0 on a
// logarithmic axis) gets no ticks.

#include <functional>
#include <string>
#include <vector>

#include "gbox/axis.h"
#include "gbox/gbox_export.h"

struct AxisTicks {
    std::vector<double> majors;       // world values, ascending
    std::vector<std::string> labels;  // one per major
    std::vector<double> minors;       // world values, ascending, between and beside the majors
};

// The extent of a label along the axis, in pixels: its width on a horizontal axis, its height
// on a vertical one.
using LabelExtent = std::function<int(const std::string&)>;

// The ticks of the world range min..max on the axis (its map gives each value's pixel).
KORRIN_GBOX_EXPORT AxisTicks ChooseTicks(const AxisMap& axis, double min, double max,
                                         const LabelExtent& extent, int minSpacing = 50);

// The label of a value on a linear axis whose major step is `step` and whose largest magnitude
// is `magnitude` (the rule above).
KORRIN_GBOX_EXPORT std::string LinearTickLabel(double value, double step, double magnitude);
