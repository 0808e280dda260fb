// A window with a graph box widget whose series grows by a stream of sine samples on a timer,
// with the frames per second in the window's title:
//   live-plot [--frames N] [--seconds S]
// --frames N quits after N frames (paints of the plot), with status 0; --seconds S quits after S
// seconds, with status 1 when N frames were asked for and not reached. Without either it runs
// until the window is closed. scripts/test runs it briefly, offscreen.
//
// The view follows the newest ten seconds until you zoom or pan (wheel, drag, keys); a click in
// the box follows the stream again. A program of its own, built against the installed
// KorrinGBox package.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "widget/gbox_widget.h"

namespace {

constexpr double kRate = 1000.0;   // samples per second
constexpr double kShown = 10.0;    // seconds the view follows
constexpr size_t kKept = 200'000;  // samples kept: the last 200 seconds

// Counts the plot's paints: the frames.
class FrameCounter : public QObject {
public:
    int frames = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++frames;
        return QObject::eventFilter(watched, event);
    }
};

// The value of "--name N" among the arguments, or -1.
double Option(const QStringList& arguments, const QString& name) {
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size()) return -1;
    bool ok = false;
    const double value = arguments[at + 1].toDouble(&ok);
    return ok && value > 0 ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const double frameLimit = Option(app.arguments(), QStringLiteral("--frames"));
    const double secondLimit = Option(app.arguments(), QStringLiteral("--seconds"));

    GBoxWidget plot;
    plot.setWindowTitle(QStringLiteral("live plot"));
    plot.resize(800, 500);
    plot.setTitle(QStringLiteral("sine stream"));
    plot.setAxisTitles(QStringLiteral("time (s)"), QStringLiteral("amplitude"));
    GBox& box = plot.box();
    box.m_roundScales = 0;
    box.SetWorld(0.0, -1.2, kShown, 1.2);

    std::vector<double> t, y;
    const int series =
        plot.addSeries(QStringLiteral("sine"), t, y, GBoxWidget::lineStyle(QColor(0, 0, 200), 2));
    bool following = true;
    QObject::connect(&plot, &GBoxWidget::viewChanged, [&] { following = false; });
    QObject::connect(&plot, &GBoxWidget::clicked, [&] { following = true; });

    FrameCounter counter;
    plot.installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    long long sample = 0;
    int framesAtLastSecond = 0;
    qint64 lastSecond = 0;

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The samples of the time passed, one per millisecond of it.
        const auto due =
            static_cast<long long>(static_cast<double>(clock.elapsed()) * kRate / 1000.0);
        for (; sample < due; ++sample) {
            const double s = static_cast<double>(sample) / kRate;
            t.push_back(s);
            y.push_back(std::sin(6.28 * s) * (0.8 + 0.2 * std::sin(0.5 * s)));
        }
        if (t.size() > 2 * kKept) {
            t.erase(t.begin(), t.end() - static_cast<std::ptrdiff_t>(kKept));
            y.erase(y.begin(), y.end() - static_cast<std::ptrdiff_t>(kKept));
        }
        plot.setSeriesData(series, t, y);
        if (following && !t.empty()) {
            const double end = std::max(t.back(), kShown);
            box.SetWorld(end - kShown, -1.2, end, 1.2);
        }
        plot.update();

        const qint64 now = clock.elapsed();
        if (now - lastSecond >= 1000) {
            const double fps = (counter.frames - framesAtLastSecond) * 1000.0 /
                               static_cast<double>(now - lastSecond);
            plot.setWindowTitle(
                QStringLiteral("live plot: %1 frames per second").arg(fps, 0, 'f', 1));
            framesAtLastSecond = counter.frames;
            lastSecond = now;
        }
        if (frameLimit > 0 && counter.frames >= frameLimit) app.exit(0);
        if (secondLimit > 0 && static_cast<double>(now) >= secondLimit * 1000.0) {
            if (frameLimit > 0) {
                std::fprintf(stderr, "live-plot: %d of %.0f frames in %.0f seconds\n",
                             counter.frames, frameLimit, secondLimit);
            }
            app.exit(frameLimit > 0 ? 1 : 0);
        }
    });
    tick.start(15);

    plot.show();
    return app.exec();
}
