// Draws a graph box with a damped cosine onto an image and writes it as a PNG:
//   plot-to-png OUT.png
// A program of its own, built against the installed KorrinGBox package.

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdio>

#include "gbox/gbox.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/qt/qt_surface.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plot-to-png OUT.png\n");
        return 2;
    }
    QGuiApplication app(argc, argv);  // text needs the font database

    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QtSurface surface(&image);
        HDC dc = surface.hdc();

        GBox box;
        box.m_title = "damped cosine";
        box.SetScreenPercent(12, 12, 95, 88);
        box.SetWorld(0.0, -1.0, 10.0, 1.0);
        box.SetTicks(10, 4, 3, 2, 0, 1);

        CFont font;
        GBox::MakeFont(14, 4, 0, 0, font);
        const CFont* previous = SelectFont(dc, &font);
        box.Draw(dc, RECT{0, 0, image.width(), image.height()});

        box.MoveToWorld(0.0, 1.0);
        for (int i = 1; i <= 400; ++i) {
            const double t = i * 0.025;
            const double y = std::exp(-0.3 * t) * std::cos(3.0 * t);
            box.LineToWorld(dc, t, y, 1);
            if (i % 10 == 0) box.PlotMarker(dc, t, y, 2, RGB(0, 0, 200), 1);
        }
        SelectFont(dc, previous);
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "plot-to-png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
