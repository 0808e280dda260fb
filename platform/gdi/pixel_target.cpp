#include "platform/gdi/pixel_target.h"

PixelTarget::PixelTarget(const PixelBuffer& pixels, Order order)
    : m_pixels(pixels.bits != nullptr ? pixels : PixelBuffer{}),
      m_rgbaOrder(order == Order::kRgba) {}

void PixelTarget::CompleteFill() {
    m_fillPending = false;
    FillBox(m_pixels, m_pendingFill, kBrush);
}

void PixelTarget::Rectangle(const RECT& asCalled) {
    m_lastSquare.halfSize = -1;
    const RectangleBoxes boxes = ClipRectangle(asCalled, m_pixels.width, m_pixels.height);
    if (m_fillPending) {
        // Every pixel of the held-back inside is set again by this rectangle: it is dropped.
        const RECT& e = boxes.extent;
        const RECT& f = m_pendingFill;
        const bool covered = boxes.hasExtent && e.left <= f.left && e.top <= f.top &&
                             f.right <= e.right && f.bottom <= e.bottom;
        if (covered) {
            m_fillPending = false;
        } else {
            CompleteFill();
        }
    }
    // The outline and the inside share no pixel, so the inside may follow later.
    for (int i = 0; i < boxes.outlineCount; ++i) FillBox(m_pixels, boxes.outline[i], kPen);
    m_fillPending = boxes.hasInside;
    m_pendingFill = boxes.inside;
}
