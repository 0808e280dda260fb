// Annotations (texts and captions), and the font and cursor helpers around a paint. The
// per-point plotting calls are inline in gbox.h.

#include <cstdint>

#include "gbox/gbox.h"
#include "gbox/pixel.h"
#include "gbox/saturate.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/font.h"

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
