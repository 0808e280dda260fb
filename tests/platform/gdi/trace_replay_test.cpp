// Reading traces back: every call kind and escape, malformed lines with their numbers, and the
// recording round trip.

#include "platform/gdi/trace_replay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/recording_surface.h"

namespace {

// Replaying a trace onto a recording surface writes the same trace again: every kind, every
// escape, extreme integers, and the empty text of a TextOutA with count 0.
TEST(Trace, ReplayRecordsTheSameTrace) {
    // The result is compared byte for byte, so each line must be spelled just as the recorder
    // writes it: one blank between arguments, upper-case hex digits, no escape where a plain
    // character will do. A doubled backslash is an escape in the trace itself, while \xCE\x94 puts
    // the two UTF-8 bytes of the delta into it. The byte 0 inside the face "T\x00imes" must
    // survive as well, with the letters after it.
    const std::string text =
        "Rectangle 28 25 12 9\n"
        "MoveToEx 6 -3\n"
        "LineTo 2147483647 -2147483648\n"
        "SetPixel 24 12 0x123456\n"
        "TextOutA 10 30 \"a\\\"b\\\\c\\x0A\\xE9\"\n"
        "TextOutA 1 2 \"\"\n"
        "SelectFont -18 400 1 900 \"Times New Roman\"\n"
        "TextOutA 0 0 \"x\"\n"
        "SelectFont 16 0 0 0 \"\"\n"
        "SelectFont 9 0 0 0 \"T\\x00imes\"\n"
        "TextOutW 4 5 \"\xCE\x94t = 5 \xC2\xB5s \xF0\x9D\x84\x9E\\\" \\x09 \\uD800 \\uDC01\"\n"
        "TextOutW 1 2 \"\"\n";
    Trace trace;
    TraceError error;
    ASSERT_TRUE(Trace::Parse(text, &trace, &error)) << error.ToString();
    RecordingSurface surface;
    trace.Replay(surface.hdc());
    EXPECT_EQ(surface.trace(), text);
    // Equal traces would not show a mistake that reading and writing make alike, so two decoded
    // texts are checked directly. Calls count from 0 in the order of the lines: 4 is the first
    // TextOutA, 10 the first TextOutW.
    EXPECT_EQ(trace.calls()[4].text, "a\"b\\c\n\xE9");
    // A Greek delta and a micro sign, U+1D11E as a surrogate pair, a quote, a tab and two lone
    // surrogates.
    EXPECT_EQ(trace.calls()[10].wide, u"\u0394t = 5 \u00B5s \U0001D11E\" \t \xD800 \xDC01");
}

// A recording of real calls parses back into the same calls.
TEST(Trace, RecordingRoundTrip) {
    RecordingSurface first;
    HDC dc = first.hdc();
    CFont font;
    font.CreateFont(12, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
    // The font selected before is kept, to be put back after the last text. That selection is
    // recorded too, which is why the second surface ends with the default font.
    const CFont* old = SelectFont(dc, &font);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and
    // negating it would give a wider type.
    Rectangle(dc, -2147483647 - 1, 0, 5, 2147483647);
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, -7, 9);
    SetPixel(dc, 3, 4, 0x0000FF);
    // The blank and '~' are the ends of printable ASCII and 0x7F lies just past them. The array
    // starts with a zero byte and has no terminator, so only the count of 6 tells where the text
    // ends.
    const char bytes[] = {'\0', '\x7F', '\x80', '\xFF', ' ', '~'};
    TextOutA(dc, 5, 6, bytes, 6);
    // 0xDBFF 0xDFFF is a pair, the last code point U+10FFFF; the second 0xDFFF has no partner and
    // must come back as a lone surrogate.
    const char16_t wide[] = {u'\0', u'\x7F', u'\u00E9', u'\u20AC', 0xDBFF, 0xDFFF, 0xDFFF, u'"'};
    TextOutW(dc, 7, 8, wide, 8);
    SelectFont(dc, old);

    Trace trace;
    TraceError error;
    ASSERT_TRUE(Trace::Parse(first.trace(), &trace, &error)) << error.ToString();
    RecordingSurface second;
    trace.Replay(second.hdc());
    EXPECT_EQ(second.trace(), first.trace());
    EXPECT_EQ(second.CurrentFont(), Surface::DefaultFont().GetLogicalFont());
}

TEST(Trace, SkipsNotesBlankLinesAndCarriageReturns) {
    Trace trace;
    // Besides notes and blank lines, a line starting with '=' is skipped. The calls have a tab,
    // two blanks, a carriage return or an indent around their words, and the last line has no
    // newline. The error pointer may be null.
    ASSERT_TRUE(Trace::Parse("# size 3x3\r\n\n  \t\n= 0 0 000000\nLineTo\t1  2\r\n  MoveToEx 0 0",
                             &trace, nullptr));
    ASSERT_EQ(trace.calls().size(), 2u);
    EXPECT_EQ(trace.calls()[0].kind, Trace::Kind::LineTo);
    EXPECT_EQ(trace.calls()[0].args[1], 2);
    EXPECT_EQ(trace.calls()[1].kind, Trace::Kind::MoveToEx);
}

// The line counts from 1 and includes notes and blank lines. The message is a part that the
// reported one must contain, not the whole of it.
struct MalformedCase {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

// The text of WideTextNotUtf8 is split in two because "\xE9b" would be read as one longer hex
// escape. C0 AF is a two-byte spelling of '/', and ED A0 80 spells the surrogate D800; UTF-8
// forbids both. HugeInteger has more digits than 64 bits hold.
const MalformedCase kMalformed[] = {
    {"UnknownCall", "MoveToEx 0 0\nFillRect 1 2 3 4\n", 2, "unknown call 'FillRect'"},
    {"LowerCaseName", "lineto 1 2", 1, "unknown call 'lineto'"},
    {"MissingArgument", "# note\nRectangle 1 2 3\n", 2,
     "expected an integer, found the end of the line (Rectangle L T R B)"},
    {"ExtraArgument", "LineTo 1 2 3", 1, "unexpected '3' after the call (LineTo X Y)"},
    {"NotAnInteger", "LineTo 1 2x", 1, "expected an integer, found '2x' (LineTo X Y)"},
    {"PlusSign", "LineTo +1 2", 1, "expected an integer, found '+1'"},
    {"Beyond32Bits", "\n\nMoveToEx 2147483648 0", 3,
     "integer 2147483648 is outside the 32-bit range"},
    {"HugeInteger", "MoveToEx 0 -99999999999999999999999", 1, "is outside the 32-bit range"},
    {"ShortColour", "SetPixel 1 2 0xFFF", 1, "expected a colour 0xBBGGRR, found '0xFFF'"},
    {"DecimalColour", "SetPixel 1 2 255", 1, "expected a colour 0xBBGGRR"},
    {"UnquotedText", "TextOutA 1 2 abc", 1, "expected a text in double quotes, found 'abc'"},
    {"OpenQuote", "TextOutA 1 2 \"abc", 1, "text has no closing quote"},
    {"BackslashAtEnd", "TextOutA 1 2 \"abc\\", 1, "text has no closing quote"},
    {"UnknownEscape", "TextOutA 1 2 \"a\\nb\"", 1, "unknown escape \\n"},
    {"ShortHexEscape", "TextOutA 1 2 \"\\x4\"", 1, "unknown escape \\x"},
    {"TextRunsOn", "TextOutA 1 2 \"a\"b", 1, "expected a blank after the closing quote"},
    {"ItalicNotAByte", "SelectFont 12 400 256 0 \"F\"", 1, "italic flag 256 is not a byte"},
    {"FontWithoutFace", "SelectFont 12 400 0 0", 1,
     "(SelectFont HEIGHT WEIGHT ITALIC ESCAPEMENT \"FACE\")"},
    {"PenStyleAsNumber", "SelectPen 1 1 0x000000", 1, "expected a pen style (PS_SOLID"},
    {"PenWithoutColour", "SelectPen PS_DOT 1", 1, "(SelectPen STYLE WIDTH 0xBBGGRR)"},
    {"BrushNullRunsOn", "SelectBrush NULLS", 1, "expected a colour 0xBBGGRR, found 'NULLS'"},
    {"LowerCaseMode", "SetBkMode transparent", 1, "expected OPAQUE or TRANSPARENT"},
    {"TextColourWithoutColour", "SetTextColor", 1, "(SetTextColor 0xBBGGRR)"},
    {"WideTextNotUtf8",
     "TextOutW 1 2 \"a\xE9"
     "b\"",
     1, "the text is not valid UTF-8"},
    {"WideTextOverlong", "TextOutW 1 2 \"\xC0\xAF\"", 1, "the text is not valid UTF-8"},
    {"WideTextEncodedSurrogate", "TextOutW 1 2 \"\xED\xA0\x80\"", 1, "not valid UTF-8"},
    {"WideTextShortEscape", "TextOutW 1 2 \"\\u12\"", 1, "unknown escape \\u"},
    // A trace's bytes reach the message escaped, terminal control sequences among them.
    {"EscapeSequencesInTheName", "\x1B[2J\x1B[31mLineTo 1 2", 1,
     "unknown call '\\x1B[2J\\x1B[31mLineTo'"},
    {"ControlBytesInAWord", "LineTo 1 \x07\x1B]0;title\x07", 1,
     "found '\\x07\\x1B]0;title\\x07' (LineTo X Y)"},
    {"QuoteAndBackslashInAWord", "SetBkMode \"\\", 1, "found '\\\"\\\\'"},
    {"ControlByteAfterABackslash", "TextOutA 1 2 \"\\\x1B\"", 1,
     "unknown escape: a backslash before the byte \\x1B in text"},
    {"LatinByteAfterABackslash", "TextOutW 1 2 \"\\\xE9\"", 1, "before the byte \\xE9"},
    {"SpaceAfterABackslash", "TextOutA 1 2 \"\\ \"", 1, "before the byte \\x20 in text"},
};

// Whether every byte is printable ASCII: a message shown on a terminal controls nothing.
bool Printable(const std::string& text) {
    // Bytes from 0x80 up fail whether char is signed or not: 0xE9 is -23, below the blank, or 233,
    // above '~'.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

TEST(Trace, MalformedLinesAreReportedWithTheirNumber) {
    for (const MalformedCase& c : kMalformed) {
        SCOPED_TRACE(c.name);
        Trace trace;
        // The trace gets a call first; otherwise the check for an empty trace below would pass
        // even if a failed parse left it untouched.
        ASSERT_TRUE(Trace::Parse("LineTo 1 1\n", &trace, nullptr));
        TraceError error;
        EXPECT_FALSE(Trace::Parse(c.text, &trace, &error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        EXPECT_TRUE(Printable(error.message)) << error.message;
        EXPECT_TRUE(trace.calls().empty()) << "a failed parse leaves the trace empty";
    }
    TraceError error{7, "unknown call 'X'"};
    EXPECT_EQ(error.ToString(), "line 7: unknown call 'X'");
}

// A line of kLongestTraceLine bytes is read; one byte more, a carriage return too, is refused
// with the line's number.
TEST(Trace, LinesLongerThanTheLimitAreRefused) {
    // With the '#' the line has exactly kLongestTraceLine bytes, its newline not counted. Being a
    // note, it can fail only by its length.
    const std::string longest = "#" + std::string(kLongestTraceLine - 1, 'n');
    Trace trace;
    TraceError error;
    EXPECT_TRUE(Trace::Parse("LineTo 1 1\n" + longest + "\nLineTo 2 2", &trace, &error))
        << error.ToString();
    EXPECT_EQ(trace.calls().size(), 2u);
    // Elsewhere a carriage return at the end of a line is ignored, but here it counts towards the
    // length.
    for (const std::string& tooLong : {longest + "n", longest + "\r"}) {
        EXPECT_FALSE(Trace::Parse("LineTo 1 1\n\n" + tooLong + "\n", &trace, &error));
        EXPECT_EQ(error.line, 3);
        // The number is spelled out, so a change of kLongestTraceLine has to be made here too.
        EXPECT_EQ(error.message, "the line is longer than 1048576 bytes");
        EXPECT_TRUE(trace.calls().empty());
    }
}

}  // namespace
