/*
 * Ties a window's BeginPaint and EndPaint to an object's lifetime, so a handler that returns early
 * still releases the paint surface.
 */
#include "platform/ui/paintdc.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hDC(nullptr), m_wnd(wnd) {
    if (m_wnd != nullptr) m_hDC = m_wnd->BeginPaint(&m_ps);
}

CPaintDC::~CPaintDC() {
    if (m_wnd != nullptr) m_wnd->EndPaint(&m_ps);
}

const CFont* CPaintDC::SelectObject(const CFont* font) { return SelectFont(m_hDC, font); }

BOOL CPaintDC::TextOut(int x, int y, const CString& text) {
    return TextOutA(m_hDC, x, y, text.c_str(), text.GetLength());
}
