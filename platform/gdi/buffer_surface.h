#pragma once
// BufferSurface: a surface that draws lines, rectangles and pixels into a plain 32-bit buffer by
// the pixel rules of raster.h, in the default state (black pen, white brush), with pixels as
// opaque 0xAARRGGBB, through its pixel target (pixel_target.h). It draws no text (it has no
// glyphs); texts are ignored. It needs no window system, so pixel results of the graph box can
// be checked anywhere.
//
// The buffer holds every pixel drawn once the surface has ended. While the surface still draws,
// the inside of its last rectangle may be held back, and the surface takes the buffer to hold
// what it drew last: read the pixels then through Pixels(), and call it again before writing
// them yourself.

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/pixel_target.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/surface.h"

class KORRIN_GDI_EXPORT BufferSurface final : public Surface {
public:
    // The buffer must outlive the surface. A buffer without bits, or of width or height 0,
    // takes nothing: the surface draws nothing and its clip box is empty.
    explicit BufferSurface(const PixelBuffer& buffer) : m_pixels(buffer) {
        DrawPixelsWith(m_pixels);
    }

    // The buffer, with every pixel drawn so far in it. Pixels written into it by other means
    // after this call are drawn over as the surface's next calls say.
    const PixelBuffer& Pixels() { return m_pixels.Pixels(); }

protected:
    void OnTextOut(int, int, std::string_view) override {}
    void OnSelectFont(const LogicalFont&) override {}

private:
    PixelTarget m_pixels;
};
