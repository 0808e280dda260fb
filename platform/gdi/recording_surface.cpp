/*
 * Turns each drawing hook into one line of text, the call's name followed by its arguments, and
 * appends it to m_lines. The hooks share only that vector, so the lines stand in the order in
 * which the hooks ran. Numbers go through Int, while colours, styles, modes and texts go through
 * the helpers of the trace format. Line feeds are added only when trace() puts the lines together.
 */
#include "platform/gdi/recording_surface.h"

#include <string>

#include "platform/gdi/trace_format.h"

namespace {

// A space goes in only once out holds something, so the parts "MoveToEx", "3", "-4" give "MoveToEx
// 3 -4" with no space at either end.
std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += ' ';
        out += part;
    }
    return out;
}

std::string Int(long long v) { return std::to_string(v); }

}  // namespace

std::string RecordingSurface::trace() const {
    std::string out;
    for (const std::string& line : m_lines) {
        out += line;
        out += '\n';
    }
    return out;
}

void RecordingSurface::OnRectangle(const RECT& r) {
    m_lines.push_back(Join({"Rectangle", Int(r.left), Int(r.top), Int(r.right), Int(r.bottom)}));
}

void RecordingSurface::OnMoveTo(POINT to) {
    m_lines.push_back(Join({"MoveToEx", Int(to.x), Int(to.y)}));
}

// The start point is left out of the line: it is the current position, which the calls before this
// one have set.
void RecordingSurface::OnLineTo(POINT, POINT to) {
    m_lines.push_back(Join({"LineTo", Int(to.x), Int(to.y)}));
}

void RecordingSurface::OnSetPixel(int x, int y, COLORREF color) {
    m_lines.push_back(Join({"SetPixel", Int(x), Int(y), FormatTraceColor(color)}));
}

void RecordingSurface::OnTextOut(int x, int y, std::string_view text) {
    m_lines.push_back(Join({"TextOutA", Int(x), Int(y), QuoteTraceText(text)}));
}

void RecordingSurface::OnTextOutW(int x, int y, std::u16string_view text) {
    m_lines.push_back(Join({"TextOutW", Int(x), Int(y), QuoteTraceTextW(text)}));
}

void RecordingSurface::OnSelectFont(const LogicalFont& f) {
    m_lines.push_back(Join({"SelectFont", Int(f.height), Int(f.weight), Int(f.italic),
                            Int(f.escapement), QuoteTraceText(f.faceName)}));
}

void RecordingSurface::OnSelectPen(const LogicalPen& p) {
    m_lines.push_back(
        Join({"SelectPen", PenStyleName(p.style), Int(p.width), FormatTraceColor(p.color)}));
}

// A null brush is written as NULL in place of a colour; for every other style only the colour is
// recorded.
void RecordingSurface::OnSelectBrush(const LogicalBrush& b) {
    m_lines.push_back(Join(
        {"SelectBrush", b.style == BS_NULL ? std::string("NULL") : FormatTraceColor(b.color)}));
}

void RecordingSurface::OnSetTextColor(COLORREF color) {
    m_lines.push_back(Join({"SetTextColor", FormatTraceColor(color)}));
}

void RecordingSurface::OnSetBkColor(COLORREF color) {
    m_lines.push_back(Join({"SetBkColor", FormatTraceColor(color)}));
}

void RecordingSurface::OnSetBkMode(int mode) {
    m_lines.push_back(Join({"SetBkMode", BkModeName(mode)}));
}

void RecordingSurface::OnIntersectClipRect(const RECT& r) {
    m_lines.push_back(
        Join({"IntersectClipRect", Int(r.left), Int(r.top), Int(r.right), Int(r.bottom)}));
}

void RecordingSurface::OnSaveDC() { m_lines.push_back("SaveDC"); }

void RecordingSurface::OnRestoreDC(int level) {
    m_lines.push_back(Join({"RestoreDC", Int(level)}));
}
