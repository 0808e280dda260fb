#include "platform/gdi/surface.h"

#include <cstdint>
#include <limits>

#include "platform/gdi/gdi.h"
#include "platform/gdi/pixel_target.h"
#include "platform/gdi/raster.h"

const CFont& Surface::DefaultFont() {
    static const CFont* font = [] {
        auto* f = new CFont;  // Lives for the whole run, like the platform's stock objects.
        f->CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, 0, 0, "");
        return f;
    }();
    return *font;
}

Surface::Surface() : m_font(&DefaultFont()), m_fontDescription(DefaultFont().GetLogicalFont()) {}

Surface::~Surface() = default;

RECT Surface::ClipBox() const {
    return RECT{std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min(),
                std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
}

void Surface::OnRectangle(const RECT&) {}
void Surface::OnMoveTo(POINT) {}
void Surface::OnLineTo(POINT, POINT) {}
void Surface::OnSetPixel(int, int, COLORREF) {}

void Surface::OnSetPixelBlock(const RECT& block, COLORREF color) {
    for (int64_t x = block.left; x <= block.right; ++x) {
        for (int64_t y = block.top; y <= block.bottom; ++y) {
            OnSetPixel(static_cast<int>(x), static_cast<int>(y), color);
        }
    }
}

// The hook branches of the inline drawing calls of gdi.h, for a surface without a pixel target.

RECT SurfaceFront::ClipBoxHook(HDC hdc) { return hdc->ClipBox(); }

void SurfaceFront::MoveToHook(HDC hdc) { hdc->OnMoveTo(hdc->m_position); }

void SurfaceFront::LineToHook(HDC hdc, POINT to) { hdc->OnLineTo(hdc->m_position, to); }

void SurfaceFront::LineFromToHook(HDC hdc, POINT from, POINT to) {
    hdc->m_position = from;
    hdc->OnMoveTo(from);
    hdc->OnLineTo(from, to);
    hdc->m_position = to;
}

void SurfaceFront::SetPixelHook(HDC hdc, int x, int y, COLORREF color) {
    hdc->OnSetPixel(x, y, color);
}

void SurfaceFront::SetPixelBlockHook(HDC hdc, const RECT& block, COLORREF color) {
    hdc->OnSetPixelBlock(block, color);
}

void SurfaceFront::SetPixelSquareHook(HDC hdc, int x, int y, int halfSize, COLORREF color) {
    RECT block;
    if (ClipSquare(x, y, halfSize, hdc->ClipBox(), block)) hdc->OnSetPixelBlock(block, color);
}

// The calls that are not made per point go once either to the surface's pixel target or to its
// hooks.

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    if (hdc == nullptr) return FALSE;
    const RECT asCalled{left, top, right, bottom};
    if (hdc->m_pixels != nullptr) {
        hdc->m_pixels->Rectangle(asCalled);
    } else {
        hdc->OnRectangle(asCalled);
    }
    return TRUE;
}

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count) {
    if (hdc == nullptr) return FALSE;
    // An empty call still reaches the surface, so a recording shows it; it draws nothing.
    const bool empty = text == nullptr || count <= 0;
    hdc->OnTextOut(x, y,
                   empty ? std::string_view() : std::string_view(text, static_cast<size_t>(count)));
    return empty ? FALSE : TRUE;
}

const CFont* SelectFont(HDC hdc, const CFont* font) {
    if (hdc == nullptr || font == nullptr || !font->HasFont()) return nullptr;
    const CFont* previous = hdc->m_font;
    hdc->m_font = font;
    hdc->m_fontDescription = font->GetLogicalFont();
    hdc->OnSelectFont(hdc->m_fontDescription);
    return previous;
}
