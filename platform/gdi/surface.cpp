#include "platform/gdi/surface.h"

#include <cstdint>
#include <limits>

#include "platform/gdi/pixel_target.h"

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

// Each drawing call goes once either to the surface's pixel target, by a plain call, or to its
// hook.

BOOL GetClipBox(HDC hdc, RECT* box) {
    if (hdc == nullptr || box == nullptr) return FALSE;
    *box = hdc->m_pixels != nullptr ? hdc->m_pixels->ClipBox() : hdc->ClipBox();
    return TRUE;
}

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

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    if (hdc == nullptr) return FALSE;
    if (previous != nullptr) *previous = hdc->m_position;
    hdc->m_position = POINT{x, y};
    if (hdc->m_pixels == nullptr) hdc->OnMoveTo(hdc->m_position);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    if (hdc == nullptr) return FALSE;
    const POINT to{x, y};
    if (hdc->m_pixels != nullptr) {
        hdc->m_pixels->Line(hdc->m_position, to);
    } else {
        hdc->OnLineTo(hdc->m_position, to);
    }
    hdc->m_position = to;
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    if (hdc == nullptr) return color;
    if (hdc->m_pixels != nullptr) {
        hdc->m_pixels->Pixel(x, y, color & 0x00FFFFFFu);
    } else {
        hdc->OnSetPixel(x, y, color & 0x00FFFFFFu);
    }
    return color;
}

void SetPixelBlock(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
    if (hdc == nullptr || right < left || bottom < top) return;
    const RECT block{left, top, right, bottom};
    if (hdc->m_pixels != nullptr) {
        hdc->m_pixels->Block(block, color & 0x00FFFFFFu);
    } else {
        hdc->OnSetPixelBlock(block, color & 0x00FFFFFFu);
    }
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
