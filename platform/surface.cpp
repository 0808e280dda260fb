/*
 * Calls on a device handle are checked here and passed on to the surface's handlers, while the
 * surface itself keeps the current position and the selected font. LineTo starts where the last
 * MoveToEx or LineTo ended. With a null handle a call does nothing.
 */
#include "platform/surface.h"

#include <limits>

const CFont& Surface::DefaultFont() {
    // Built once, at the first call, even when several threads arrive together.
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

// The whole LONG range stands for no clipping; right - left does not fit a LONG.
RECT Surface::ClipBox() const {
    return RECT{std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min(),
                std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
}

BOOL GetClipBox(HDC hdc, RECT* box) {
    if (hdc == nullptr || box == nullptr) return FALSE;
    *box = hdc->ClipBox();
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    if (hdc == nullptr) return FALSE;
    hdc->OnRectangle(RECT{left, top, right, bottom});
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    if (hdc == nullptr) return FALSE;
    if (previous != nullptr) *previous = hdc->m_position;
    hdc->m_position = POINT{x, y};
    hdc->OnMoveTo(hdc->m_position);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    if (hdc == nullptr) return FALSE;
    const POINT to{x, y};
    // The handler gets both ends, so the old position must be replaced only afterwards.
    hdc->OnLineTo(hdc->m_position, to);
    hdc->m_position = to;
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    if (hdc == nullptr) return color;
    // The handler sees the colour without its top byte; the caller gets its own value back
    // unchanged.
    hdc->OnSetPixel(x, y, color & 0x00FFFFFFu);
    return color;
}

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count) {
    if (hdc == nullptr) return FALSE;
    // An empty call still reaches the surface, so a recording shows it; it draws nothing.
    const bool empty = text == nullptr || count <= 0;
    // Only count bounds the text, so that many bytes must be readable; no terminating zero is
    // looked for.
    hdc->OnTextOut(x, y, empty ? std::string_view() : std::string_view(text, static_cast<size_t>(count)));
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
