// Saves the plot of a graph box widget with two series as a PNG, without showing it:
//   widget-png OUT.png
// A program of its own, built with make against the installed package's korrin-gbox-widget.pc.

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <vector>

#include "widget/gbox_widget.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: widget-png OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);

    std::vector<double> t, damped, growing;
    for (int i = 0; i <= 200; ++i) {
        t.push_back(i * 0.05);
        damped.push_back(std::exp(-0.3 * t.back()) * std::cos(3.0 * t.back()));
        growing.push_back(0.1 * std::exp(0.2 * t.back()));
    }
    GBoxWidget plot;
    plot.setTitle(QStringLiteral("two modes"));
    plot.setAxisTitles(QStringLiteral("t (s)"), QStringLiteral("amplitude"));
    plot.addSeries(QStringLiteral("damped"), t, damped,
                   GBoxWidget::lineStyle(QColor(0, 90, 200), 2));
    plot.addSeries(QStringLiteral("growing"), t, growing, GBoxWidget::lineStyle(Qt::darkRed));
    plot.fitToData();
    if (!plot.save(QString::fromLocal8Bit(argv[1]), QSize(480, 320))) {
        std::fprintf(stderr, "widget-png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
