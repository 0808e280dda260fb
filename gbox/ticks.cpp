#include "gbox/ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/text.h"

namespace {

constexpr int kGap = 6;                // pixels between neighbouring labels at the least
constexpr int kMinorSpacing = 5;       // pixels between minor ticks at the least
constexpr int64_t kMostValues = 4096;  // a candidate with more is too dense to be one
constexpr double kTolerance = 1e-9;    // of a step: a bound this close to a value takes it

bool Showable(const AxisMap& axis, double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max) || !(min < max)) return false;
    if (!std::isfinite(max - min)) return false;
    return axis.kind == AxisScale::kLinear || min > 0.0;
}

// The multiples of step inside min..max, each index times step; empty when there are more than
// kMostValues of them, or when their indices lie beyond 2^52, where neighbouring multiples are
// no longer distinct doubles.
std::vector<double> Multiples(double min, double max, double step) {
    const double first = std::ceil(min / step - kTolerance);
    const double last = std::floor(max / step + kTolerance);
    std::vector<double> out;
    constexpr double kExact = 4503599627370496.0;  // 2^52
    if (!(last - first < static_cast<double>(kMostValues)) || !(std::fabs(first) < kExact) ||
        !(std::fabs(last) < kExact)) {
        return out;
    }
    const auto from = static_cast<int64_t>(first), to = static_cast<int64_t>(last);
    for (int64_t i = from; i <= to; ++i) out.push_back(static_cast<double>(i) * step);
    return out;
}

// The least distance in pixels between neighbouring values (a large one for a single value).
double LeastSpacing(const AxisMap& axis, const std::vector<double>& values) {
    double least = 1e300;
    for (size_t i = 1; i < values.size(); ++i) {
        least = std::min(
            least, std::fabs(axis.UnroundedPixel(values[i]) - axis.UnroundedPixel(values[i - 1])));
    }
    return least;
}

// Whether the labels at their values' pixels keep apart: each pair of neighbours' centres at
// least half their extents and the gap away.
bool LabelsApart(const AxisMap& axis, const std::vector<double>& values,
                 const std::vector<std::string>& labels, const LabelExtent& extent) {
    int previous = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const int size = extent(labels[i]);
        if (i > 0) {
            const double apart =
                std::fabs(axis.UnroundedPixel(values[i]) - axis.UnroundedPixel(values[i - 1]));
            if (apart < (previous + size) / 2.0 + kGap) return false;
        }
        previous = size;
    }
    return true;
}

std::string PowerOfTenLabel(double value) { return FormatText("%g", value).str(); }

// The choice among candidate value sets, in ascending order of their step: the first whose
// values lie minSpacing apart and whose labels do not overlap, with two or more labels; where
// none has, the last with two or more that do not overlap; then the last with one.
struct Choice {
    std::vector<double> values;
    std::vector<std::string> labels;
    double step = 0.0;
    bool found = false;
};

class Chooser {
public:
    Chooser(const AxisMap& axis, const LabelExtent& extent, int minSpacing)
        : m_axis(axis), m_extent(extent), m_minSpacing(minSpacing) {}

    // Offers a candidate; true once one is taken for good.
    template <class Label>
    bool Offer(std::vector<double> values, double step, Label label) {
        if (values.empty()) return false;
        const double spacing = LeastSpacing(m_axis, values);
        if (values.size() >= 2 && spacing < kGap) return false;  // labels cannot be apart
        std::vector<std::string> labels;
        labels.reserve(values.size());
        for (const double v : values) labels.push_back(label(v));
        if (!LabelsApart(m_axis, values, labels, m_extent)) return false;
        Choice choice{std::move(values), std::move(labels), step, true};
        if (choice.values.size() >= 2) {
            if (spacing >= m_minSpacing) {
                m_taken = std::move(choice);
                return true;
            }
            m_dense = std::move(choice);
        } else if (!m_single.found) {
            m_single = std::move(choice);
        }
        return false;
    }

    Choice Result() {
        if (m_taken.found) return std::move(m_taken);
        if (m_dense.found) return std::move(m_dense);
        return std::move(m_single);
    }

private:
    const AxisMap& m_axis;
    const LabelExtent& m_extent;
    int m_minSpacing;
    Choice m_taken, m_dense, m_single;
};

// The linear choice of values (steps 1, 2, 5 times powers of ten) over min..max, on any axis.
Choice LinearChoice(const AxisMap& axis, double min, double max, const LabelExtent& extent,
                    int minSpacing) {
    Chooser chooser(axis, extent, minSpacing);
    const double magnitude = std::max(std::fabs(min), std::fabs(max));
    const int top = static_cast<int>(std::floor(std::log10(max - min))) + 1;
    for (int k = top - 18; k <= top; ++k) {
        const double power = std::pow(10.0, k);
        for (const double m : {1.0, 2.0, 5.0}) {
            const double step = m * power;
            if (!std::isfinite(step) || step <= 0.0) continue;
            if (chooser.Offer(Multiples(min, max, step), step,
                              [&](double v) { return LinearTickLabel(v, step, magnitude); })) {
                return chooser.Result();
            }
        }
    }
    return chooser.Result();
}

// Minor ticks between the multiples of a linear step: a step of 2 in four, others in five.
std::vector<double> LinearMinors(const AxisMap& axis, double min, double max, double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + kTolerance));
    const int parts = std::lround(mantissa) == 2 ? 4 : 5;
    const double minor = step / parts;
    const std::vector<double> all = Multiples(min, max, minor);
    if (all.size() < 2 || LeastSpacing(axis, all) < kMinorSpacing) return {};
    std::vector<double> out;
    const double first = std::ceil(min / minor - kTolerance);
    for (size_t i = 0; i < all.size(); ++i) {
        const auto index = static_cast<int64_t>(first) + static_cast<int64_t>(i);
        if (index % parts != 0) out.push_back(all[i]);
    }
    return out;
}

}  // namespace

std::string LinearTickLabel(double value, double step, double magnitude) {
    if (value == 0.0) return "0";  // -0.0 too
    const double stepPower = std::floor(std::log10(step) + kTolerance);
    if (magnitude >= 1e6 || step < 1e-4) {
        const double digits = std::floor(std::log10(magnitude) + kTolerance) - stepPower;
        return FormatText("%.*e", static_cast<int>(std::clamp(digits, 0.0, 16.0)), value).str();
    }
    return FormatText("%.*f", static_cast<int>(std::clamp(-stepPower, 0.0, 16.0)), value).str();
}

AxisTicks ChooseTicks(const AxisMap& axis, double min, double max, const LabelExtent& extent,
                      int minSpacing) {
    AxisTicks ticks;
    if (!Showable(axis, min, max) || axis.scale == 0.0) return ticks;
    if (axis.kind == AxisScale::kLogarithmic) {
        const double first = std::ceil(std::log10(min) - kTolerance);
        const double last = std::floor(std::log10(max) + kTolerance);
        if (last - first >= 1.0) {
            // Every decade, or every 2nd, 3rd, 5th, 10th, ... where they do not fit.
            Chooser chooser(axis, extent, minSpacing);
            for (const double every : {1.0, 2.0, 3.0, 5.0, 10.0, 20.0, 30.0, 50.0, 100.0, 200.0}) {
                std::vector<double> values;
                for (double d = std::ceil(first / every) * every; d <= last; d += every) {
                    values.push_back(std::pow(10.0, d));
                }
                if (chooser.Offer(values, every, PowerOfTenLabel)) break;
            }
            Choice choice = chooser.Result();
            ticks.majors = std::move(choice.values);
            ticks.labels = std::move(choice.labels);
            // Minors: the decades left out, or 2..9 times each decade where they lie apart.
            const double decadePixels = std::fabs(axis.scale);
            if (choice.step > 1.0) {
                for (double d = first; d <= last; d += 1.0) {
                    if (std::fmod(d, choice.step) != 0.0) ticks.minors.push_back(std::pow(10.0, d));
                }
            } else if (decadePixels * std::log10(10.0 / 9.0) >= 2.0) {
                for (double d = first - 1.0; d <= last; d += 1.0) {
                    for (int m = 2; m <= 9; ++m) {
                        const double v = m * std::pow(10.0, d);
                        if (v >= min && v <= max) ticks.minors.push_back(v);
                    }
                }
            }
            return ticks;
        }
    }
    Choice choice = LinearChoice(axis, min, max, extent, minSpacing);
    ticks.majors = std::move(choice.values);
    ticks.labels = std::move(choice.labels);
    if (choice.found) ticks.minors = LinearMinors(axis, min, max, choice.step);
    return ticks;
}
