#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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

Surface::~Surface() { Flush(); }

RECT Surface::ClipBox() const {
    return RECT{std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min(),
                std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
}

void Surface::UseDirectPixels(const PixelBuffer& pixels, bool rgbaOrder) {
    Flush();
    m_direct = pixels;
    m_directRgba = rgbaOrder;
}

void Surface::Flush() {
    if (!m_fillPending) return;
    m_fillPending = false;
    FillBox(m_direct, m_pendingFill, DirectValue(0xFFFFFF));
}

void Surface::DirectRectangle(const RECT& asCalled) {
    const RectangleBoxes boxes = ClipRectangle(asCalled, m_direct.width, m_direct.height);
    if (m_fillPending) {
        // Every pixel of the held-back inside is set again by this rectangle: it is dropped.
        const RECT& e = boxes.extent;
        const RECT& f = m_pendingFill;
        const bool covered = boxes.hasExtent && e.left <= f.left && e.top <= f.top &&
                             f.right <= e.right && f.bottom <= e.bottom;
        if (covered) {
            m_fillPending = false;
        } else {
            Flush();
        }
    }
    // The outline and the inside share no pixel, so the inside may follow later.
    const uint32_t pen = DirectValue(0x000000);
    for (int i = 0; i < boxes.outlineCount; ++i) FillBox(m_direct, boxes.outline[i], pen);
    m_fillPending = boxes.hasInside;
    m_pendingFill = boxes.inside;
}

void Surface::OnSetPixelBlock(const RECT& block, COLORREF color) {
    for (int64_t x = block.left; x <= block.right; ++x) {
        for (int64_t y = block.top; y <= block.bottom; ++y) {
            OnSetPixel(static_cast<int>(x), static_cast<int>(y), color);
        }
    }
}

BOOL GetClipBox(HDC hdc, RECT* box) {
    if (hdc == nullptr || box == nullptr) return FALSE;
    *box = hdc->m_direct.bits != nullptr ? RECT{0, 0, hdc->m_direct.width, hdc->m_direct.height}
                                         : hdc->ClipBox();
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    if (hdc == nullptr) return FALSE;
    if (hdc->m_direct.bits != nullptr) {
        hdc->DirectRectangle(RECT{left, top, right, bottom});
    } else {
        hdc->OnRectangle(RECT{left, top, right, bottom});
    }
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    if (hdc == nullptr) return FALSE;
    if (previous != nullptr) *previous = hdc->m_position;
    hdc->m_position = POINT{x, y};
    if (hdc->m_direct.bits == nullptr) hdc->OnMoveTo(hdc->m_position);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    if (hdc == nullptr) return FALSE;
    const POINT to{x, y};
    if (hdc->m_direct.bits != nullptr) {
        // A line to the current position sets no pixel; dense plots draw mostly such lines.
        if (to.x != hdc->m_position.x || to.y != hdc->m_position.y) {
            hdc->Flush();
            RasterLine(hdc->m_direct, hdc->m_position, to, hdc->DirectValue(0x000000));
        }
    } else {
        hdc->OnLineTo(hdc->m_position, to);
    }
    hdc->m_position = to;
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    if (hdc == nullptr) return color;
    if (hdc->m_direct.bits != nullptr) {
        hdc->Flush();
        RasterPixel(hdc->m_direct, x, y, hdc->DirectValue(color & 0x00FFFFFFu));
    } else {
        hdc->OnSetPixel(x, y, color & 0x00FFFFFFu);
    }
    return color;
}

void SetPixelBlock(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
    if (hdc == nullptr || right < left || bottom < top) return;
    color &= 0x00FFFFFFu;
    const PixelBuffer& buffer = hdc->m_direct;
    if (buffer.bits == nullptr) {
        hdc->OnSetPixelBlock(RECT{left, top, right, bottom}, color);
        return;
    }
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t x1 = std::min<int64_t>(right, int64_t{buffer.width} - 1);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t y1 = std::min<int64_t>(bottom, int64_t{buffer.height} - 1);
    if (x1 < x0 || y1 < y0) return;
    hdc->Flush();
    // Row by row: the same pixels as the column order, since each is set to the one colour.
    const uint32_t value = hdc->DirectValue(color);
    uint32_t* row = buffer.bits + y0 * buffer.stride + x0;
    const ptrdiff_t stride = buffer.stride;
    const int64_t width = x1 - x0 + 1;
    const int64_t rows = y1 - y0 + 1;
    if (width <= 4) {
        // The rows of small markers: four stores at 0, 1, width - 2 and width - 1 (kept inside
        // the row) cover a row of one to four pixels without an inner loop or a branch.
        const int64_t second = width > 1 ? 1 : 0;
        const int64_t third = width > 2 ? width - 2 : 0;
        for (int64_t y = 0; y < rows; ++y, row += stride) {
            row[0] = value;
            row[second] = value;
            row[third] = value;
            row[width - 1] = value;
        }
        return;
    }
    for (int64_t y = 0; y < rows; ++y, row += stride) std::fill(row, row + width, value);
}

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count) {
    if (hdc == nullptr) return FALSE;
    // An empty call still reaches the surface, so a recording shows it; it draws nothing.
    const bool empty = text == nullptr || count <= 0;
    hdc->Flush();  // the backend draws texts over the pixels as they stand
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
