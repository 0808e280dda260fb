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

Surface::Surface()
    : m_font(&DefaultFont()),
      m_fontDescription(DefaultFont().GetLogicalFont()),
      m_pen(GetStockPen(BLACK_PEN)),
      m_penDescription(m_pen->GetLogicalPen()),
      m_brush(GetStockBrush(WHITE_BRUSH)),
      m_brushDescription(m_brush->GetLogicalBrush()) {}

Surface::~Surface() = default;

void Surface::DrawPixelsWith(PixelTarget& pixels) {
    m_pixels = &pixels;
    pixels.SetPen(m_penDescription);
    pixels.SetBrush(m_brushDescription);
    pixels.SetBackground(m_bkColor, m_bkMode);
}

RECT Surface::ClipBox() const {
    return RECT{std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min(),
                std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
}

void Surface::OnRectangle(const RECT&) {}
void Surface::OnMoveTo(POINT) {}
void Surface::OnLineTo(POINT, POINT) {}
void Surface::OnSetPixel(int, int, COLORREF) {}
void Surface::OnTextOutW(int, int, std::u16string_view) {}
void Surface::OnSelectPen(const LogicalPen&) {}
void Surface::OnSelectBrush(const LogicalBrush&) {}
void Surface::OnSetTextColor(COLORREF) {}
void Surface::OnSetBkColor(COLORREF) {}
void Surface::OnSetBkMode(int) {}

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

BOOL TextOutW(HDC hdc, int x, int y, const WCHAR* text, int count) {
    if (hdc == nullptr) return FALSE;
    const bool empty = text == nullptr || count <= 0;
    hdc->OnTextOutW(
        x, y,
        empty ? std::u16string_view() : std::u16string_view(text, static_cast<size_t>(count)));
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

const CPen* SelectPen(HDC hdc, const CPen* pen) {
    if (hdc == nullptr || pen == nullptr || !pen->HasPen()) return nullptr;
    const CPen* previous = hdc->m_pen;
    hdc->m_pen = pen;
    hdc->m_penDescription = pen->GetLogicalPen();
    if (hdc->m_pixels != nullptr) hdc->m_pixels->SetPen(hdc->m_penDescription);
    hdc->OnSelectPen(hdc->m_penDescription);
    return previous;
}

const CBrush* SelectBrush(HDC hdc, const CBrush* brush) {
    if (hdc == nullptr || brush == nullptr || !brush->HasBrush()) return nullptr;
    const CBrush* previous = hdc->m_brush;
    hdc->m_brush = brush;
    hdc->m_brushDescription = brush->GetLogicalBrush();
    if (hdc->m_pixels != nullptr) hdc->m_pixels->SetBrush(hdc->m_brushDescription);
    hdc->OnSelectBrush(hdc->m_brushDescription);
    return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    if (hdc == nullptr) return CLR_INVALID;
    const COLORREF previous = hdc->m_textColor;
    hdc->m_textColor = color & 0x00FFFFFFu;
    hdc->OnSetTextColor(hdc->m_textColor);
    return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    if (hdc == nullptr) return CLR_INVALID;
    const COLORREF previous = hdc->m_bkColor;
    hdc->m_bkColor = color & 0x00FFFFFFu;
    if (hdc->m_pixels != nullptr) hdc->m_pixels->SetBackground(hdc->m_bkColor, hdc->m_bkMode);
    hdc->OnSetBkColor(hdc->m_bkColor);
    return previous;
}

int SetBkMode(HDC hdc, int mode) {
    if (hdc == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    const int previous = hdc->m_bkMode;
    hdc->m_bkMode = mode;
    if (hdc->m_pixels != nullptr) hdc->m_pixels->SetBackground(hdc->m_bkColor, hdc->m_bkMode);
    hdc->OnSetBkMode(mode);
    return previous;
}

COLORREF GetTextColor(HDC hdc) { return hdc != nullptr ? hdc->TextColor() : CLR_INVALID; }
COLORREF GetBkColor(HDC hdc) { return hdc != nullptr ? hdc->BkColor() : CLR_INVALID; }
int GetBkMode(HDC hdc) { return hdc != nullptr ? hdc->BkMode() : 0; }
