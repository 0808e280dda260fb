#pragma once
// BufferSurface: a surface that draws lines, rectangles and pixels into a plain 32-bit buffer by
// the pixel rules of raster.h, in the default state (black pen, white brush), with pixels as
// opaque 0xAARRGGBB. It draws no text (it has no glyphs); texts are ignored. It needs no window
// system, so pixel results of the graph box can be checked anywhere.

#include "platform/raster.h"
#include "platform/surface.h"

class BufferSurface final : public Surface {
public:
    // The buffer must outlive the surface.
    explicit BufferSurface(const PixelBuffer& buffer) : m_buffer(buffer) {
        UseDirectPixels(buffer, false);
    }

    // The buffer's pixels: (0, 0) to its width and height.
    RECT ClipBox() const override { return RECT{0, 0, m_buffer.width, m_buffer.height}; }

protected:
    void OnRectangle(const RECT& asCalled) override {
        RasterRectangle(m_buffer, asCalled, kPen, kBrush);
    }
    void OnMoveTo(POINT) override {}
    void OnLineTo(POINT from, POINT to) override { RasterLine(m_buffer, from, to, kPen); }
    void OnSetPixel(int x, int y, COLORREF color) override {
        RasterPixel(m_buffer, x, y, ArgbFromColor(color));
    }
    void OnTextOut(int, int, std::string_view) override {}
    void OnSelectFont(const LogicalFont&) override {}

private:
    static constexpr uint32_t kPen = 0xFF000000u;
    static constexpr uint32_t kBrush = 0xFFFFFFFFu;
    PixelBuffer m_buffer;
};
