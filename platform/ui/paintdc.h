#pragma once
// CPaintDC: the paint context of a window's paint handler. Constructing it begins the paint
// (the background is erased first when due) and destroying it ends it; in between m_hDC is the
// surface of the window's client area, in client pixels. Only inside a paint that the window
// system asked for (WM_PAINT) does the surface reach the window; elsewhere it draws nothing.

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/ui/wnd.h"

class CPaintDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }

    // Selects the font object for later texts and returns the one selected before (the
    // surface's own font at first); an object that holds no font changes nothing and gives
    // null. The returned font is the one to select back before the object is re-made or goes.
    const CFont* SelectObject(const CFont* font);

    // Writes the string's characters with their top-left at (x, y), as TextOutA does.
    BOOL TextOut(int x, int y, const CString& text);

    HDC m_hDC;
    PAINTSTRUCT m_ps;

private:
    CWnd* m_wnd;
};
