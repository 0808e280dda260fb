// A window with a graph box widget whose series grows by a stream of sine samples on a timer,
// with the frames per second in the window's title:
//   live-plot [--frames N] [--seconds S] [--history P]
// --frames N quits after N frames (paints of the plot), with status 0; --seconds S quits after S
// seconds, with status 1 when N frames were asked for and not reached. Without either it runs
// until the window is closed. --history P starts the series with P samples of the stream's past
// (P = 1e8 shows a long series taking new data). scripts/test runs it briefly, offscreen.
//
// The view follows the newest ten seconds (setFollow) until you zoom or pan (wheel, drag,
// keys); a double click or Home follows the stream again. The line is one pixel wide, which the
// widget draws through the series' index: the whole of a 1e8-point history in view costs about
// what its pixels cost (a wider pen walks every point in view). A program of its own, built
// against the installed KorrinGBox package.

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

constexpr double kRate = 1000.0;  // samples per second
constexpr double kShown = 10.0;   // seconds the view follows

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

// The stream's value at time s.
double Sample(double s) { return std::sin(6.28 * s) * (0.8 + 0.2 * std::sin(0.5 * s)); }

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
    plot.setWorld(QRectF(0.0, -1.2, kShown, 2.4));

    // The stream's past, if asked for: the samples before time 0.
    const auto history =
        static_cast<long long>(std::max(0.0, Option(app.arguments(), QStringLiteral("--history"))));
    std::vector<double> t, y;
    t.reserve(static_cast<size_t>(history));
    y.reserve(static_cast<size_t>(history));
    for (long long i = -history; i < 0; ++i) {
        t.push_back(static_cast<double>(i) / kRate);
        y.push_back(Sample(t.back()));
    }
    const GBoxWidget::SeriesId series =
        plot.addSeries(QStringLiteral("sine"), t, y, GBoxWidget::lineStyle(QColor(0, 0, 200)));
    t = {};
    y = {};
    plot.setFollow(kShown);

    FrameCounter counter;
    plot.installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    long long sample = 0;
    int framesAtLastSecond = 0;
    qint64 lastSecond = 0;

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The samples of the time passed, one per millisecond of it, added to the series.
        const auto due =
            static_cast<long long>(static_cast<double>(clock.elapsed()) * kRate / 1000.0);
        t.clear();
        y.clear();
        for (; sample < due; ++sample) {
            t.push_back(static_cast<double>(sample) / kRate);
            y.push_back(Sample(t.back()));
        }
        if (!t.empty()) plot.appendData(series, t, y);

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
