#include "platform/qt/qt_surface.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/pixel_target.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"

namespace {

// Vector devices without a size of their own still get a clip box, large enough for any picture
// and small enough that Qt's coordinates keep their precision.
constexpr int kUnsizedDevice = 1 << 20;

// The order of the pixels of an image the surface can draw in place, or none.
std::optional<PixelTarget::Order> PixelOrder(QImage::Format format) {
    switch (format) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied: return PixelTarget::Order::kArgb;
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBA8888_Premultiplied: return PixelTarget::Order::kRgba;
        default: return std::nullopt;
    }
}

// One axis of a raster painter's device transform, scale >= 1: the device's pixel x covers the
// image's pixels Edge(x) to Edge(x + 1) - 1, the box of the pixel scaled, moved and rounded
// with halves going up, as Qt's raster painter fills a box. At scale 1 and a whole offset it is
// x + offset; at scale 2, 2x + offset; at 1.5 the pixels cover 2, 1, 2, 1, ... image pixels.
struct Axis {
    qreal scale = 1;
    qreal offset = 0;
    int64_t Edge(int64_t x) const {
        return static_cast<int64_t>(std::floor(static_cast<qreal>(x) * scale + offset + 0.5));
    }
    // The device's pixel that the image's pixel i shows: Edge(x) <= i < Edge(x + 1), so the
    // largest x below (i + 0.5 - offset) / scale; the steps mend the quotient's rounding.
    int64_t DevicePixel(int64_t i) const {
        auto x =
            static_cast<int64_t>(std::ceil((static_cast<qreal>(i) + 0.5 - offset) / scale)) - 1;
        while (Edge(x + 1) <= i) ++x;
        while (Edge(x) > i) --x;
        return x;
    }
};

// True when any of the n pixels from `row` on is not 0. Four independent sums of two pixels at
// a time: a back buffer's row is read before every text, and one running sum of one pixel at a
// time waited on itself (a third of the paint at a ratio of 2).
[[gnu::always_inline]] inline bool AnyDrawn(const uint32_t* row, int n) {
    uint64_t a = 0, b = 0, c = 0, d = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w[4];
        std::memcpy(w, row + i, sizeof w);
        a |= w[0];
        b |= w[1];
        c |= w[2];
        d |= w[3];
    }
    for (; i < n; ++i) a |= row[i];
    return (a | b | c | d) != 0;
}

// The memory of back buffers, kept zeroed from one paint to the next: zeroing a buffer of the
// window's size anew for every paint cost as much as putting the paint's pixels on the image. A
// paint takes it (a paint inside another gets memory of its own) and gives it back all zero.
class ZeroedPixels {
public:
    using Memory = std::unique_ptr<uint32_t[], decltype(&std::free)>;

    // At least `count` pixels, all 0; null when there is no memory for them.
    static Memory Take(size_t count, size_t* size) {
        Memory& kept = Kept();
        if (kept != nullptr && KeptSize() >= count) {
            *size = KeptSize();
            return std::move(kept);
        }
        kept.reset();
        *size = count;
        return Memory(static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))), &std::free);
    }
    // Memory whose pixels are all 0 again, for the next paint.
    static void GiveBack(Memory memory, size_t size) {
        if (Kept() != nullptr && KeptSize() >= size) return;
        Kept() = std::move(memory);
        KeptSize() = size;
    }

private:
    static Memory& Kept() {
        thread_local Memory memory(nullptr, &std::free);
        return memory;
    }
    static size_t& KeptSize() {
        thread_local size_t size = 0;
        return size;
    }
};

}  // namespace

// Everything that needs Qt: the painter (for texts, and for all drawing on devices without
// pixels of their own), the font in use (made at the first text after a selection), the 32-bit
// copy of an image of another format, and the pixel target with what it draws on.
struct QtSurface::Painting {
    // Where lines, rectangles and pixels go.
    enum class Route {
        kPixels,      // a pixel target on the device's pixels (an image, its copy, or the
                      // 32-bit image a raster painter draws on), in place
        kBackBuffer,  // a pixel target on a buffer of the device's pixels, put on them by
                      // PutBackBuffer before every text and at the end
        kRuns,        // runs of filled boxes through the painter
        kVector,      // segments and boxes through the painter
    };
    Route route = Route::kRuns;
    QImage* target = nullptr;  // an image of another format, written back at the end
    QImage copy;
    std::optional<PixelTarget> pixels;
    QPainter painter;
    bool active = false;
    int width = 0;
    int height = 0;
    std::optional<QtFont> font;
    // On a raster painter's image (DrawOnRasterImage): the image, and the image's pixels the
    // paint may change.
    QImage* image = nullptr;
    QRegion area;
    // The back buffer: one value per pixel of the device, row by row (backStride values per
    // row), 0 where nothing has been drawn since it was last put on the image; everything drawn
    // is opaque, so never 0. The device's pixel (x, y) covers the image's pixels columnEdge[x]
    // to columnEdge[x + 1] - 1 of rows rowEdge[y] to rowEdge[y + 1] - 1.
    ZeroedPixels::Memory back{nullptr, &std::free};
    size_t backSize = 0;
    ptrdiff_t backStride = 0;
    QRect backUsed;  // the buffer's pixels that `area` shows
    Axis columns;
    Axis rows;
    std::vector<int> columnEdge;
    std::vector<int> rowEdge;
    std::vector<int> drawnRows;  // of the buffer, while it is put on the image

    void FillBox(const RECT& box, const QColor& color) {
        painter.fillRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top),
                         color);
    }

    // Every pixel drawn so far on the device, or at least those in the box (of the device's
    // pixels), before something else draws there (a text).
    void CompletePixels(const QRect& box = QRect()) {
        if (!pixels) return;
        pixels->Complete();
        if (route == Route::kBackBuffer) PutBackBuffer(box);
    }

    bool DrawOnRasterImage();
    void PutBackBuffer(const QRect& box);
    void GiveBackBuffer();
};

// A raster painter on a widget (in its paint, in a grab or a render) or a pixmap draws on a
// 32-bit image: the backing store, the pixmap's pixels, the picture grabbed into. The surface
// then writes the pixels itself, as on an image, where the painter would: its device transform
// takes each pixel of the device to a box of the image's pixels (Axis), and only the image's
// pixels in the paint's clip region may change. When that region is one rectangle from the
// device's top-left at one image pixel per device pixel (a whole paint, a pixmap) the pixel
// target draws straight into the image; otherwise into a back buffer, which PutBackBuffer puts
// on the region's pixels. Other painters (a transform that turns or shrinks, a clip of the
// painter's own, an image of another format) keep drawing runs of filled boxes.
bool QtSurface::Painting::DrawOnRasterImage() {
    QPaintDevice* drawn = painter.paintEngine()->paintDevice();
    if (drawn == nullptr || drawn->devType() != QInternal::Image || painter.hasClipping()) {
        return false;
    }
    auto* onto = static_cast<QImage*>(drawn);
    const std::optional<PixelTarget::Order> order = PixelOrder(onto->format());
    // Another owner of the image's pixels would see them change; bits() would detach them from
    // the painter instead.
    if (!order || !onto->isDetached()) return false;
    const QTransform t = painter.deviceTransform();
    const auto usable = [](qreal scale, qreal offset, int size) {
        return scale >= 1 && scale <= 8 && std::fabs(offset) <= kUnsizedDevice &&
               size * scale <= kUnsizedDevice;
    };
    if (t.type() > QTransform::TxScale || !usable(t.m11(), t.dx(), width) ||
        !usable(t.m22(), t.dy(), height)) {
        return false;
    }
    image = onto;
    const Axis x{t.m11(), t.dx()};
    const Axis y{t.m22(), t.dy()};
    const QRect device(
        QPoint(static_cast<int>(x.Edge(0)), static_cast<int>(y.Edge(0))),
        QPoint(static_cast<int>(x.Edge(width) - 1), static_cast<int>(y.Edge(height) - 1)));
    const QRegion clip = painter.paintEngine()->systemClip();
    area = (clip.isEmpty() ? QRegion(onto->rect()) : clip) & onto->rect() & device;
    auto* bits = reinterpret_cast<uint32_t*>(const_cast<uchar*>(onto->constBits()));
    const ptrdiff_t stride = onto->bytesPerLine() / 4;
    const QRect bounds = area.boundingRect();
    // One image pixel per device pixel: scale 1 and a whole offset.
    const bool oneToOne = x.scale == 1 && y.scale == 1 && x.offset == std::floor(x.offset) &&
                          y.offset == std::floor(y.offset);
    route = Route::kPixels;
    if (area.isEmpty()) {
        pixels.emplace(PixelBuffer{}, *order);
    } else if (oneToOne && area.rectCount() == 1 && bounds.topLeft() == device.topLeft()) {
        pixels.emplace(PixelBuffer{bits + bounds.top() * stride + bounds.left(), bounds.width(),
                                   bounds.height(), stride},
                       *order);
    } else {
        // The device's pixels that the region's bounds show; the buffer holds the device's
        // pixels from (0, 0) to the last of them.
        columns = x;
        rows = y;
        backUsed = QRect(QPoint(static_cast<int>(x.DevicePixel(bounds.left())),
                                static_cast<int>(y.DevicePixel(bounds.top()))),
                         QPoint(static_cast<int>(x.DevicePixel(bounds.right())),
                                static_cast<int>(y.DevicePixel(bounds.bottom()))));
        for (int i = 0; i <= backUsed.right() + 1; ++i) {
            columnEdge.push_back(static_cast<int>(x.Edge(i)));
        }
        for (int i = 0; i <= backUsed.bottom() + 1; ++i) {
            rowEdge.push_back(static_cast<int>(y.Edge(i)));
        }
        backStride = backUsed.right() + 1;
        back = ZeroedPixels::Take(
            static_cast<size_t>(backStride) * static_cast<size_t>(backUsed.bottom() + 1),
            &backSize);
        if (back == nullptr) {  // out of memory: drawn through the painter instead
            route = Route::kRuns;
            return false;
        }
        pixels.emplace(
            PixelBuffer{back.get(), backUsed.right() + 1, backUsed.bottom() + 1, backStride},
            *order);
        route = Route::kBackBuffer;
    }
    return true;
}

// Puts the pixels drawn into the back buffer inside the box (of the device's pixels; all of
// them for a null box) on the image's pixels of the paint's region, each on the image's pixels
// it covers, and takes them out of the buffer. Before a text only the pixels under it need to
// be on the image, since the text changes no other; the rest wait in the buffer, to go on the
// image with what is drawn later, until the paint ends. Rows with nothing drawn are passed over
// at the cost of reading them.
void QtSurface::Painting::PutBackBuffer(const QRect& box) {
    QRect used = backUsed;
    if (!box.isNull()) used &= box;
    if (used.isEmpty()) return;
    const QRegion onto = area & QRect(QPoint(columnEdge[static_cast<size_t>(used.left())],
                                             rowEdge[static_cast<size_t>(used.top())]),
                                      QPoint(columnEdge[static_cast<size_t>(used.right()) + 1] - 1,
                                             rowEdge[static_cast<size_t>(used.bottom()) + 1] - 1));
    const PixelBuffer onImage{reinterpret_cast<uint32_t*>(const_cast<uchar*>(image->constBits())),
                              image->width(), image->height(), image->bytesPerLine() / 4};
    drawnRows.clear();
    for (const QRect& r : onto) {
        const auto left = static_cast<int>(columns.DevicePixel(r.left()));
        const auto right = static_cast<int>(columns.DevicePixel(r.right()));
        const auto top = static_cast<int>(rows.DevicePixel(r.top()));
        const auto bottom = static_cast<int>(rows.DevicePixel(r.bottom()));
        for (int y = top; y <= bottom; ++y) {
            const uint32_t* row = back.get() + y * backStride;
            if (!AnyDrawn(row + left, right - left + 1)) continue;
            drawnRows.push_back(y);
            const int first = std::max(rowEdge[static_cast<size_t>(y)], r.top());
            const int last = std::min(rowEdge[static_cast<size_t>(y) + 1] - 1, r.bottom());
            // Each run of one colour (a fill, a line's run) as one box of the image's pixels.
            for (int x = left; x <= right;) {
                // Undrawn pixels, two at a time.
                for (uint64_t pair = 0; x + 2 <= right + 1; x += 2) {
                    std::memcpy(&pair, row + x, sizeof pair);
                    if (pair != 0) break;
                }
                if (x > right) break;
                const uint32_t value = row[x];
                if (value == 0) {
                    ++x;
                    continue;
                }
                const int run = x;
                const uint64_t twice = (uint64_t{value} << 32) | value;
                for (uint64_t pair = 0; x + 2 <= right + 1; x += 2) {
                    std::memcpy(&pair, row + x, sizeof pair);
                    if (pair != twice) break;
                }
                while (x <= right && row[x] == value) ++x;
                const int from = std::max(columnEdge[static_cast<size_t>(run)], r.left());
                const int to = std::min(columnEdge[static_cast<size_t>(x)], r.right() + 1);
                ::FillBox(onImage, RECT{from, first, to, last + 1}, value);
            }
        }
    }
    // Out of the buffer only once every part of the region has had them: a pixel may cover
    // image pixels of two of its rectangles.
    for (int y : drawnRows) {
        uint32_t* row = back.get() + y * backStride;
        std::fill(row + used.left(), row + used.right() + 1, 0u);
    }
}

// Once the paint's pixels are on the image: the buffer's memory back, zeroed where anything was
// drawn (outside the paint's region too).
void QtSurface::Painting::GiveBackBuffer() {
    // A region of one rectangle from the buffer's corner has had all of it put on the image, and
    // zeroed.
    if (area.rectCount() == 1 && backUsed.topLeft() == QPoint(0, 0)) {
        ZeroedPixels::GiveBack(std::move(back), backSize);
        return;
    }
    const int rowCount = backUsed.bottom() + 1;
    for (int y = 0; y < rowCount; ++y) {
        uint32_t* row = back.get() + y * backStride;
        if (AnyDrawn(row, static_cast<int>(backStride))) std::fill(row, row + backStride, 0u);
    }
    ZeroedPixels::GiveBack(std::move(back), backSize);
}

QtSurface::QtSurface(QPaintDevice* device) : m_painting(std::make_unique<Painting>()) {
    Painting& p = *m_painting;
    if (device == nullptr) return;
    QPaintDevice* paintOn = device;
    if (device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        if (image->isNull()) return;
        std::optional<PixelTarget::Order> order = PixelOrder(image->format());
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
    if (p.route == Painting::Route::kRuns && p.DrawOnRasterImage()) DrawPixelsWith(*p.pixels);
    if (p.active) {
        p.painter.setRenderHint(QPainter::Antialiasing, false);
        p.painter.setPen(QPen(Qt::black, 0));  // width 0: cosmetic, one pixel
        p.painter.setBrush(Qt::white);
        p.painter.setBackgroundMode(Qt::TransparentMode);  // texts fill their cell themselves
    }
}

QtSurface::~QtSurface() {
    Painting& p = *m_painting;
    p.CompletePixels();
    p.pixels.reset();  // the pixels are complete, and may be the copy written back below
    if (p.back != nullptr) p.GiveBackBuffer();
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
