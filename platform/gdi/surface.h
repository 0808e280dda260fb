#pragma once
// Surface: the base of every drawing backend behind the seam of gdi.h. The free functions keep
// the surface's state here (current position, selected pen, brush and font, text colour,
// background colour and mode), normalise each call once, and
// send it on to one of two places: a surface whose pixels lie in memory has a pixel target
// (pixel_target.h), which takes rectangles, lines, pixels, blocks and the clip box through plain
// calls; every other surface gets them through its virtual hooks below. Texts and fonts always
// go to the hooks. Backends: BufferSurface (pixels in a plain buffer, no Qt, no text),
// QtSurface (pixels on any Qt paint device; a pixel target on 32-bit images), RecordingSurface
// (a text trace, no Qt), NullSurface (nothing, for measuring the callers).

#include <string_view>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_export.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/types.h"

class PixelTarget;
class Surface;
using HDC = Surface*;  // the handle the drawing calls of gdi.h take

class KORRIN_GDI_EXPORT Surface {
public:
    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC hdc() { return this; }

    POINT CurrentPosition() const { return m_position; }
    // The font later texts are drawn in: the one selected last, or the default font.
    const LogicalFont& CurrentFont() const { return m_state.fontDescription; }

    // The pen and brush later drawing uses: the ones selected last, or the stock black pen and
    // white brush. Text colour, background colour and mode: as set last, or black, white and
    // OPAQUE.
    const LogicalPen& CurrentPen() const { return m_state.penDescription; }
    const LogicalBrush& CurrentBrush() const { return m_state.brushDescription; }
    COLORREF TextColor() const { return m_state.textColor; }
    COLORREF BkColor() const { return m_state.bkColor; }
    int BkMode() const { return m_state.bkMode; }
    // The clip rectangle later drawing is limited to (left and top included, right and bottom
    // excluded, in order), or null when drawing is limited by the surface's bounds alone.
    const RECT* Clip() const { return m_state.clipped ? &m_state.clip : nullptr; }

    // The font a fresh surface has selected: a plain sans-serif with a cell height of 16 pixels.
    static const CFont& DefaultFont();

    // The visible area, edges inclusive of left/top and exclusive of right/bottom, of a surface
    // without a pixel target (one with a target has the target's). The base class has no
    // bounds: the whole 32-bit range.
    virtual RECT ClipBox() const;

protected:
    // A backend whose pixels lie in memory hands its pixel target to the front, which from then
    // on sends it rectangles, lines, pixels and blocks and takes the clip box from it:
    // OnRectangle, OnMoveTo, OnLineTo, OnSetPixel, OnSetPixelBlock and ClipBox are no longer
    // called. The target must stay valid as long as the surface draws (a member of the
    // backend); the backend completes its pixels (PixelTarget::Complete) before it draws a text
    // over them.
    // The target takes the surface's pen, brush and background as they stand.
    void DrawPixelsWith(PixelTarget& pixels);

    // The hooks of the drawing calls, for a surface without a pixel target; each does nothing
    // unless the backend overrides it. The rectangle comes as called, corners not yet in order
    // (the recording keeps the call as made; a drawing backend sorts with SortedRect).
    virtual void OnRectangle(const RECT& asCalled);
    virtual void OnMoveTo(POINT to);
    // A line from the current position; the end pixel belongs to the next line.
    virtual void OnLineTo(POINT from, POINT to);
    virtual void OnSetPixel(int x, int y, COLORREF color);
    // A block of pixels, all four edges included and in order (left <= right, top <= bottom).
    // The default makes the SetPixel calls one by one, column by column from the left, each
    // column from the top, which is what a recording must show; a backend that can fill a box
    // at once (a vector device: one rectangle instead of many) overrides it.
    virtual void OnSetPixelBlock(const RECT& block, COLORREF color);
    // Every surface says what becomes of texts and fonts. Also called for an empty text (count
    // 0), which must draw nothing.
    virtual void OnTextOut(int x, int y, std::string_view text) = 0;
    // The same for a wide-character text (UTF-16); does nothing unless the backend overrides it.
    virtual void OnTextOutW(int x, int y, std::u16string_view text);
    // The cell of a text in the current font (GetTextExtentPoint32A/W); the base class gives the
    // estimate of a surface without glyphs (gdi.h). A backend that draws texts answers its own.
    virtual SIZE OnTextExtent(std::string_view text);
    virtual SIZE OnTextExtentW(std::u16string_view text);
    // The font is now current(); called after the description has been copied.
    virtual void OnSelectFont(const LogicalFont& font) = 0;
    // The rest of the state, each called after the surface has taken the new value (also when
    // it equals the old one), so that a recording shows every call; they do nothing unless the
    // backend overrides them. A backend that draws reads the state when it draws.
    virtual void OnSelectPen(const LogicalPen& pen);
    virtual void OnSelectBrush(const LogicalBrush& brush);
    virtual void OnSetTextColor(COLORREF color);
    virtual void OnSetBkColor(COLORREF color);
    virtual void OnSetBkMode(int mode);
    // IntersectClipRect as called (Clip() has the new clip), SaveDC, and RestoreDC with the
    // level as called, after the state has been put back (also when the level was refused and
    // nothing changed): a backend that draws takes Clip() and the font again.
    virtual void OnIntersectClipRect(const RECT& asCalled);
    virtual void OnSaveDC();
    virtual void OnRestoreDC(int level);

private:
    // The drawing calls of gdi.h: the per-pixel ones reach the position and the pixel target
    // through SurfaceFront, inline where they are called; the others are defined in surface.cpp.
    friend struct SurfaceFront;
    friend BOOL Rectangle(HDC, int, int, int, int);
    friend BOOL TextOutA(HDC, int, int, const char*, int);
    friend BOOL TextOutW(HDC, int, int, const WCHAR*, int);
    friend BOOL GetTextExtentPoint32A(HDC, const char*, int, SIZE*);
    friend BOOL GetTextExtentPoint32W(HDC, const WCHAR*, int, SIZE*);
    friend const CFont* SelectFont(HDC, const CFont*);
    friend const CPen* SelectPen(HDC, const CPen*);
    friend const CBrush* SelectBrush(HDC, const CBrush*);
    friend COLORREF SetTextColor(HDC, COLORREF);
    friend COLORREF SetBkColor(HDC, COLORREF);
    friend int SetBkMode(HDC, int);
    friend int IntersectClipRect(HDC, int, int, int, int);
    friend int SaveDC(HDC);
    friend BOOL RestoreDC(HDC, int);

    // Everything SaveDC keeps and RestoreDC puts back.
    struct State {
        POINT position{0, 0};  // the current position, while saved (m_position while drawing)
        const CFont* font;
        LogicalFont fontDescription;
        const CPen* pen;
        LogicalPen penDescription;
        const CBrush* brush;
        LogicalBrush brushDescription;
        COLORREF textColor = 0x000000;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = OPAQUE;
        bool clipped = false;
        RECT clip{0, 0, 0, 0};
    };
    // Hands the pen, brush, background and clip of the state to the pixel target.
    void UpdatePixels();

    POINT m_position{0, 0};
    State m_state;
    std::vector<State> m_saved;       // SaveDC's levels 1, 2, ...
    PixelTarget* m_pixels = nullptr;  // null: every drawing call goes to the hooks
};

// The rectangle with its corners in order: left <= right, top <= bottom.
constexpr RECT SortedRect(const RECT& r) {
    return RECT{r.left < r.right ? r.left : r.right, r.top < r.bottom ? r.top : r.bottom,
                r.left < r.right ? r.right : r.left, r.top < r.bottom ? r.bottom : r.top};
}

// A surface that draws nothing: measures what its callers cost.
class KORRIN_GDI_EXPORT NullSurface final : public Surface {
protected:
    void OnSetPixelBlock(const RECT&, COLORREF) override {}
    void OnTextOut(int, int, std::string_view) override {}
    void OnSelectFont(const LogicalFont&) override {}
};
