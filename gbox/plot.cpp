// Plotting primitives, annotations, and the font and cursor helpers around a paint.

#include <algorithm>
#include <cstdint>

#include "gbox/gbox.h"
#include "gbox/pixel.h"
#include "gbox/saturate.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/font.h"

int GBox::PlotPixel(HDC hdc, double x, double y, COLORREF color, int rangeCheck) const {
    if (!m_visible) return 0;
    if (rangeCheck && !InWorld(x, y)) return 0;
    const POINT p = WorldToPixel(x, y, 0);
    SetPixel(hdc, p.x, p.y, color);
    return 1;
}

int GBox::PlotMarker(HDC hdc, double x, double y, int halfSize, COLORREF color,
                     int rangeCheck) const {
    if (!m_visible) return 0;
    if (rangeCheck && !InWorld(x, y)) return 0;
    const POINT centre = WorldToPixel(x, y, 0);
    // The square's pixels, column by column from the left, each column from the top, as one
    // block call. Only the part inside the surface's visible area is asked for: the pixels
    // outside could not change anyway, and a hostile half-size then costs no more than the
    // surface has pixels.
    RECT clip{};
    GetClipBox(hdc, &clip);
    const int64_t h = halfSize;
    const int64_t left = std::max(int64_t{centre.x} - h, int64_t{clip.left});
    const int64_t right = std::min(int64_t{centre.x} + h, int64_t{clip.right} - 1);
    const int64_t top = std::max(int64_t{centre.y} - h, int64_t{clip.top});
    const int64_t bottom = std::min(int64_t{centre.y} + h, int64_t{clip.bottom} - 1);
    // Nothing of the square is visible (also a negative half-size). Past this test every bound
    // lies inside the clip box, so it fits an int.
    if (right < left || bottom < top) return 1;
    SetPixelBlock(hdc, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                  static_cast<int>(bottom), color);
    return 1;
}

void GBox::MoveToWorld(double x, double y) { m_penPos = WorldToPixel(x, y, 0); }

void GBox::LineToWorld(HDC hdc, double x, double y, int rangeCheck) {
    if (!m_visible) return;
    if (rangeCheck && !InWorld(x, y)) return;
    const POINT p = WorldToPixel(x, y, 0);
    MoveToEx(hdc, m_penPos.x, m_penPos.y, nullptr);
    LineTo(hdc, p.x, p.y);
    m_penPos = p;
}

void GBox::DrawCross(HDC hdc, double x, double y) {
    const POINT kept = m_penPos;
    MoveToWorld(m_xMin, y);
    LineToWorld(hdc, m_xMax, y, 0);
    MoveToWorld(x, m_yMin);
    LineToWorld(hdc, x, m_yMax, 0);
    m_penPos = kept;
}

void GBox::TextAt(HDC hdc, double x, double y, CString text) const {
    const POINT p = WorldToPixel(x, y, 0);
    TextOutA(hdc, p.x, p.y, text.c_str(), text.GetLength());
}

void GBox::GetCaption(int decimals, int above, int* px, int* py, CString* caption) const {
    if (!m_visible) {
        *px = 0;
        *py = 0;
        caption->Empty();
        return;
    }
    // The values go in SetWorld's order: the pair after "X(" is xMin, yMin.
    CString range;
    if (decimals) {
        range.Format("> X(%0.7f,%0.7f)Y(%0.7f,%0.7f)", m_xMin, m_yMin, m_xMax, m_yMax);
    } else {
        range.Format("> X(%0.3f,%0.3f)Y(%0.3f,%0.3f)", m_xMin, m_yMin, m_xMax, m_yMax);
    }
    *caption = m_title + range;
    if (above) {
        const POINT p = WorldToPixel(m_xMin, m_yMax, 0);
        *px = p.x;
        *py = OffsetPixel(p.y, -18);
    } else {
        const POINT p = WorldToPixel(m_xMin, m_yMin, 0);
        *px = p.x;
        *py = OffsetPixel(p.y, 2);
    }
}

void GBox::SetWaitCursor(int wait) {
    SetCursor(LoadStandardCursor(wait == 1 ? IDC_WAIT : IDC_ARROW));
}

void GBox::MakeFont(int height, int weightHundreds, int italic, int vertical, CFont& font) {
    int64_t weight = int64_t{weightHundreds} * 100;
    if (weight > 1000) weight %= 1000;
    const int angle = vertical ? 900 : 0;
    font.DeleteObject();
    font.CreateFont(height, 0, angle, angle, SaturateToInt32(weight), italic ? 1 : 0, 0, 0,
                    ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                    VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
}
