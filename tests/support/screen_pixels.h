#pragma once
// What a window shows on screen, and what it should show: the pixels of a widget read back from
// the screen (the window's backing store, at the device's resolution), and a picture drawn at
// one pixel per logical pixel enlarged to the device's resolution, each pixel a ratio x ratio
// block of its colour.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <string>

// The window system's device pixels per logical pixel: 1, or 2 under QT_SCALE_FACTOR=2.
inline int DeviceRatio(const QWidget& widget) {
    return static_cast<int>(std::lround(widget.devicePixelRatioF()));
}

// The widget's pixels as its window shows them, as RGB32 at the device's resolution.
inline QImage ShownPixels(const QWidget& widget) {
    const QWidget* top = widget.window();
    const int ratio = DeviceRatio(widget);
    const QImage shot = top->screen()->grabWindow(top->winId()).toImage();
    const QPoint at = widget.mapTo(top, QPoint(0, 0)) * ratio;
    return shot.copy(QRect(at, widget.size() * ratio)).convertToFormat(QImage::Format_RGB32);
}

// The picture with each pixel a ratio x ratio block, as RGB32.
inline QImage Enlarged(const QImage& picture, int ratio) {
    const QImage from = picture.convertToFormat(QImage::Format_RGB32);
    QImage to(from.size() * ratio, QImage::Format_RGB32);
    for (int y = 0; y < to.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(from.constScanLine(y / ratio));
        auto* row = reinterpret_cast<QRgb*>(to.scanLine(y));
        for (int x = 0; x < to.width(); ++x) row[x] = source[x / ratio];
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
