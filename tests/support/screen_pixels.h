#pragma once
// What a window shows on screen, and what it should show: the pixels of a widget read back from
// the screen (the window's backing store, at the device's resolution), and a picture drawn at
// one pixel per logical pixel as Qt's own painter puts it on the widget at the device's pixel
// ratio: each pixel filled as a box of its colour (at a ratio of 2 a 2 x 2 block; at 1.5 boxes
// of 1 or 2 device pixels a side). And the drawing itself on an image and on a widget.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QTransform>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/qt/qt_surface.h"

// Where the widget's logical pixels lie among its window's device pixels: the painter's
// transform on the window's backing store.
inline QTransform DeviceTransform(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return QTransform(ratio, 0, 0, ratio, ratio * at.x(), ratio * at.y());
}

// The device pixels of the widget's logical box, as Qt's raster painter fills it: each edge
// scaled, moved and rounded with halves going up.
inline QRect DeviceBox(const QWidget& widget, const QRect& box) {
    const QTransform t = DeviceTransform(widget);
    const auto edge = [](qreal v) { return static_cast<int>(std::floor(v + 0.5)); };
    const QPointF from = t.map(QPointF(box.topLeft()));
    const QPointF to = t.map(QPointF(box.bottomRight() + QPoint(1, 1)));
    return QRect(QPoint(edge(from.x()), edge(from.y())),
                 QPoint(edge(to.x()) - 1, edge(to.y()) - 1));
}

// The device pixels of a logical region of the widget, relative to the widget's own.
inline QRegion DeviceRegion(const QWidget& widget, const QRegion& region) {
    const QPoint origin = DeviceBox(widget, widget.rect()).topLeft();
    QRegion out;
    for (const QRect& r : region) out += DeviceBox(widget, r).translated(-origin);
    return out;
}

// The widget's pixels as its window shows them, as RGB32 at the device's resolution.
inline QImage ShownPixels(const QWidget& widget) {
    const QWidget* top = widget.window();
    const QImage shot = top->screen()->grabWindow(top->winId()).toImage();
    return shot.copy(DeviceBox(widget, widget.rect())).convertToFormat(QImage::Format_RGB32);
}

// The picture (of the widget's logical size) as Qt's painter puts it on the widget: each run of
// one colour in a row filled as one box, which fills the same pixels as its pixels one by one.
inline QImage OnDevice(const QImage& picture, const QWidget& widget) {
    const QImage from = picture.convertToFormat(QImage::Format_RGB32);
    const QRect device = DeviceBox(widget, widget.rect());
    QImage to(device.size(), QImage::Format_RGB32);
    to.fill(Qt::white);
    QPainter painter(&to);
    painter.setTransform(DeviceTransform(widget) *
                         QTransform::fromTranslate(-device.left(), -device.top()));
    for (int y = 0; y < from.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        for (int x = 0; x < from.width();) {
            int end = x + 1;
            while (end < from.width() && row[end] == row[x]) ++end;
            painter.fillRect(QRect(x, y, end - x, 1), QColor::fromRgb(row[x]));
            x = end;
        }
    }
    return to;
}

// The first pixel where the two pictures differ, as "x,y: RRGGBB, expected RRGGBB" (and the
// count of differing pixels), or "" when they are the same. Pixels inside `ignored` (in the
// pictures' pixels) are not compared.
inline std::string FirstDifference(const QImage& shown, const QImage& expected,
                                   const QRegion& ignored = QRegion()) {
    if (shown.size() != expected.size()) return "sizes differ";
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    std::string first;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb u = a.pixel(x, y) & 0xFFFFFFu;
            const QRgb v = b.pixel(x, y) & 0xFFFFFFu;
            if (u == v || ignored.contains(QPoint(x, y))) continue;
            if (count++ == 0) {
                char text[64];
                std::snprintf(text, sizeof text, "%d,%d: %06X, expected %06X", x, y, u, v);
                first = text;
            }
        }
    }
    return count == 0 ? "" : first + " (" + std::to_string(count) + " pixels)";
}

using Drawing = std::function<void(HDC)>;

// The drawing on a white image of that size, through the surface's own pixels.
inline QImage OnImage(const Drawing& draw, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QtSurface surface(&image);
        draw(surface.hdc());
    }
    return image;
}

// A widget that erases itself white and then draws, as the application's view paints.
class DrawingWidget final : public QWidget {
public:
    explicit DrawingWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    Drawing draw = [](HDC) {};
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        {
            QPainter erase(this);
            erase.fillRect(rect(), Qt::white);
        }
        QtSurface surface(this);
        draw(surface.hdc());
    }
};
