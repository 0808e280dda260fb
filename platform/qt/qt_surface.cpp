#include "platform/qt/qt_surface.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gdi/pixel_target.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image_pixels.h"

namespace {

// Vector devices without a size of their own still get a clip box, large enough for any picture
// and small enough that Qt's coordinates keep their precision.
constexpr int kUnsizedDevice = 1 << 20;

}  // namespace

// Everything that needs Qt: the painter (for texts, and for all drawing on devices without
// pixels of their own), the font in use (made at the first text after a selection), the 32-bit
// copy of an image of another format, and the pixel target with what it draws on.
struct QtSurface::Painting {
    // Where lines, rectangles and pixels go.
    enum class Route {
        kPixels,       // a pixel target on the image or its copy, in place
        kRasterImage,  // the pixels of the 32-bit image a raster painter draws on
                       // (raster_image_pixels.h), on the image or through a back buffer
        kRuns,         // runs of filled boxes through the painter
        kVector,       // segments and boxes through the painter
    };
    Route route = Route::kRuns;
    QImage* target = nullptr;  // an image of another format, written back at the end
    QImage copy;
    std::optional<PixelTarget> pixels;            // kPixels
    std::unique_ptr<RasterImagePixels> onRaster;  // kRasterImage
    QPainter painter;
    bool active = false;
    int width = 0;
    int height = 0;
    std::optional<QtFont> font;

    void FillBox(const RECT& box, const QColor& color) {
        painter.fillRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top),
                         color);
    }

    // Every pixel drawn so far on the device, or at least those in the box (of the device's
    // pixels), before something else draws there (a text).
    void CompletePixels(const QRect& box) {
        if (pixels) pixels->Complete();
        if (onRaster) onRaster->Complete(box);
    }

    bool DrawOnRasterImage();
};

// A raster painter on a widget (in its paint, in a grab or a render) or a pixmap draws on a
// 32-bit image: the backing store, the pixmap's pixels, the picture grabbed into. The surface
// then writes the pixels itself, as on an image, where the painter would: through its device
// transform, and only inside the paint's clip region. Other painters (a clip of the painter's
// own, a transform that turns or shrinks, an image of another format) keep drawing runs of
// filled boxes.
bool QtSurface::Painting::DrawOnRasterImage() {
    QPaintDevice* drawn = painter.paintEngine()->paintDevice();
    if (drawn == nullptr || drawn->devType() != QInternal::Image || painter.hasClipping()) {
        return false;
    }
    onRaster = RasterImagePixels::Make(*static_cast<QImage*>(drawn), painter.deviceTransform(),
                                       QSize(width, height), painter.paintEngine()->systemClip());
    if (onRaster == nullptr) return false;
    route = Route::kRasterImage;
    return true;
}

QtSurface::QtSurface(QPaintDevice* device) : m_painting(std::make_unique<Painting>()) {
    Painting& p = *m_painting;
    if (device == nullptr) return;
    QPaintDevice* paintOn = device;
    if (device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        if (image->isNull()) return;
        std::optional<PixelTarget::Order> order = PixelOrderOf(image->format());
        if (!order) {
            p.target = image;
            p.copy = image->convertToFormat(image->hasAlphaChannel()
                                                ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
            image = &p.copy;
            paintOn = image;
            order = PixelTarget::Order::kArgb;  // both formats of the copy
        }
        // Painting begins first: from then on a copy of the image is a deep one, so the bits
        // taken below stay this image's own.
        p.active = p.painter.begin(image);
        // The painter of an image with a device pixel ratio works in scaled units; undo that, so
        // texts use the same image pixels as everything else.
        if (p.active && image->devicePixelRatio() != 1.0) {
            const qreal ratio = image->devicePixelRatio();
            p.painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        }
        p.pixels.emplace(PixelBuffer{reinterpret_cast<uint32_t*>(image->bits()), image->width(),
                                     image->height(), image->bytesPerLine() / 4},
                         *order);
        // Pixels, lines and the clip box then go straight into the image from the seam's front.
        DrawPixelsWith(*p.pixels);
        p.route = Painting::Route::kPixels;
    } else {
        p.active = p.painter.begin(device);
        if (!p.active) return;
        if (p.painter.paintEngine()->type() != QPaintEngine::Raster) {
            p.route = Painting::Route::kVector;
        }
    }
    p.width = paintOn->width() > 0 ? paintOn->width() : kUnsizedDevice;
    p.height = paintOn->height() > 0 ? paintOn->height() : kUnsizedDevice;
    if (p.route == Painting::Route::kRuns && p.DrawOnRasterImage()) {
        DrawPixelsWith(p.onRaster->Target());
    }
    if (p.active) {
        p.painter.setRenderHint(QPainter::Antialiasing, false);
        p.painter.setPen(QPen(Qt::black, 0));  // width 0: cosmetic, one pixel
        p.painter.setBrush(Qt::white);
        p.painter.setBackgroundMode(Qt::TransparentMode);  // texts fill their cell themselves
    }
}

QtSurface::~QtSurface() {
    Painting& p = *m_painting;
    // Every pixel on the device before the painter ends; on the copy before it is written back.
    p.pixels.reset();
    p.onRaster.reset();
    if (p.active) p.painter.end();
    if (p.target == nullptr) return;
    // Back to the image's own format; an indexed image keeps its colour table, each colour drawn
    // becoming its nearest entry, so untouched pixels keep their indices.
    if (p.target->colorCount() > 0) {
        *p.target =
            p.copy.convertToFormat(p.target->format(), p.target->colorTable(), Qt::ThresholdDither);
    } else {
        *p.target = p.copy.convertToFormat(p.target->format(), Qt::ThresholdDither);
    }
}

RECT QtSurface::ClipBox() const {
    const Painting& p = *m_painting;
    return p.active ? RECT{0, 0, p.width, p.height} : RECT{0, 0, 0, 0};
}

void QtSurface::OnRectangle(const RECT& asCalled) {
    Painting& p = *m_painting;
    if (!p.active) return;
    const RectangleBoxes boxes = ClipRectangle(asCalled, p.width, p.height);
    for (int i = 0; i < boxes.outlineCount; ++i) p.FillBox(boxes.outline[i], Qt::black);
    if (boxes.hasInside) p.FillBox(boxes.inside, Qt::white);
}

void QtSurface::OnLineTo(POINT from, POINT to) {
    Painting& p = *m_painting;
    if (!p.active) return;
    const LineWalk walk = ClipLine(from, to, p.width, p.height);
    if (walk.count == 0) return;
    if (p.route == Painting::Route::kVector) {
        // From the centre of the first pixel inside to the centre of the last one.
        POINT last = POINT{walk.x, walk.y};
        ForEachLinePixel(walk, [&](int x, int y) { last = POINT{x, y}; });
        if (walk.count == 1) {
            p.painter.fillRect(QRect(walk.x, walk.y, 1, 1), Qt::black);
        } else {
            p.painter.drawLine(QPointF(walk.x + 0.5, walk.y + 0.5),
                               QPointF(last.x + 0.5, last.y + 0.5));
        }
        return;
    }
    // Runs of pixels in one row (x major) or column (y major), each run one filled box.
    bool open = false;
    int runMinor = 0, low = 0, high = 0;
    auto flush = [&] {
        if (!open) return;
        if (walk.xMajor) {
            p.painter.fillRect(QRect(low, runMinor, high - low + 1, 1), Qt::black);
        } else {
            p.painter.fillRect(QRect(runMinor, low, 1, high - low + 1), Qt::black);
        }
    };
    ForEachLinePixel(walk, [&](int x, int y) {
        const int major = walk.xMajor ? x : y;
        const int minor = walk.xMajor ? y : x;
        if (open && minor == runMinor) {
            low = std::min(low, major);
            high = std::max(high, major);
            return;
        }
        flush();
        open = true;
        runMinor = minor;
        low = high = major;
    });
    flush();
}

void QtSurface::OnSetPixel(int x, int y, COLORREF color) {
    Painting& p = *m_painting;
    if (!p.active || x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    p.painter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void QtSurface::OnSetPixelBlock(const RECT& block, COLORREF color) {
    // One filled box for the visible part: the same pixels as the single calls, and on a vector
    // device one rectangle instead of one per pixel.
    Painting& p = *m_painting;
    if (!p.active) return;
    const int64_t left = std::max<int64_t>(block.left, 0);
    const int64_t top = std::max<int64_t>(block.top, 0);
    const int64_t right = std::min<int64_t>(block.right, int64_t{p.width} - 1);
    const int64_t bottom = std::min<int64_t>(block.bottom, int64_t{p.height} - 1);
    if (right < left || bottom < top) return;
    p.painter.fillRect(
        QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
              static_cast<int>(bottom - top + 1)),
        ToQColor(color));
}

void QtSurface::OnTextOut(int x, int y, std::string_view text) {
    Painting& p = *m_painting;
    if (text.empty() || !p.active) return;
    if (!p.font) {
        // Without a QGuiApplication there is no font, and no text: lines and pixels still are.
        p.font = MakeQtFont(CurrentFont(), p.painter.device());
        if (!p.font) return;
        p.painter.setFont(p.font->font);
    }
    const QtFont& f = *p.font;
    // Unturned text runs right and down from (x, y): from beyond the right or the bottom edge,
    // or from more than a cell above the top, none of it reaches the device, however long it
    // is. A cell's height is margin enough for glyphs that overhang their cell. Such texts are
    // not even measured.
    const int64_t margin = std::max(f.cellHeight, 1);
    if (f.angle == 0 && (int64_t{x} - margin >= p.width || int64_t{y} - margin >= p.height ||
                         int64_t{y} + 2 * margin <= 0)) {
        return;
    }
    const QString s = ToQString(text);
    const int advance = f.metrics.horizontalAdvance(s);
    // A cell that cannot reach the device in any rotation is skipped, which also keeps huge
    // coordinates away from Qt.
    const int64_t reach = int64_t{advance} + f.cellHeight;
    if (int64_t{x} + reach < 0 || int64_t{x} - reach > p.width || int64_t{y} + reach < 0 ||
        int64_t{y} - reach > p.height) {
        return;
    }
    // The text goes over the pixels as they stand: those it may cover, its cell with a margin of
    // a cell's height for overhanging glyphs, in any rotation the square it can turn in.
    const int64_t around = f.angle == 0 ? margin : reach;
    const int64_t across = f.angle == 0 ? advance : 0;
    const int64_t down = f.angle == 0 ? f.cellHeight : 0;
    const auto device = [](int64_t v, int size) {
        return static_cast<int>(std::clamp<int64_t>(v, -1, size));
    };
    p.CompletePixels(
        QRect(QPoint(device(x - around, p.width), device(y - around, p.height)),
              QPoint(device(x + across + around, p.width), device(y + down + around, p.height))));
    if (f.angle == 0) {
        p.painter.fillRect(QRect(x, y, advance, f.cellHeight), Qt::white);
        p.painter.drawText(x, y + f.ascent, s);
        return;
    }
    p.painter.save();
    p.painter.translate(x, y);
    p.painter.rotate(-f.angle);  // Qt turns clockwise on a y-down device
    p.painter.fillRect(QRect(0, 0, advance, f.cellHeight), Qt::white);
    p.painter.drawText(0, f.ascent, s);
    p.painter.restore();
}

void QtSurface::OnSelectFont(const LogicalFont&) {
    m_painting->font.reset();  // made from CurrentFont() by the next text
}
