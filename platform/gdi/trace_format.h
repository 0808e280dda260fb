#pragma once
// The trace format: one surface call per line, integers in decimal, colours as 0x and six hex
// digits BBGGRR, texts in double quotes.
//   Rectangle L T R B | MoveToEx X Y | LineTo X Y | SetPixel X Y 0xBBGGRR
//   TextOutA X Y "TEXT" | SelectFont HEIGHT WEIGHT ITALIC ESCAPEMENT "FACE"
// Inside quotes a double quote is \", a backslash \\, and every byte outside the printable
// ASCII range 0x20..0x7E is \xHH with two upper-case hex digits.
// trace_replay.h reads traces back and replays them.

#include <string>
#include <string_view>

#include "platform/gdi/types.h"

// The text in double quotes with the escapes above.
std::string QuoteTraceText(std::string_view text);

// The colour as 0x and six upper-case hex digits BBGGRR.
std::string FormatTraceColor(COLORREF color);
