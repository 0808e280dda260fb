#pragma once
// Reading a trace (trace_format.h) back and replaying it onto any surface. A trace is parsed
// whole before anything is drawn, so a malformed line stops the replay before it starts.
//
// Besides the call lines, a trace may hold blank lines, comment lines starting with '#' and
// lines starting with '=' (notes such as expected pixel lists); they are skipped. Fields are
// separated by spaces or tabs; a carriage return before the line feed is ignored.
//
// A line holds at most kLongestTraceLine bytes (the line feed not counted), and a trace file that
// a program reads at most kLargestTrace bytes: enough for texts of a quarter of a million
// characters and some six million calls, and a bound on what a hostile or endless input costs
// (a parsed call of the shortest line takes some ten times its bytes; docs/robustness.md has
// what the largest trace costs).
//
// Messages about a line show its words escaped as ShownText does (trace_format.h): whatever
// bytes a trace holds, a message is one line without control characters.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_export.h"
#include "platform/gdi/pen.h"

constexpr size_t kLongestTraceLine = size_t{1} << 20;  // 1 MiB
constexpr size_t kLargestTrace = size_t{64} << 20;     // 64 MiB

// The first malformed line of a trace: its 1-based number and what is wrong with it.
struct KORRIN_GDI_EXPORT TraceError {
    int line = 0;
    std::string message;

    // "line N: message".
    std::string ToString() const;
};

class KORRIN_GDI_EXPORT Trace {
public:
    enum class Kind {
        Rectangle,
        MoveToEx,
        LineTo,
        SetPixel,
        TextOutA,
        TextOutW,
        SelectFont,
        SelectPen,
        SelectBrush,
        SetTextColor,
        SetBkColor,
        SetBkMode,
        IntersectClipRect,
        SaveDC,
        RestoreDC,
    };

    // One call as read. Arguments in the order of the trace line: Rectangle L T R B, MoveToEx X
    // Y, LineTo X Y, SetPixel X Y COLOR, TextOutA X Y (text), TextOutW X Y (wide), SelectFont
    // HEIGHT WEIGHT ITALIC
    // ESCAPEMENT (face in text), SelectPen STYLE WIDTH COLOR, SelectBrush STYLE COLOR (BS_SOLID
    // or BS_NULL), SetTextColor COLOR, SetBkColor COLOR, SetBkMode MODE, IntersectClipRect L T R B,
    // SaveDC, RestoreDC LEVEL.
    struct Call {
        Kind kind;
        int args[4];
        std::string text;
        std::u16string wide;  // TextOutW
        int object = -1;      // SelectFont, SelectPen, SelectBrush: index of the object made for it
    };

    Trace() = default;
    Trace(Trace&&) = default;
    Trace& operator=(Trace&&) = default;

    // Reads a whole trace. On the first malformed line, or one longer than kLongestTraceLine, it
    // returns false, fills error (when not null) and leaves out empty.
    static bool Parse(std::string_view text, Trace* out, TraceError* error);

    // Makes the calls on the surface, in order. A SelectFont selects a font object that this
    // trace owns (made with width 0, orientation equal to the escapement and the other
    // parameters 0), a SelectPen or SelectBrush a pen or brush object it owns, so the trace must
    // outlive the surface's use of its objects.
    void Replay(HDC hdc) const;

    const std::vector<Call>& calls() const { return m_calls; }

private:
    std::vector<Call> m_calls;
    std::vector<std::unique_ptr<CFont>> m_fonts;
    std::vector<std::unique_ptr<CPen>> m_pens;
    std::vector<std::unique_ptr<CBrush>> m_brushes;
};
