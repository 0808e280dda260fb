#pragma once
// BufferSurface: a surface that draws lines, rectangles and pixels into a plain 32-bit buffer by
// the pixel rules of raster.h, in the default state (black pen, white brush), with pixels as
// opaque 0xAARRGGBB. It draws no text (it has no glyphs); texts are ignored. It needs no window
// system, so pixel results of the graph box can be checked anywhere.

#include "platform/gdi/raster.h"
#include "platform/gdi/surface.h"

class BufferSurface final : public Surface {
public:
    // The buffer must outlive the surface.
    explicit BufferSurface(const PixelBuffer& buffer) : m_buffer(buffer) {
        UseDirectPixels(buffer, false);
    }

    // The buffer's pixels: (0, 0) to its width and height.
    RECT ClipBox() const override { return RECT{0, 0, m_buffer.width, m_buffer.height}; }

protected:
    // Rectangles, lines and pixels never reach these hooks: the seam's front draws them straight
    // into the buffer (UseDirectPixels).
    void OnRectangle(const RECT&) override {}
    void OnMoveTo(POINT) override {}
    void OnLineTo(POINT, POINT) override {}
    void OnSetPixel(int, int, COLORREF) override {}
    void OnTextOut(int, int, std::string_view) override {}
    void OnSelectFont(const LogicalFont&) override {}

private:
    PixelBuffer m_buffer;
};
