#pragma once
// QtSurface: the drawing surface on a Qt paint device, in the state its caller selects (gdi.h:
// pen, brush, font, text colour, background colour and mode; a fresh surface has the one-pixel
// black pen, the white brush, black text on an opaque white background), the text reference at
// the top-left.
//
// Lines, rectangles and pixels follow the pixel rules of raster.h and raster_pen.h exactly on
// raster devices, in every pen and brush:
// - On a QImage the surface writes the pixels itself, through a pixel target (pixel_target.h).
//   32-bit formats (RGB32, ARGB32 and their premultiplied and RGBA/RGBX byte-order variants)
//   are drawn in place; any other format is drawn on a 32-bit copy that replaces the image's
//   contents when the surface is destroyed. The image holds every pixel drawn once the surface
//   has ended (the inside of the last rectangle may be held back until then).
// - On widgets (during their paint, and when grabbed or rendered) and pixmaps the painter draws
//   on a 32-bit image too (the window's backing store, the pixmap's pixels), and the surface
//   writes those pixels itself (raster_image_pixels.h), where the painter would: after its
//   offset, inside its clip region (a partial paint changes nothing outside it), and at a device
//   pixel ratio of 2 as a 2 x 2 block of image pixels for each pixel (at 1.5 the boxes the
//   painter would fill), texts at the image's own resolution. Where that cannot be (an image of
//   another format, a painter that turns, shrinks or is clipped by its caller) the same pixels
//   are drawn on an image of the device's size and painted over the device through the
//   QPainter (painted_pixels.h).
// - On vector devices (SVG, PDF, printers) rectangles' outlines in one-pixel pens, their insides
//   and pixels are filled boxes of their colours. A one-pixel line becomes a cosmetic segment
//   between the first and last pixel the rule sets inside the device, so a vector file gets
//   straight lines instead of pixel stairs; a styled one a segment for each dash (and for each
//   gap, in the background colour, when the background is OPAQUE), where the rule puts them. A
//   wide pen is a stroke of its width with round ends and joins between the centres of its end
//   dots, in its colour: the file's renderer covers the stroke's own area, where the graphics
//   interface's pixels of a sloped wide line reach up to about a pixel further across it.
// Texts, in the font selected (qt_text_font.h), the text colour, and on their cell in the
// background colour when the background mode is OPAQUE, are the graphics interface's pixels on
// raster devices: the text rasteriser (platform/text/) draws them into the same pixels the pixel
// target draws, over what was drawn before and under what is drawn after. On widgets and pixmaps
// they are drawn at the image's own resolution, by the same rules at the height scaled by the
// device pixel ratio (a height of 12 at a ratio of 2 is drawn at 24), from the image's pixel of
// the reference point. On vector devices they are real text through Qt, in the Qt font of the same
// file and em with the rasteriser's cell (qt_font.h); an SVG names the font's own family and a
// generic one ("Liberation Serif, serif"). 8-bit texts are code page 1252 everywhere. Without the
// program's font files Qt draws the texts in a substitute face; without a QGuiApplication texts
// are not drawn (and the first says so on standard error), while lines, rectangles and pixels
// still are.
//
// The surface owns a QPainter on the device from construction to destruction, so nothing else may
// paint on the device meanwhile, and the device must stay as it is (not resized or reassigned).
// A copy of an image taken while the surface lives is a snapshot (Qt copies images that are being
// painted), so later drawing never reaches the copy.

#include <memory>
#include <string_view>

#include "platform/gdi/surface.h"
#include "platform/qt/qt_export.h"

class QPaintDevice;

class KORRIN_QT_EXPORT QtSurface final : public Surface {
public:
    // Draws on the device, which must outlive the surface. A null device or one that cannot be
    // painted gives a surface that draws nothing.
    explicit QtSurface(QPaintDevice* device);
    ~QtSurface() override;

    // The device's pixels: (0, 0) to its width and height (on an image, its pixel target's). A
    // vector device without a size of its own reports a box of 2^20 pixels square; a surface
    // that draws nothing an empty box.
    RECT ClipBox() const override;

protected:
    // Rectangles, lines, pixels and blocks on raster devices never reach these hooks: the seam's
    // front sends them to a pixel target. The hooks serve vector devices.
    void OnRectangle(const RECT& asCalled) override;
    void OnMoveTo(POINT) override {}
    void OnLineTo(POINT from, POINT to) override;
    void OnSetPixel(int x, int y, COLORREF color) override;
    void OnSetPixelBlock(const RECT& block, COLORREF color) override;
    void OnTextOut(int x, int y, std::string_view text) override;
    void OnTextOutW(int x, int y, std::u16string_view text) override;
    SIZE OnTextExtent(std::string_view text) override;
    SIZE OnTextExtentW(std::u16string_view text) override;
    void OnSelectFont(const LogicalFont& font) override;
    void OnIntersectClipRect(const RECT& asCalled) override;
    void OnRestoreDC(int level) override;

private:
    struct Painting;

    // A text, 8-bit (as code page 1252) or wide, in the font, colours and mode selected: on
    // raster devices the text rasteriser's pixels, on vector devices real text.
    void DrawText(int x, int y, std::u16string_view text);
    void DrawQtText(int x, int y, std::u16string_view text);
    SIZE TextExtent(std::u16string_view text);
    // The clip (Clip()) on the painter: texts everywhere, and everything on vector devices.
    void ApplyClip();

    std::unique_ptr<Painting> m_painting;
};
