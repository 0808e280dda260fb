/*
 * Draws rectangles and non-plain lines into the buffer, and keeps the clip, pen, brush and
 * background that drawing uses. Colours become pixel values when they are set, so drawing converts
 * nothing. A plain rectangle may leave its inside pending, and later calls either write it first
 * or, when a new rectangle covers it, drop it.
 */
#include "platform/gdi/pixel_target.h"

PixelTarget::PixelTarget(const PixelBuffer& pixels, Order order)
    : m_whole(pixels.bits != nullptr ? pixels : PixelBuffer{}),
      m_pixels(m_whole),
      m_rgbaOrder(order == Order::kRgba) {
    // Value reads m_rgbaOrder, so these calls must follow the initialisers.
    SetPen(LogicalPen{});
    SetBackground(0xFFFFFF, OPAQUE);
}

void PixelTarget::SetClip(const RECT* clip) {
    // The pending inside was clipped to the old area, so it is written before the area changes.
    Complete();
    m_pixels = m_whole;
    m_pixels.left = m_whole.left;
    m_pixels.top = m_whole.top;
    if (clip == nullptr) return;
    // Here width and height are right and bottom edges. In 100 columns, a clip from 120 to 150
    // clamps to 100 and 100, which is empty.
    m_pixels.left = std::clamp(clip->left, m_whole.left, m_whole.width);
    m_pixels.top = std::clamp(clip->top, m_whole.top, m_whole.height);
    m_pixels.width = std::clamp(clip->right, m_pixels.left, m_whole.width);
    m_pixels.height = std::clamp(clip->bottom, m_pixels.top, m_whole.height);
}

void PixelTarget::SetPen(const LogicalPen& pen) {
    m_plainPen = pen.width <= 1 && (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME);
    m_penValue = Value(pen.color & 0x00FFFFFFu);
    m_pen.style = pen.style;
    m_pen.width = pen.width;
    m_pen.value = m_penValue;
}

void PixelTarget::SetBrush(const LogicalBrush& brush) {
    m_hasBrush = brush.style != BS_NULL;
    m_brushValue = Value(brush.color & 0x00FFFFFFu);
}

void PixelTarget::SetBackground(COLORREF color, int mode) {
    m_pen.fillsGaps = mode == OPAQUE;
    m_pen.gap = Value(color & 0x00FFFFFFu);
}

void PixelTarget::CompleteFill() {
    m_fillPending = false;
    FillBox(m_pixels, m_pendingFill, m_pendingValue);
}

void PixelTarget::PenLine(POINT from, POINT to) {
    // A one-pixel line of no length sets no pixel; a wide one is a round dot.
    if (m_pen.width <= 1 && from.x == to.x && from.y == to.y) return;
    Complete();
    RasterPenLine(m_pixels, from, to, m_pen);
}

void PixelTarget::Rectangle(const RECT& asCalled) {
    // A null brush leaves its inside unset, so such a rectangle cannot replace a pending one.
    if (!m_plainPen || !m_hasBrush) {
        Complete();
        RasterPenRectangle(m_pixels, asCalled, m_pen, m_hasBrush, m_brushValue);
        return;
    }
    const RectangleBoxes boxes = ClipRectangle(asCalled, AreaOf(m_pixels));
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
    for (int i = 0; i < boxes.outlineCount; ++i) FillBox(m_pixels, boxes.outline[i], m_penValue);
    // Overwriting loses nothing: an earlier inside was written or dropped above.
    m_fillPending = boxes.hasInside;
    m_pendingFill = boxes.inside;
    // Copied now, so a later SetBrush does not recolour this inside.
    m_pendingValue = m_brushValue;
}
