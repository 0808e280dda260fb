#pragma once
// PaintedPixels: the device's pixels, for a painter whose image the Qt surface cannot write
// itself (RasterImagePixels refuses it: an image of 16-bit pixels, a transform that turns or
// shrinks, a clip of the painter's own). A pixel target draws them into an image of the device's
// size, transparent where nothing is drawn, and PaintOn paints that image over the device
// through the painter, where the painter puts everything, and starts it anew. So lines,
// rectangles and pixels have the rules' pixels in any pen and brush on these devices too, only
// through one more copy.
//
// Whoever draws over the device by other means (the surface's texts) calls PaintOn first, so
// that its drawing lies over the pixels drawn before it and under those drawn after.

#include <QImage>
#include <QSize>
#include <memory>
#include <optional>

#include "platform/gdi/pixel_target.h"

class QPainter;

class PaintedPixels {
public:
    // For a device of that many pixels; null when there is no memory for its image.
    static std::unique_ptr<PaintedPixels> Make(QSize device);
    PaintedPixels(const PaintedPixels&) = delete;
    PaintedPixels& operator=(const PaintedPixels&) = delete;

    PixelTarget& Target() { return *m_target; }

    // Paints the pixels drawn since the last call over the device and clears them from the image.
    void PaintOn(QPainter& painter);

private:
    explicit PaintedPixels(QImage image);

    QImage m_image;  // premultiplied ARGB: every pixel drawn is opaque, every other one 0
    std::optional<PixelTarget> m_target;
};
