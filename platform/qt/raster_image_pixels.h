#pragma once
// RasterImagePixels: the pixels of a raster painter's image that the Qt surface writes itself.
//
// A raster painter on a widget (in its paint, in a grab or a render) or on a pixmap draws on a
// 32-bit image: the window's backing store, the pixmap's pixels, the picture grabbed into. This
// class hands out a pixel target (platform/gdi/pixel_target.h) that draws the device's pixels
// on that image, where the painter would put them.
//
// What it takes: the painter's image, the painter's device transform, the paint's clip region
// (the paint engine's system clip, in the image's pixels; an empty region stands for the whole
// image) and the device's size in its own pixels. On each axis the transform has a scale s and
// an offset d, and the device's pixel x covers the image's pixels Edge(x) to Edge(x + 1) - 1,
// Edge(x) = floor(x * s + d + 0.5): the pixel's box scaled, moved and rounded with halves going
// up, as the raster painter fills a box. At scale 1 and a whole offset that is the one pixel
// x + d; at scale 2 (a device pixel ratio of 2) the two pixels 2x + d and 2x + d + 1; at 1.5 and
// offset 0 the device's pixels 0, 1, 2 cover the image's columns 0..1, 2 and 3..4. Only the
// image's pixels inside both the clip region and the device's box ever change.
//
// What it gives: a pixel target of the device's pixels, (0, 0) to the device's width and height,
// or an empty one (a clip box of no pixels) when the region and the device's box do not meet.
// The target lives as long as this object.
//
// When its pixels reach the image:
// - When the region is one rectangle from the device's top-left corner at one image pixel per
//   device pixel (a whole paint at a device pixel ratio of 1, a pixmap), the target draws into
//   the image itself: its pixels are on the image as they are in any pixel target's buffer
//   (after its Complete, for a held-back inside).
// - Otherwise the target draws into a back buffer of the device's pixels. Complete(box) puts
//   those under the box (of the device's pixels) on the image, and the end of this object puts
//   all the rest. A pixel put on the image leaves the buffer, so only what is drawn after it
//   is put there again.
// Whoever draws over the image by other means (the surface's texts, through the painter)
// calls Complete with the box it draws in first, so that its drawing lies over the pixels
// drawn before it and under those drawn after.
//
// Make refuses (gives null) an image in a format other than the 32-bit ones a pixel target
// draws (PixelOrderOf), an image whose pixels another QImage shares (writing them would change
// the other copy too; detaching them would take them from the painter), a transform that turns,
// shears, shrinks or scales by more than 8, offsets or scaled sizes beyond 2^20 pixels, and a
// back buffer there is no memory for. The image must stay as it is (not resized or reassigned)
// while the object lives.
//
// The back buffer's memory is kept zeroed from one object to the next on the same thread, so a
// buffer of a window's size is not zeroed anew for every paint; an object made while another
// lives on the thread (a paint inside another) gets memory of its own.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/pixel_target.h"
#include "platform/qt/qt_export.h"

class QTransform;

// The order of the pixels of an image in the format, when a pixel target can draw them in place
// (RGB32, ARGB32 and their premultiplied and RGBA/RGBX byte-order variants), or none.
KORRIN_QT_TEST_EXPORT std::optional<PixelTarget::Order> PixelOrderOf(QImage::Format format);

class KORRIN_QT_TEST_EXPORT RasterImagePixels {
public:
    // The pixels of a device of `device` pixels drawn on `image` through `deviceTransform`, inside
    // `clip`; null when they cannot be (above).
    static std::unique_ptr<RasterImagePixels> Make(QImage& image, const QTransform& deviceTransform,
                                                   QSize device, const QRegion& clip);
    // Puts every pixel drawn on the image.
    ~RasterImagePixels();
    RasterImagePixels(const RasterImagePixels&) = delete;
    RasterImagePixels& operator=(const RasterImagePixels&) = delete;

    PixelTarget& Target() { return *m_target; }

    // Every pixel drawn so far on the image, or at least those inside the box (of the device's
    // pixels; a null QRect for all of them).
    void Complete(const QRect& box = QRect());

    // Drawing on the image by other means, at its own resolution (the surface's texts): calls
    // draw(pixels, order, originX, originY) for each rectangle of the image's pixels that the
    // paint may change, as a pixel buffer of its own, with the image point that shows the
    // device's point (x, y), Edge(x) and Edge(y), as a point of that buffer; with a clip (of
    // the device's pixels), only within the image pixels that show it. Whoever draws completes
    // the box it draws in first.
    void DrawOnImage(
        int64_t x, int64_t y, const RECT* clip,
        const std::function<void(const PixelBuffer&, PixelTarget::Order, int64_t, int64_t)>& draw);

    // The image's pixels per device pixel down the device (its rows' scale: 2 at a device pixel
    // ratio of 2).
    qreal RowScale() const { return m_rows.scale; }

private:
    // One axis of the device transform, scale >= 1: the device's pixel x covers the image's
    // pixels Edge(x) to Edge(x + 1) - 1.
    struct Axis {
        qreal scale = 1;
        qreal offset = 0;
        int64_t Edge(int64_t x) const;
        // The device's pixel that shows the image's pixel i: Edge(x) <= i < Edge(x + 1).
        int64_t DevicePixel(int64_t i) const;
    };
    using Memory = std::unique_ptr<uint32_t[], decltype(&std::free)>;

    RasterImagePixels(QImage& image, const QRegion& area) : m_image(&image), m_area(area) {}
    // Takes zeroed memory for the back buffer of the device's pixels that show the region's
    // bounds, and draws the target there; false when there is no memory for it.
    bool DrawOnBackBuffer(Axis columns, Axis rows, PixelTarget::Order order);
    void PutBackBuffer(const QRect& box);
    void GiveBackBuffer();

    QImage* m_image;
    QRegion m_area;  // the image's pixels the paint may change
    PixelTarget::Order m_order = PixelTarget::Order::kArgb;
    // The back buffer: one value per pixel of the device, row by row (m_backStride values per
    // row), 0 where nothing has been drawn since it was last put on the image; everything drawn
    // is opaque, so never 0. The device's pixel (x, y) covers the image's pixels
    // m_columnEdge[x] to m_columnEdge[x + 1] - 1 of rows m_rowEdge[y] to m_rowEdge[y + 1] - 1.
    // Null when the target draws into the image itself.
    Memory m_back{nullptr, &std::free};
    size_t m_backSize = 0;
    ptrdiff_t m_backStride = 0;
    QRect m_backUsed;  // the buffer's pixels that the region shows
    Axis m_columns;
    Axis m_rows;
    std::vector<int> m_columnEdge;
    std::vector<int> m_rowEdge;
    std::vector<int> m_drawnRows;  // of the buffer, while it is put on the image
    std::optional<PixelTarget> m_target;
};
