// korrin-widget-picture: the graph box widget with two coloured series, a legend, axis titles and
// a logarithmic y axis, saved at a size, for the documentation's picture (scripts/make-pictures)
// and for looking at the widget at any size without a display.
//   korrin-widget-picture OUT.png|OUT.svg|OUT.pdf [WIDTHxHEIGHT]  (640x400 by default)

#include <QApplication>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <vector>

#include "widget/gbox_widget.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: korrin-widget-picture OUT.png|OUT.svg|OUT.pdf [WxH]\n");
        return 2;
    }
    QSize size(640, 400);
    if (args.size() > 2) {
        const QStringList wh = args[2].split(QLatin1Char('x'));
        if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
    }
    std::vector<double> t, decay, growth;
    for (int i = 0; i <= 400; ++i) {
        t.push_back(i * 0.025);
        decay.push_back(100.0 * std::exp(-0.6 * t.back()) * (1.2 + std::cos(3.0 * t.back())));
        growth.push_back(0.05 * std::exp(0.45 * t.back()));
    }
    GBoxWidget plot;
    plot.resize(size);
    plot.setTitle(QStringLiteral("Damped and growing modes"));
    plot.setAxisTitles(QStringLiteral("Δt (s)"), QStringLiteral("amplitude (mV)"));
    plot.addSeries(QStringLiteral("damped"), t, decay,
                   GBoxWidget::lineStyle(QColor(0, 90, 200), 2));
    plot.addSeries(QStringLiteral("growing"), t, growth,
                   GBoxWidget::lineStyle(QColor(200, 60, 0)).WithMarkers(1, RGB(200, 60, 0)));
    plot.setAxisScales(AxisScale::kLinear, AxisScale::kLogarithmic);
    plot.fitToData();
    return plot.save(args[1], size) ? 0 : 1;
}
