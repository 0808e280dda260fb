#include "platform/qt/painted_pixels.h"

#include <QPainter>
#include <cstring>

std::unique_ptr<PaintedPixels> PaintedPixels::Make(QSize device) {
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return nullptr;
    image.fill(Qt::transparent);
    return std::unique_ptr<PaintedPixels>(new PaintedPixels(std::move(image)));
}

PaintedPixels::PaintedPixels(QImage image) : m_image(std::move(image)) {
    m_target.emplace(PixelBuffer{reinterpret_cast<uint32_t*>(m_image.bits()), m_image.width(),
                                 m_image.height(), m_image.bytesPerLine() / 4},
                     PixelTarget::Order::kArgb);
}

void PaintedPixels::PaintOn(QPainter& painter) {
    m_target->Complete();
    // Opaque pixels over the device, transparent ones leave it as it is.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(0, 0), m_image);
    painter.restore();
    // Through the target's own pointer: the image's memory stays the one the target draws in.
    const PixelBuffer& pixels = m_target->Pixels();
    for (int y = 0; y < pixels.height; ++y) {
        std::memset(pixels.bits + y * pixels.stride, 0,
                    static_cast<size_t>(pixels.width) * sizeof(uint32_t));
    }
}
