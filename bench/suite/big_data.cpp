/*
 * Makes the large series for the benchmarks and keeps the current one between cases in a single
 * static record. BigSeries and BigPeerPlot return what is held when the shape matches; otherwise
 * each drops the held data before it allocates, then records the new shape last. Both fill their
 * containers through MakeShape, so the two sides of a comparison get the same points. The record
 * has no lock, so calls belong on one thread, and a returned series reference lasts only until a
 * call that replaces it.
 */
#include "bench/suite/big_data.h"

#include <qcustomplot.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "bench/suite/on_screen.h"

namespace bench {
namespace {

// sin(a0 + i * step) for i = 0, 1, ... by rotating (cos, sin) by the step, started again from
// the library's sine every 2^20 points so that the rounding of the rotations stays far below a
// pixel.
class Sine {
public:
    Sine(double a0, double step)
        : m_a0(a0), m_step(step), m_cos(std::cos(step)), m_sin(std::sin(step)) {}
    // Returns the sine for i and turns the pair on to i + 1, so calls in sequence cost a few
    // multiplications. Any other i, such as 5 straight after 1, starts again from the library
    // functions, so the order of calls affects speed but not correctness.
    double At(size_t i) {
        if (i % (size_t{1} << 20) == 0 || i != m_next) {
            const double a = m_a0 + static_cast<double>(i) * m_step;
            m_c = std::cos(a);
            m_s = std::sin(a);
        }
        // Both new values need the old pair; without these copies the sine would be worked out
        // from the cosine already turned.
        const double s = m_s;
        const double c = m_c;
        m_c = c * m_cos - s * m_sin;
        m_s = s * m_cos + c * m_sin;
        m_next = i + 1;
        return s;
    }

private:
    double m_a0, m_step, m_cos, m_sin;
    double m_c = 1.0, m_s = 0.0;
    size_t m_next = 0;
};

// A uniform value in 0..1 from the 64-bit generator splitmix64.
double Uniform(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so the
    // result can be 0 but stays below 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

constexpr double kPi = std::numbers::pi;

// Calls point(i, x, y) for every point of the shape, in order.
template <class F>
void MakeShape(BigShape shape, F&& point) {
    const size_t count = BigPoints();
    const double n = static_cast<double>(count);
    switch (shape) {
        case BigShape::kSmooth: {
            Sine y(-4 * kPi, 8 * kPi / n);
            for (size_t i = 0; i < count; ++i) {
                point(i, static_cast<double>(i) / n, 0.5 + 0.4 * y.At(i));
            }
            break;
        }
        case BigShape::kNoisy: {
            // Local and with a fixed start, so every call yields the same sequence.
            uint64_t state = 20261225;
            for (size_t i = 0; i < count; ++i) {
                point(i, static_cast<double>(i) / n, Uniform(state));
            }
            break;
        }
        case BigShape::kLissajous: {
            Sine x(0.5, 6 * kPi / n), y(0.0, 8 * kPi / n);
            for (size_t i = 0; i < count; ++i) point(i, 0.5 + 0.45 * x.At(i), 0.5 + 0.45 * y.At(i));
            break;
        }
    }
}

// What the process holds: one series, ours or the peer's, and its shape.
struct Held {
    // At most one of the two shapes is set. A plot without a shape is a shown widget that holds no
    // data and can be filled again.
    std::unique_ptr<SeriesData> series;
    std::unique_ptr<QCustomPlot> plot;
    std::optional<BigShape> plotShape;
    std::optional<BigShape> seriesShape;
};

void Release();

Held& held() {
    static Held h;
    static const bool releasedAtEnd = [] {
        // The plot is a widget: it must go before the application does.
        qAddPostRoutine(Release);
        return true;
    }();
    (void)releasedAtEnd;
    return h;
}

// Leaves the static record in place but empty, so its own destructor at exit finds nothing left to
// delete.
void Release() {
    Held& h = held();
    h.plot.reset();
    h.series.reset();
    h.plotShape.reset();
    h.seriesShape.reset();
}

}  // namespace

// Read once, so later changes to the variable have no effect. Text that is not a number parses as
// 0 and becomes 1000, as "50" does, while "20000" is taken as it is.
size_t BigPoints() {
    static const size_t points = [] {
        const char* text = std::getenv("KORRIN_BENCH_BIG_POINTS");
        if (text == nullptr) return size_t{100'000'000};
        return std::max<size_t>(1000, std::strtoull(text, nullptr, 10));
    }();
    return points;
}

size_t BigAppendRoom() { return BigPoints() / 5; }

SeriesData& BigSeries(BigShape shape) {
    Held& h = held();
    // Grown past its room by appends (a vector that grows copies itself whole): made anew.
    if (h.series && h.seriesShape == shape &&
        h.series->size() + BigAppendRoom() / 4 < BigPoints() + BigAppendRoom()) {
        return *h.series;
    }
    // Frees the peer's points but keeps the widget, which BigPeerPlot can then fill again.
    if (h.plot) h.plot->clearPlottables();
    h.plotShape.reset();
    h.series.reset();
    std::vector<double> x, y;
    // Reserved before the resize, so each vector allocates once: for 1e8 points, space for 1.2e8.
    x.reserve(BigPoints() + BigAppendRoom());
    y.reserve(BigPoints() + BigAppendRoom());
    x.resize(BigPoints());
    y.resize(BigPoints());
    MakeShape(shape, [&](size_t i, double px, double py) {
        x[i] = px;
        y[i] = py;
    });
    h.series = std::make_unique<SeriesData>();
    h.series->Assign(std::move(x), std::move(y));
    h.seriesShape = shape;
    return *h.series;
}

// Overwrites x and y with the formula of kSmooth, so the curve joins up: first equal to
// BigPoints() gives t = 1 and y = 0.5.
void SmoothPointsAfter(size_t first, size_t count, std::vector<double>& x, std::vector<double>& y) {
    const double n = static_cast<double>(BigPoints());
    x.resize(count);
    y.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const double t = static_cast<double>(first + k) / n;
        x[k] = t;
        y[k] = 0.5 + 0.4 * std::sin(8 * kPi * (t - 0.5));
    }
}

QCustomPlot& BigPeerPlot(BigShape shape) {
    Held& h = held();
    if (!h.plot) {
        h.plot = std::make_unique<QCustomPlot>();
        h.plot->resize(800, 600);
        ShowAndSettle(h.plot.get());
    }
    if (h.plotShape == shape) return *h.plot;
    h.series.reset();
    h.seriesShape.reset();
    h.plot->clearPlottables();
    h.plotShape.reset();
    if (shape == BigShape::kLissajous) {
        QVector<QCPCurveData> data(static_cast<qsizetype>(BigPoints()));
        MakeShape(shape, [&](size_t i, double px, double py) {
            // The index serves as the curve's parameter, which keeps the points in drawing order
            // even where x turns back. It rises steadily, so the data can be declared sorted with
            // the true passed to set.
            data[static_cast<qsizetype>(i)] = QCPCurveData(static_cast<double>(i), px, py);
        });
        auto* curve = new QCPCurve(h.plot->xAxis, h.plot->yAxis);  // the plot owns it
        curve->data()->set(data, true);
    } else {
        QVector<QCPGraphData> data(static_cast<qsizetype>(BigPoints()));
        MakeShape(shape, [&](size_t i, double px, double py) {
            data[static_cast<qsizetype>(i)] = QCPGraphData(px, py);
        });
        h.plot->addGraph()->data()->set(data, true);
    }
    h.plotShape = shape;
    return *h.plot;
}

}  // namespace bench
