/*
 * Keeps a surface's drawing state and carries out the calls that change it or draw with it. A
 * state call checks its arguments, stores the new value, passes it to the pixel target where that
 * needs it, and runs the hook last, so a hook sees the state already changed. Rectangles go either
 * to the target or to the hook, texts to the hook alone. SaveDC and RestoreDC copy the whole state
 * at once; the live position is held outside it in m_position and has to be carried across
 * separately.
 */
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/gdi/gdi.h"
#include "platform/gdi/pixel_target.h"
#include "platform/gdi/raster.h"

const CFont& Surface::DefaultFont() {
    // The lambda runs at the first call only; later calls, from whichever surface, get the same
    // font object.
    static const CFont* font = [] {
        auto* f = new CFont;  // Lives for the whole run, like the platform's stock objects.
        f->CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, 0, 0, "");
        return f;
    }();
    return *font;
}

// The font, pen and brush pointers of State have no initial value of their own, so they must be
// set here. Each is kept beside a copy of its description: drawing goes by the copy, and the
// pointer is what the next selection hands back. No hook runs for these defaults, so a recording
// does not start with them.
Surface::Surface() {
    m_state.font = &DefaultFont();
    m_state.fontDescription = DefaultFont().GetLogicalFont();
    m_state.pen = GetStockPen(BLACK_PEN);
    m_state.penDescription = m_state.pen->GetLogicalPen();
    m_state.brush = GetStockBrush(WHITE_BRUSH);
    m_state.brushDescription = m_state.brush->GetLogicalBrush();
}

Surface::~Surface() = default;

void Surface::DrawPixelsWith(PixelTarget& pixels) {
    m_pixels = &pixels;
    UpdatePixels();
}

// Sends everything again, for the moments when many values may have changed at once: a target just
// attached or a state just restored. Clip() gives null when no clip is set, so a restored state
// without a clip is passed on as such.
void Surface::UpdatePixels() {
    if (m_pixels == nullptr) return;
    m_pixels->SetPen(m_state.penDescription);
    m_pixels->SetBrush(m_state.brushDescription);
    m_pixels->SetBackground(m_state.bkColor, m_state.bkMode);
    m_pixels->SetClip(Clip());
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

namespace {

// Half the cell height per character, the cell height that of the font's description (its
// default size for a height of 0).
SIZE EstimatedExtent(const LogicalFont& font, size_t characters) {
    // Widened to 64 bits before the absolute value is taken, because the magnitude of the lowest
    // 32-bit number does not fit in 32 bits. A height of -13 counts as 13, which makes a character
    // 7 wide and a text of five characters 35 by 13.
    const int64_t height =
        font.height == 0 ? 16 : std::min<int64_t>(std::abs(int64_t{font.height}), 1 << 20);
    // The half height is at most 524288 after the cap above, so a count that came in as an int
    // cannot overflow the 64-bit product; the result is then cut to what SIZE can hold.
    const int64_t width =
        std::min<int64_t>(static_cast<int64_t>(characters) * ((height + 1) / 2), INT32_MAX);
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}

}  // namespace

SIZE Surface::OnTextExtent(std::string_view text) {
    return EstimatedExtent(CurrentFont(), text.size());
}

// Counts UTF-16 units, so a character made of a surrogate pair is estimated at twice the width.
SIZE Surface::OnTextExtentW(std::u16string_view text) {
    return EstimatedExtent(CurrentFont(), text.size());
}
void Surface::OnSelectPen(const LogicalPen&) {}
void Surface::OnSelectBrush(const LogicalBrush&) {}
void Surface::OnSetTextColor(COLORREF) {}
void Surface::OnSetBkColor(COLORREF) {}
void Surface::OnSetBkMode(int) {}
void Surface::OnIntersectClipRect(const RECT&) {}
void Surface::OnSaveDC() {}
void Surface::OnRestoreDC(int) {}

void Surface::OnSetPixelBlock(const RECT& block, COLORREF color) {
    // The counters are 64 bits wide because the edges are included: with right at the largest
    // 32-bit value, a 32-bit x could not step past it to end the loop. The block (2, 5, 3, 6)
    // gives (2,5), (2,6), (3,5), (3,6).
    for (int64_t x = block.left; x <= block.right; ++x) {
        for (int64_t y = block.top; y <= block.bottom; ++y) {
            OnSetPixel(static_cast<int>(x), static_cast<int>(y), color);
        }
    }
}

// The hook branches of the inline drawing calls of gdi.h, for a surface without a pixel target.

RECT SurfaceFront::ClipBoxHook(HDC hdc) {
    RECT box = hdc->ClipBox();
    if (const RECT* clip = hdc->Clip()) {
        box = RECT{std::max(box.left, clip->left), std::max(box.top, clip->top),
                   std::min(box.right, clip->right), std::min(box.bottom, clip->bottom)};
        // The clip may lie wholly outside the bounds, since IntersectClipRect does not look at
        // them. Columns 0 to 100 met with a clip of 120 to 150 give left 120 and right 100; right
        // is then raised to 120, so callers get a width of 0 and not a negative one.
        if (box.right < box.left) box.right = box.left;
        if (box.bottom < box.top) box.bottom = box.top;
    }
    return box;
}

// Reads the target of the move from m_position, so the position must be set before this is called.
void SurfaceFront::MoveToHook(HDC hdc) { hdc->OnMoveTo(hdc->m_position); }

// Takes m_position as the line's start and leaves it there, unlike LineFromToHook, which also
// moves it to the end.
void SurfaceFront::LineToHook(HDC hdc, POINT to) { hdc->OnLineTo(hdc->m_position, to); }

// Makes the same hook calls as a move followed by a line. The position is set before the first
// hook and advanced after the second, so CurrentPosition() gives the line's start inside both.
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
    // Clipping comes first so that the pixel-by-pixel default of OnSetPixelBlock does not walk the
    // parts of a large square outside the clip box. The block is filled in by ClipSquare and used
    // only when that returns true.
    if (ClipSquare(x, y, halfSize, ClipBoxHook(hdc), block)) hdc->OnSetPixelBlock(block, color);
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
    // A null text or a count of 0 or less becomes an empty view, which keeps a null pointer or a
    // negative count converted to a huge size out of string_view. The length comes from count
    // alone; no terminator is looked for.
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

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size) {
    if (hdc == nullptr || size == nullptr) return FALSE;
    // An empty text is measured too and the call succeeds, unlike TextOutA; the base estimate then
    // has width 0 and the full cell height.
    const bool empty = text == nullptr || count <= 0;
    *size = hdc->OnTextExtent(empty ? std::string_view()
                                    : std::string_view(text, static_cast<size_t>(count)));
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, const WCHAR* text, int count, SIZE* size) {
    if (hdc == nullptr || size == nullptr) return FALSE;
    const bool empty = text == nullptr || count <= 0;
    *size = hdc->OnTextExtentW(empty ? std::u16string_view()
                                     : std::u16string_view(text, static_cast<size_t>(count)));
    return TRUE;
}

const CFont* SelectFont(HDC hdc, const CFont* font) {
    // A refused font changes nothing and runs no hook, so a recording has no line for it.
    // SelectPen and SelectBrush do the same.
    if (hdc == nullptr || font == nullptr || !font->HasFont()) return nullptr;
    const CFont* previous = hdc->m_state.font;
    hdc->m_state.font = font;
    hdc->m_state.fontDescription = font->GetLogicalFont();
    hdc->OnSelectFont(hdc->m_state.fontDescription);
    return previous;
}

const CPen* SelectPen(HDC hdc, const CPen* pen) {
    if (hdc == nullptr || pen == nullptr || !pen->HasPen()) return nullptr;
    const CPen* previous = hdc->m_state.pen;
    hdc->m_state.pen = pen;
    hdc->m_state.penDescription = pen->GetLogicalPen();
    // The target gets the pen before the hook runs, so both agree if the hook draws.
    if (hdc->m_pixels != nullptr) hdc->m_pixels->SetPen(hdc->m_state.penDescription);
    hdc->OnSelectPen(hdc->m_state.penDescription);
    return previous;
}

const CBrush* SelectBrush(HDC hdc, const CBrush* brush) {
    if (hdc == nullptr || brush == nullptr || !brush->HasBrush()) return nullptr;
    const CBrush* previous = hdc->m_state.brush;
    hdc->m_state.brush = brush;
    hdc->m_state.brushDescription = brush->GetLogicalBrush();
    if (hdc->m_pixels != nullptr) hdc->m_pixels->SetBrush(hdc->m_state.brushDescription);
    hdc->OnSelectBrush(hdc->m_state.brushDescription);
    return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    if (hdc == nullptr) return CLR_INVALID;
    const COLORREF previous = hdc->m_state.textColor;
    // Drops the top byte, so 0xFF0000FF is stored as 0x000000FF. A previous colour returned from
    // here therefore cannot be mistaken for CLR_INVALID, the answer to a null handle.
    hdc->m_state.textColor = color & 0x00FFFFFFu;
    hdc->OnSetTextColor(hdc->m_state.textColor);
    return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    if (hdc == nullptr) return CLR_INVALID;
    const COLORREF previous = hdc->m_state.bkColor;
    hdc->m_state.bkColor = color & 0x00FFFFFFu;
    // The target takes colour and mode in one call, so the unchanged mode is sent along; SetBkMode
    // does the same with the colour.
    if (hdc->m_pixels != nullptr)
        hdc->m_pixels->SetBackground(hdc->m_state.bkColor, hdc->m_state.bkMode);
    hdc->OnSetBkColor(hdc->m_state.bkColor);
    return previous;
}

int SetBkMode(HDC hdc, int mode) {
    if (hdc == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    const int previous = hdc->m_state.bkMode;
    hdc->m_state.bkMode = mode;
    if (hdc->m_pixels != nullptr)
        hdc->m_pixels->SetBackground(hdc->m_state.bkColor, hdc->m_state.bkMode);
    hdc->OnSetBkMode(mode);
    return previous;
}

COLORREF GetTextColor(HDC hdc) { return hdc != nullptr ? hdc->TextColor() : CLR_INVALID; }
COLORREF GetBkColor(HDC hdc) { return hdc != nullptr ? hdc->BkColor() : CLR_INVALID; }
int GetBkMode(HDC hdc) { return hdc != nullptr ? hdc->BkMode() : 0; }

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    if (hdc == nullptr) return ERROR;
    Surface::State& s = hdc->m_state;
    // Corners out of order are not swapped as SortedRect would do: left 10 and right 5 become the
    // empty span 10 to 10.
    RECT clip{left, top, std::max(left, right), std::max(top, bottom)};
    if (s.clipped) {
        clip = RECT{std::max(clip.left, s.clip.left), std::max(clip.top, s.clip.top),
                    std::min(clip.right, s.clip.right), std::min(clip.bottom, s.clip.bottom)};
    }
    // Every empty result is stored as the same zero rectangle, and further intersections with it
    // stay empty. Clips of 0 to 10 and 20 to 30 meet as 20 to 10 and end up here. The clipped flag
    // stays true, which tells an empty clip from no clip at all.
    if (clip.right <= clip.left || clip.bottom <= clip.top) clip = RECT{0, 0, 0, 0};
    s.clipped = true;
    s.clip = clip;
    if (hdc->m_pixels != nullptr) hdc->m_pixels->SetClip(&s.clip);
    hdc->OnIntersectClipRect(RECT{left, top, right, bottom});
    // Comparing the columns is enough, because a clip without rows has already been turned into
    // zeros.
    return clip.right > clip.left ? SIMPLEREGION : NULLREGION;
}

int SaveDC(HDC hdc) {
    if (hdc == nullptr) return 0;
    hdc->m_saved.push_back(hdc->m_state);
    // The position inside m_state is not kept up to date while drawing, so the saved copy takes
    // the live one.
    hdc->m_saved.back().position = hdc->m_position;
    hdc->OnSaveDC();
    return static_cast<int>(hdc->m_saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
    if (hdc == nullptr) return FALSE;
    const int64_t count = static_cast<int64_t>(hdc->m_saved.size());
    // Positive levels count from 1 at the oldest save, negative ones back from the newest: with
    // three saved, level 1 gives index 0 and level -1 gives index 2. The 64-bit sum holds for even
    // the lowest int.
    const int64_t index = level < 0 ? count + level : int64_t{level} - 1;
    if (level == 0 || index < 0 || index >= count) {
        // Refused, the state as it was; still a call of the recording, so that it replays the
        // same.
        hdc->OnRestoreDC(level);
        return FALSE;
    }
    // The state must be copied out before the resize below, which destroys this entry and all
    // saved after it. Restoring level 1 of three leaves nothing saved.
    hdc->m_state = hdc->m_saved[static_cast<size_t>(index)];
    hdc->m_position = hdc->m_state.position;
    hdc->m_saved.resize(static_cast<size_t>(index));
    // Runs before the hook, so the target already has the restored pen, brush, background and clip
    // when the backend hears of it.
    hdc->UpdatePixels();
    hdc->OnRestoreDC(level);
    return TRUE;
}
