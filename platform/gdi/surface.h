#pragma once
// Surface: the base of every drawing backend behind the seam of gdi.h. The free functions keep
// the surface's state (current position, selected font) here and call the backend's hooks with
// calls already normalised. Backends: RecordingSurface (a text trace, no Qt), BufferSurface
// (pixels in a plain buffer, no Qt, no text), QtSurface (pixels on any Qt paint device),
// NullSurface (nothing, for measuring the callers).

#include <string_view>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/types.h"

class Surface {
public:
    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC hdc() { return this; }

    POINT CurrentPosition() const { return m_position; }
    // The font later texts are drawn in: the one selected last, or the default font.
    const LogicalFont& CurrentFont() const { return m_fontDescription; }

    // The font a fresh surface has selected: a plain sans-serif with a cell height of 16 pixels.
    static const CFont& DefaultFont();

    // The visible area, edges inclusive of left/top and exclusive of right/bottom. The base
    // class has no bounds: the whole 32-bit range.
    virtual RECT ClipBox() const;

    // Completes every pixel drawn so far. A surface that draws into pixels in memory holds back
    // the inside of the last rectangle, which the next rectangle often covers whole (a frame
    // drawn as an outer and an inner rectangle fills its inside once, not twice); any other
    // drawing, and the end of the surface, completes it first. Call Flush before reading the
    // pixels while the surface is still drawing into them.
    void Flush();

protected:
    // A backend whose pixels lie in a 32-bit buffer hands it to the front, which then sets
    // pixels and draws lines into it itself, by the rules of raster.h, with no virtual call per
    // operation: OnRectangle, OnMoveTo, OnLineTo and OnSetPixel are no longer called, and the
    // clip box is the buffer's. Pixel values are 0xAARRGGBB, or R, G, B, A in memory when
    // rgbaOrder is set. The buffer must stay valid for the surface's life; a backend whose
    // buffer goes before the base class does (a member of its own) calls Flush in its
    // destructor first.
    void UseDirectPixels(const PixelBuffer& pixels, bool rgbaOrder);

    // The pixel value of a colour in the direct buffer's byte order.
    uint32_t DirectValue(COLORREF color) const {
        return m_directRgba ? (0xFF000000u | color) : ArgbFromColor(color);
    }

    // The rectangle as called, corners not yet in order (the recording keeps the call as made;
    // a drawing backend sorts with SortedRect).
    virtual void OnRectangle(const RECT& asCalled) = 0;
    virtual void OnMoveTo(POINT to) = 0;
    // A line from the current position; the end pixel belongs to the next line.
    virtual void OnLineTo(POINT from, POINT to) = 0;
    virtual void OnSetPixel(int x, int y, COLORREF color) = 0;
    // A block of pixels, all four edges included and in order (left <= right, top <= bottom).
    // The default makes the SetPixel calls one by one, column by column from the left, each
    // column from the top, which is what a recording must show; a backend that can fill a box
    // at once (a vector device: one rectangle instead of many) overrides it.
    virtual void OnSetPixelBlock(const RECT& block, COLORREF color);
    // Also called for an empty text (count 0), which must draw nothing.
    virtual void OnTextOut(int x, int y, std::string_view text) = 0;
    // The font is now current(); called after the description has been copied.
    virtual void OnSelectFont(const LogicalFont& font) = 0;

private:
    friend BOOL Rectangle(HDC, int, int, int, int);
    friend BOOL MoveToEx(HDC, int, int, POINT*);
    friend BOOL LineTo(HDC, int, int);
    friend COLORREF SetPixel(HDC, int, int, COLORREF);
    friend void SetPixelBlock(HDC, int, int, int, int, COLORREF);
    friend BOOL TextOutA(HDC, int, int, const char*, int);
    friend const CFont* SelectFont(HDC, const CFont*);
    friend BOOL GetClipBox(HDC, RECT*);

    // Draws a rectangle into the direct buffer; its inside becomes the held-back fill.
    void DirectRectangle(const RECT& asCalled);

    POINT m_position{0, 0};
    const CFont* m_font;
    LogicalFont m_fontDescription;
    PixelBuffer m_direct{};  // bits null: every operation goes to the hooks
    bool m_directRgba = false;
    bool m_fillPending = false;  // the inside of the last rectangle, not yet in the buffer
    RECT m_pendingFill{};
};

// The rectangle with its corners in order: left <= right, top <= bottom.
constexpr RECT SortedRect(const RECT& r) {
    return RECT{r.left < r.right ? r.left : r.right, r.top < r.bottom ? r.top : r.bottom,
                r.left < r.right ? r.right : r.left, r.top < r.bottom ? r.bottom : r.top};
}

// A surface that draws nothing: measures what its callers cost.
class NullSurface final : public Surface {
protected:
    void OnRectangle(const RECT&) override {}
    void OnMoveTo(POINT) override {}
    void OnLineTo(POINT, POINT) override {}
    void OnSetPixel(int, int, COLORREF) override {}
    void OnSetPixelBlock(const RECT&, COLORREF) override {}
    void OnTextOut(int, int, std::string_view) override {}
    void OnSelectFont(const LogicalFont&) override {}
};
