#include "platform/qt/raster_image_pixels.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The largest offset and scaled size of a device, in the image's pixels: far beyond any window,
// and small enough that the edges stay exact in an int and in Qt's coordinates.
constexpr int kLargestReach = 1 << 20;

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

std::optional<PixelTarget::Order> PixelOrderOf(QImage::Format format) {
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

int64_t RasterImagePixels::Axis::Edge(int64_t x) const {
    return static_cast<int64_t>(std::floor(static_cast<qreal>(x) * scale + offset + 0.5));
}

// The largest x below (i + 0.5 - offset) / scale; the steps mend the quotient's rounding.
int64_t RasterImagePixels::Axis::DevicePixel(int64_t i) const {
    auto x = static_cast<int64_t>(std::ceil((static_cast<qreal>(i) + 0.5 - offset) / scale)) - 1;
    while (Edge(x + 1) <= i) ++x;
    while (Edge(x) > i) --x;
    return x;
}

// When the region is one rectangle from the device's top-left at one image pixel per device
// pixel (a whole paint, a pixmap) the pixel target draws straight into the image; otherwise into
// a back buffer, which PutBackBuffer puts on the region's pixels.
std::unique_ptr<RasterImagePixels> RasterImagePixels::Make(QImage& image,
                                                           const QTransform& deviceTransform,
                                                           QSize device, const QRegion& clip) {
    const std::optional<PixelTarget::Order> order = PixelOrderOf(image.format());
    // Another owner of the image's pixels would see them change; bits() would detach them from
    // the painter instead.
    if (!order || !image.isDetached()) return nullptr;
    const QTransform& t = deviceTransform;
    const auto usable = [](qreal scale, qreal offset, int size) {
        return scale >= 1 && scale <= 8 && std::fabs(offset) <= kLargestReach &&
               size * scale <= kLargestReach;
    };
    if (t.type() > QTransform::TxScale || !usable(t.m11(), t.dx(), device.width()) ||
        !usable(t.m22(), t.dy(), device.height())) {
        return nullptr;
    }
    const Axis x{t.m11(), t.dx()};
    const Axis y{t.m22(), t.dy()};
    const QRect onImage(QPoint(static_cast<int>(x.Edge(0)), static_cast<int>(y.Edge(0))),
                        QPoint(static_cast<int>(x.Edge(device.width()) - 1),
                               static_cast<int>(y.Edge(device.height()) - 1)));
    const QRegion area = (clip.isEmpty() ? QRegion(image.rect()) : clip) & image.rect() & onImage;
    std::unique_ptr<RasterImagePixels> pixels(new RasterImagePixels(image, area));
    pixels->m_columns = x;
    pixels->m_rows = y;
    pixels->m_order = *order;
    auto* bits = reinterpret_cast<uint32_t*>(const_cast<uchar*>(image.constBits()));
    const ptrdiff_t stride = image.bytesPerLine() / 4;
    const QRect bounds = area.boundingRect();
    // One image pixel per device pixel: scale 1 and a whole offset.
    const bool oneToOne = x.scale == 1 && y.scale == 1 && x.offset == std::floor(x.offset) &&
                          y.offset == std::floor(y.offset);
    if (area.isEmpty()) {
        pixels->m_target.emplace(PixelBuffer{}, *order);
    } else if (oneToOne && area.rectCount() == 1 && bounds.topLeft() == onImage.topLeft()) {
        pixels->m_target.emplace(PixelBuffer{bits + bounds.top() * stride + bounds.left(),
                                             bounds.width(), bounds.height(), stride},
                                 *order);
    } else if (!pixels->DrawOnBackBuffer(x, y, *order)) {
        return nullptr;
    }
    return pixels;
}

bool RasterImagePixels::DrawOnBackBuffer(Axis columns, Axis rows, PixelTarget::Order order) {
    // The device's pixels that the region's bounds show; the buffer holds the device's pixels
    // from (0, 0) to the last of them.
    const QRect bounds = m_area.boundingRect();
    m_columns = columns;
    m_rows = rows;
    m_backUsed = QRect(QPoint(static_cast<int>(columns.DevicePixel(bounds.left())),
                              static_cast<int>(rows.DevicePixel(bounds.top()))),
                       QPoint(static_cast<int>(columns.DevicePixel(bounds.right())),
                              static_cast<int>(rows.DevicePixel(bounds.bottom()))));
    for (int i = 0; i <= m_backUsed.right() + 1; ++i) {
        m_columnEdge.push_back(static_cast<int>(columns.Edge(i)));
    }
    for (int i = 0; i <= m_backUsed.bottom() + 1; ++i) {
        m_rowEdge.push_back(static_cast<int>(rows.Edge(i)));
    }
    m_backStride = m_backUsed.right() + 1;
    m_back = ZeroedPixels::Take(
        static_cast<size_t>(m_backStride) * static_cast<size_t>(m_backUsed.bottom() + 1),
        &m_backSize);
    if (m_back == nullptr) return false;
    m_target.emplace(
        PixelBuffer{m_back.get(), m_backUsed.right() + 1, m_backUsed.bottom() + 1, m_backStride},
        order);
    return true;
}

RasterImagePixels::~RasterImagePixels() {
    if (m_back == nullptr) return;  // the target, drawing into the image, completes itself
    Complete();
    m_target.reset();
    GiveBackBuffer();
}

void RasterImagePixels::Complete(const QRect& box) {
    if (!m_target) return;
    m_target->Complete();
    if (m_back != nullptr) PutBackBuffer(box);
}

// Puts the pixels drawn into the back buffer inside the box (of the device's pixels; all of
// them for a null box) on the image's pixels of the paint's region, each on the image's pixels
// it covers, and takes them out of the buffer. Before a text only the pixels under it need to
// be on the image, since the text changes no other; the rest wait in the buffer, to go on the
// image with what is drawn later, until the paint ends. Rows with nothing drawn are passed over
// at the cost of reading them.
void RasterImagePixels::PutBackBuffer(const QRect& box) {
    QRect used = m_backUsed;
    if (!box.isNull()) used &= box;
    if (used.isEmpty()) return;
    const QRegion onto =
        m_area & QRect(QPoint(m_columnEdge[static_cast<size_t>(used.left())],
                              m_rowEdge[static_cast<size_t>(used.top())]),
                       QPoint(m_columnEdge[static_cast<size_t>(used.right()) + 1] - 1,
                              m_rowEdge[static_cast<size_t>(used.bottom()) + 1] - 1));
    const PixelBuffer onImage{reinterpret_cast<uint32_t*>(const_cast<uchar*>(m_image->constBits())),
                              m_image->width(), m_image->height(), m_image->bytesPerLine() / 4};
    m_drawnRows.clear();
    for (const QRect& r : onto) {
        const auto left = static_cast<int>(m_columns.DevicePixel(r.left()));
        const auto right = static_cast<int>(m_columns.DevicePixel(r.right()));
        const auto top = static_cast<int>(m_rows.DevicePixel(r.top()));
        const auto bottom = static_cast<int>(m_rows.DevicePixel(r.bottom()));
        for (int y = top; y <= bottom; ++y) {
            const uint32_t* row = m_back.get() + y * m_backStride;
            if (!AnyDrawn(row + left, right - left + 1)) continue;
            m_drawnRows.push_back(y);
            const int first = std::max(m_rowEdge[static_cast<size_t>(y)], r.top());
            const int last = std::min(m_rowEdge[static_cast<size_t>(y) + 1] - 1, r.bottom());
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
                const int from = std::max(m_columnEdge[static_cast<size_t>(run)], r.left());
                const int to = std::min(m_columnEdge[static_cast<size_t>(x)], r.right() + 1);
                FillBox(onImage, RECT{from, first, to, last + 1}, value);
            }
        }
    }
    // Out of the buffer only once every part of the region has had them: a pixel may cover
    // image pixels of two of its rectangles.
    for (int y : m_drawnRows) {
        uint32_t* row = m_back.get() + y * m_backStride;
        std::fill(row + used.left(), row + used.right() + 1, 0u);
    }
}

// Once the paint's pixels are on the image: the buffer's memory back, zeroed where anything was
// drawn (outside the paint's region too).
void RasterImagePixels::GiveBackBuffer() {
    // A region of one rectangle from the buffer's corner has had all of it put on the image, and
    // zeroed.
    if (m_area.rectCount() == 1 && m_backUsed.topLeft() == QPoint(0, 0)) {
        ZeroedPixels::GiveBack(std::move(m_back), m_backSize);
        return;
    }
    const int rowCount = m_backUsed.bottom() + 1;
    for (int y = 0; y < rowCount; ++y) {
        uint32_t* row = m_back.get() + y * m_backStride;
        if (AnyDrawn(row, static_cast<int>(m_backStride))) std::fill(row, row + m_backStride, 0u);
    }
    ZeroedPixels::GiveBack(std::move(m_back), m_backSize);
}

void RasterImagePixels::DrawOnImage(
    int64_t x, int64_t y, const RECT* clip,
    const std::function<void(const PixelBuffer&, PixelTarget::Order, int64_t, int64_t)>& draw) {
    auto* bits = reinterpret_cast<uint32_t*>(const_cast<uchar*>(m_image->constBits()));
    const ptrdiff_t stride = m_image->bytesPerLine() / 4;
    const int64_t imageX = m_columns.Edge(x), imageY = m_rows.Edge(y);
    QRegion area = m_area;
    if (clip != nullptr) {
        // The image's pixels of the clip's device pixels, within the image's 32-bit coordinates.
        const auto edge = [](const Axis& axis, LONG v) {
            return static_cast<int>(std::clamp<int64_t>(axis.Edge(v), -1, INT32_MAX / 2));
        };
        area &= QRect(QPoint(edge(m_columns, clip->left), edge(m_rows, clip->top)),
                      QPoint(edge(m_columns, clip->right) - 1, edge(m_rows, clip->bottom) - 1));
    }
    for (const QRect& r : area) {
        draw(PixelBuffer{bits + r.top() * stride + r.left(), r.width(), r.height(), stride},
             m_order, imageX - r.left(), imageY - r.top());
    }
}
