#pragma once
// PixelTarget: the backend of the drawing seam for pixels in memory. It draws rectangles, lines,
// pixels and blocks into a plain 32-bit buffer by the rules of raster.h and raster_pen.h, in the
// pen, brush and background its surface has selected (SetPen, SetBrush, SetBackground), and no
// text. A surface whose pixels lie in memory (BufferSurface, QtSurface on a 32-bit image) hands
// one to the seam's front, which then calls it directly, with no virtual call per operation.
// Lines, pixels, blocks and the clip box are always inlined into the front's functions, as if
// written there: left to the compiler, these small calls compete for its inlining budget with
// the graph box's own calls in the loops that make them. The one-pixel solid pen, the pen of
// every plot that selects none, is drawn there; every other pen goes out of line.
//
// The held-back inside. A rectangle's outline is drawn at once; its inside is held back, because
// the next rectangle often covers it whole: a fat frame is an outer and an inner rectangle. So
// Rectangle(0, 0, 100, 80) draws its ring (2 * 100 + 2 * 78 = 356 pixels) and holds back its
// inside, columns 1..98 of rows 1..78 (98 x 78 = 7644 pixels); Rectangle(1, 1, 99, 79) then sets
// every one of those pixels itself (its ring and inside are exactly that box), so the first
// inside is dropped, and the second's inside (96 x 76 = 7296 pixels) is held back in turn: 7296
// stores for the two insides instead of 7644 + 7296. Only rectangles in a one-pixel solid pen
// and a solid brush hold their inside back or drop one; every other rectangle is drawn whole at
// once. The held-back inside is written before any other drawing that sets pixels (a line, a
// pixel, a block, a rectangle that does not cover it), by Complete, by Pixels, and when the
// target ends. So the pixels are those of drawing each call at once whenever someone looks: at
// the target's end, or through Pixels while it lives.
//
// The one thing its owner must do is call Complete before it draws over the pixels by other
// means (the Qt surface does before a text), so that the held-back inside lies under what it
// draws.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/raster_pen.h"
#include "platform/gdi/types.h"

class KORRIN_GDI_EXPORT PixelTarget {
public:
    // How a colour is stored: kArgb as the 32-bit value 0xAARRGGBB (Qt's RGB32 and ARGB32
    // formats), kRgba as the bytes R, G, B, A in memory (Qt's RGBA8888 and RGBX8888 formats).
    // Every pixel drawn is opaque: A is 0xFF.
    enum class Order { kArgb, kRgba };

    // Draws into the buffer, which must outlive the target. A buffer without bits is empty, as
    // one of width or height 0 is: the target draws nothing and its clip box is empty.
    explicit PixelTarget(const PixelBuffer& pixels, Order order = Order::kArgb);
    ~PixelTarget() { Complete(); }
    PixelTarget(const PixelTarget&) = delete;
    PixelTarget& operator=(const PixelTarget&) = delete;

    // The buffer's pixels: (0, 0) to its width and height, right and bottom edges excluded.
    [[gnu::always_inline]] RECT ClipBox() const { return AreaOf(m_pixels); }

    // The buffer, with every pixel drawn so far in it: the way to read the pixels while the
    // target lives. Its area is the whole buffer, whatever the clip.
    const PixelBuffer& Pixels() {
        Complete();
        return m_whole;
    }

    // The buffer with its area narrowed to the clip, every pixel drawn so far in it: for drawing
    // by other means (the Qt surface's texts) that keeps to the clip too.
    const PixelBuffer& ClippedPixels() {
        Complete();
        return m_pixels;
    }

    // Limits all later drawing to the clip (left and top included, right and bottom excluded)
    // inside the buffer; null for the whole buffer again. ClipBox then answers the clip.
    void SetClip(const RECT* clip);

    // The state later drawing uses; a fresh target has the one-pixel black pen, the white
    // brush and an OPAQUE white background.
    void SetPen(const LogicalPen& pen);
    void SetBrush(const LogicalBrush& brush);
    void SetBackground(COLORREF color, int mode);

    // The rectangle as called (corners in any order) in the pen and brush.
    void Rectangle(const RECT& asCalled);

    // The line from `from` to `to` in the pen, end pixel excluded for a one-pixel pen. A
    // one-pixel line to its own start sets no pixel and leaves a held-back inside held back;
    // dense plots draw mostly such lines.
    [[gnu::always_inline]] void Line(POINT from, POINT to) {
        if (!m_plainPen) {
            PenLine(from, to);
            return;
        }
        if (from.x == to.x && from.y == to.y) return;
        Complete();
        RasterLine(m_pixels, from, to, m_penValue);
    }

    // The pixel in the colour (0x00BBGGRR); outside the buffer it does nothing.
    [[gnu::always_inline]] void Pixel(int x, int y, COLORREF color) {
        Complete();
        RasterPixel(m_pixels, x, y, Value(color));
    }

    // The pixels of a block, all four edges included and in order (left <= right, top <= bottom),
    // in the colour (0x00BBGGRR), clipped to the buffer: what as many Pixel calls would set, in
    // one go. A block wholly outside leaves a held-back inside held back.
    [[gnu::always_inline]] void Block(const RECT& block, COLORREF color) {
        const int64_t x0 = std::max<int64_t>(block.left, m_pixels.left);
        const int64_t x1 = std::min<int64_t>(block.right, int64_t{m_pixels.width} - 1);
        const int64_t y0 = std::max<int64_t>(block.top, m_pixels.top);
        const int64_t y1 = std::min<int64_t>(block.bottom, int64_t{m_pixels.height} - 1);
        if (x1 < x0 || y1 < y0) return;
        BlockInside(RECT{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1),
                         static_cast<LONG>(y1)},
                    color);
    }

    // Block for a block already clipped to the buffer: all four edges inside ClipBox, in order.
    // The seam's front clips a marker's square once, for either kind of surface, and hands the
    // visible part here.
    [[gnu::always_inline]] void BlockInside(const RECT& block, COLORREF color) {
        Fill(block.left, block.top, int64_t{block.right} - block.left + 1,
             int64_t{block.bottom} - block.top + 1, color);
    }

    // The square of (2 * halfSize + 1)^2 pixels centred on (x, y), which lies wholly inside
    // ClipBox (SquareInside), in the colour: the usual marker, which needs no clip at all.
    [[gnu::always_inline]] void Square(int x, int y, int halfSize, COLORREF color) {
        const int64_t side = 2 * int64_t{halfSize} + 1;
        Fill(x - halfSize, y - halfSize, side, side, color);
    }

    // Writes the held-back inside, if any, into the buffer. Every drawing that sets pixels calls
    // it first, and so does the owner before it draws over the pixels by other means.
    [[gnu::always_inline]] void Complete() {
        if (m_fillPending) CompleteFill();
    }

private:
    // Sets the width x height pixels from (left, top), all inside the buffer, to the colour.
    [[gnu::always_inline]] void Fill(int left, int top, int64_t width, int64_t height,
                                     COLORREF color) {
        Complete();
        // Row by row: the same pixels as the column order, since each is set to the one colour.
        const uint32_t value = Value(color);
        if (width > 4) {
            FillBox(
                m_pixels,
                RECT{left, top, static_cast<LONG>(left + width), static_cast<LONG>(top + height)},
                value);
            return;
        }
        // Small markers, inline. Two 8-byte stores at 0 and width - 2, overlapping for a row of
        // three, cover a row of two to four pixels without a loop or a branch; a row of one is
        // one store. The box's usual marker, 3 x 3 (half-size 1), is its three rows written out.
        const ptrdiff_t stride = m_pixels.stride;
        uint32_t* row = m_pixels.bits + top * stride + left;
        const uint64_t pair = (uint64_t{value} << 32) | value;
        if (width == 3 && height == 3) {
            uint32_t* const second = row + stride;
            uint32_t* const third = second + stride;
            std::memcpy(row, &pair, sizeof pair);
            std::memcpy(row + 1, &pair, sizeof pair);
            std::memcpy(second, &pair, sizeof pair);
            std::memcpy(second + 1, &pair, sizeof pair);
            std::memcpy(third, &pair, sizeof pair);
            std::memcpy(third + 1, &pair, sizeof pair);
            return;
        }
        uint32_t* const end = row + height * stride;
        if (width == 1) {
            for (; row != end; row += stride) *row = value;
            return;
        }
        for (; row != end; row += stride) {
            std::memcpy(row, &pair, sizeof pair);
            std::memcpy(row + width - 2, &pair, sizeof pair);
        }
    }

    // The pixel value of a colour in the buffer's order.
    [[gnu::always_inline]] uint32_t Value(COLORREF color) const {
        return m_rgbaOrder ? (0xFF000000u | color) : ArgbFromColor(color);
    }
    void CompleteFill();
    // A line in any pen but the one-pixel solid one.
    void PenLine(POINT from, POINT to);

    PixelBuffer m_whole;   // the buffer, its area all of it
    PixelBuffer m_pixels;  // the buffer, its area the clip: where drawing goes
    // Bools, which no store of a pixel can change: the compiler reads them once for a loop of
    // drawing calls instead of again after every pixel.
    bool m_rgbaOrder;
    bool m_plainPen = true;      // the pen is one pixel wide and solid (PS_SOLID, PS_INSIDEFRAME)
    bool m_hasBrush = true;      // the brush is solid, not BS_NULL
    bool m_fillPending = false;  // the inside of the last rectangle, not yet in the buffer
    uint32_t m_penValue = 0xFF000000u;    // the pen's pixel: black
    uint32_t m_brushValue = 0xFFFFFFFFu;  // the brush's pixel: white
    uint32_t m_pendingValue = 0;          // the held-back inside's pixel
    RECT m_pendingFill{};
    PenPixels m_pen;  // the pen, for every pen but the plain one
};
