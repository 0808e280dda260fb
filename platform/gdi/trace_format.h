#pragma once
// The trace format: one surface call per line, integers in decimal, colours as 0x and six hex
// digits BBGGRR, texts in double quotes.
//   Rectangle L T R B | MoveToEx X Y | LineTo X Y | SetPixel X Y 0xBBGGRR
//   TextOutA X Y "TEXT" | TextOutW X Y "TEXT" | SelectFont HEIGHT WEIGHT ITALIC ESCAPEMENT "FACE"
//   SelectPen STYLE WIDTH 0xBBGGRR | SelectBrush 0xBBGGRR | SelectBrush NULL
//   SetTextColor 0xBBGGRR | SetBkColor 0xBBGGRR | SetBkMode OPAQUE | SetBkMode TRANSPARENT
//   IntersectClipRect L T R B | SaveDC | RestoreDC LEVEL
// with STYLE one of PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL and
// PS_INSIDEFRAME.
// Inside quotes a double quote is \", a backslash \\, and every byte outside the printable
// ASCII range 0x20..0x7E is \xHH with two upper-case hex digits. A wide-character text
// (TextOutW) is written in UTF-8, with the same escapes for \" and \\ and \xHH for the control
// characters U+0000..U+001F and U+007F, and \uHHHH (four upper-case hex digits) for a code
// unit that is half of no surrogate pair: a Greek delta or a micro sign stays as it is.
// trace_replay.h reads traces back and replays them.

#include <string>
#include <string_view>

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/types.h"

// The text in double quotes with the escapes above.
KORRIN_GDI_EXPORT std::string QuoteTraceText(std::string_view text);
KORRIN_GDI_EXPORT std::string QuoteTraceTextW(std::u16string_view text);

// The escapes of QuoteTraceText without the quotes around them: for a text shown inside other
// words (a path in a message), on one line and with no control bytes.
KORRIN_GDI_EXPORT std::string EscapeTraceText(std::string_view text);

// Outside text (a word of a trace line, a file name, an argument) as messages show it: in single
// quotes, with the escapes of QuoteTraceText inside, so a message stays on one line and none of
// the text's bytes reaches a terminal as a control sequence (ESC shows as \x1B).
KORRIN_GDI_EXPORT std::string ShownText(std::string_view text);

// The colour as 0x and six upper-case hex digits BBGGRR.
KORRIN_GDI_EXPORT std::string FormatTraceColor(COLORREF color);

// The name of a pen style ("PS_DASH"), or nullptr for a value that is none; the style of a name,
// or -1.
KORRIN_GDI_EXPORT const char* PenStyleName(int style);
KORRIN_GDI_EXPORT int PenStyleOfName(std::string_view name);

// The name of a background mode ("OPAQUE", "TRANSPARENT"), or nullptr; the mode of a name, or 0.
KORRIN_GDI_EXPORT const char* BkModeName(int mode);
KORRIN_GDI_EXPORT int BkModeOfName(std::string_view name);
