#pragma once
// RecordingSurface: a surface that draws nothing and logs every call in the trace format
// (trace_format.h), one line per call, as the call was made. It needs no window system, so the
// graph box's drawing can be checked anywhere.

#include <string>
#include <vector>

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/surface.h"

class KORRIN_GDI_EXPORT RecordingSurface final : public Surface {
public:
    // Without bounds every call is recorded as made. With a clip box the surface behaves like a
    // surface of that size for callers that ask (GetClipBox); it still records what they call.
    RecordingSurface() = default;
    explicit RecordingSurface(const RECT& clipBox) : m_clipBox(clipBox), m_bounded(true) {}

    RECT ClipBox() const override { return m_bounded ? m_clipBox : Surface::ClipBox(); }

    // Everything recorded so far, each line ended by a line feed.
    std::string trace() const;
    // The recorded lines, without line feeds.
    const std::vector<std::string>& lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

protected:
    void OnRectangle(const RECT& asCalled) override;
    void OnMoveTo(POINT to) override;
    void OnLineTo(POINT from, POINT to) override;
    void OnSetPixel(int x, int y, COLORREF color) override;
    void OnTextOut(int x, int y, std::string_view text) override;
    void OnTextOutW(int x, int y, std::u16string_view text) override;
    void OnSelectFont(const LogicalFont& font) override;
    void OnSelectPen(const LogicalPen& pen) override;
    void OnSelectBrush(const LogicalBrush& brush) override;
    void OnSetTextColor(COLORREF color) override;
    void OnSetBkColor(COLORREF color) override;
    void OnSetBkMode(int mode) override;
    void OnIntersectClipRect(const RECT& asCalled) override;
    void OnSaveDC() override;
    void OnRestoreDC(int level) override;

private:
    std::vector<std::string> m_lines;
    RECT m_clipBox{0, 0, 0, 0};
    bool m_bounded = false;
};
