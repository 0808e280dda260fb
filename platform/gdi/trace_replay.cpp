/*
 * Reads a trace as text into a list of calls and plays that list onto a device context. Parsing
 * goes line by line: a table gives the argument kinds of each call name, and a cursor over the
 * line reads them in that order into the call's argument slots and texts. Fonts, pens and brushes
 * are created while parsing and kept by the trace; a call holds the index of its object, which
 * replay looks up. The first fault ends parsing with a line number and a message, and the caller
 * gets an empty trace rather than a partly read one.
 */
#include "platform/gdi/trace_replay.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/gdi/trace_format.h"

namespace {

// One row of the call table. The letters in fields drive ParseCall, so a new letter needs a branch
// there; a letter without one leaves ok false and the line is refused.
struct Syntax {
    const char* name;
    Trace::Kind kind;
    // Field kinds in order: 'i' integer, 'c' colour, 't' quoted text, 'w' quoted wide-character
    // text (UTF-8), 'p' pen style name,
    // 'b' a brush: a colour (BS_SOLID) or NULL (BS_NULL), two arguments; 'm' background mode.
    const char* fields;
    const char* usage;
};

// The order of a row's letters fixes which slot of args a value lands in, and Parse and Replay use
// those slots by number. SelectFont with "iiiit" puts height, weight, italic and escapement in
// args[0] to args[3] and the face in text.
constexpr Syntax kSyntax[] = {
    {"Rectangle", Trace::Kind::Rectangle, "iiii", "Rectangle L T R B"},
    {"MoveToEx", Trace::Kind::MoveToEx, "ii", "MoveToEx X Y"},
    {"LineTo", Trace::Kind::LineTo, "ii", "LineTo X Y"},
    {"SetPixel", Trace::Kind::SetPixel, "iic", "SetPixel X Y 0xBBGGRR"},
    {"TextOutA", Trace::Kind::TextOutA, "iit", "TextOutA X Y \"TEXT\""},
    {"TextOutW", Trace::Kind::TextOutW, "iiw", "TextOutW X Y \"TEXT\""},
    {"SelectFont", Trace::Kind::SelectFont, "iiiit",
     "SelectFont HEIGHT WEIGHT ITALIC ESCAPEMENT \"FACE\""},
    {"SelectPen", Trace::Kind::SelectPen, "pic", "SelectPen STYLE WIDTH 0xBBGGRR"},
    {"SelectBrush", Trace::Kind::SelectBrush, "b", "SelectBrush 0xBBGGRR or SelectBrush NULL"},
    {"SetTextColor", Trace::Kind::SetTextColor, "c", "SetTextColor 0xBBGGRR"},
    {"SetBkColor", Trace::Kind::SetBkColor, "c", "SetBkColor 0xBBGGRR"},
    {"SetBkMode", Trace::Kind::SetBkMode, "m", "SetBkMode OPAQUE or SetBkMode TRANSPARENT"},
    {"IntersectClipRect", Trace::Kind::IntersectClipRect, "iiii", "IntersectClipRect L T R B"},
    {"SaveDC", Trace::Kind::SaveDC, "", "SaveDC"},
    {"RestoreDC", Trace::Kind::RestoreDC, "i", "RestoreDC LEVEL"},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the fields of one line; on a fault sets message and returns false.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_line(line) {}

    bool AtEnd() {
        SkipBlanks();
        return m_pos == m_line.size();
    }

    // Gives a view into the line up to the next blank, and an empty view at the end of the line,
    // which the readers below turn into a fault.
    std::string_view Word() {
        SkipBlanks();
        const size_t start = m_pos;
        while (m_pos < m_line.size() && !IsBlank(m_line[m_pos])) ++m_pos;
        return m_line.substr(start, m_pos - start);
    }

    bool Integer(int* value, std::string* message) {
        const std::string_view word = Word();
        int64_t v = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        // The whole word must be used up, so 12x is refused, as is +5, since from_chars takes no
        // plus sign. A number too large even for 64 bits still has its digits consumed, so it gets
        // the range message below, as 3000000000 does.
        if (word.empty() || ec == std::errc::invalid_argument || end != word.data() + word.size()) {
            *message = "expected an integer, found " + Shown(word);
            return false;
        }
        if (ec == std::errc::result_out_of_range || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max()) {
            *message = "integer " + std::string(word) + " is outside the 32-bit range";
            return false;
        }
        *value = static_cast<int>(v);
        return true;
    }

    bool Color(int* value, std::string* message) {
        const std::string_view word = Word();
        // Exactly eight characters, so the six digits fill at most 24 bits and the cast to int
        // cannot go negative: 0x0000FF gives 255.
        bool ok = word.size() == 8 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
        unsigned color = 0;
        for (size_t i = 2; ok && i < word.size(); ++i) {
            const int digit = HexValue(word[i]);
            ok = digit >= 0;
            color = color * 16 + static_cast<unsigned>(digit);
        }
        if (!ok) {
            *message = "expected a colour 0xBBGGRR, found " + Shown(word);
            return false;
        }
        *value = static_cast<int>(color);
        return true;
    }

    bool PenStyle(int* value, std::string* message) {
        const std::string_view word = Word();
        *value = PenStyleOfName(word);
        if (*value < 0) {
            *message =
                "expected a pen style (PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, "
                "PS_DASHDOTDOT, PS_NULL or PS_INSIDEFRAME), found " +
                Shown(word);
            return false;
        }
        return true;
    }

    bool Brush(int* style, int* color, std::string* message) {
        SkipBlanks();
        // NULL counts only as a whole word: NULLX falls through to Color, which refuses it and
        // shows the word found.
        if (m_line.substr(m_pos, 4) == "NULL" &&
            (m_pos + 4 == m_line.size() || IsBlank(m_line[m_pos + 4]))) {
            m_pos += 4;
            *style = static_cast<int>(BS_NULL);
            *color = 0;
            return true;
        }
        *style = static_cast<int>(BS_SOLID);
        return Color(color, message);
    }

    bool BkMode(int* value, std::string* message) {
        const std::string_view word = Word();
        *value = BkModeOfName(word);
        if (*value == 0) {
            *message = "expected OPAQUE or TRANSPARENT, found " + Shown(word);
            return false;
        }
        return true;
    }

    bool Text(std::string* text, std::string* message) {
        SkipBlanks();
        if (m_pos >= m_line.size() || m_line[m_pos] != '"') {
            *message = "expected a text in double quotes, found " + Shown(Word());
            return false;
        }
        ++m_pos;
        while (m_pos < m_line.size()) {
            const char c = m_line[m_pos++];
            if (c == '"') {
                // A closing quote must end the word, so "ab"c is a fault; a quote inside the text
                // has to be escaped.
                if (m_pos < m_line.size() && !IsBlank(m_line[m_pos])) {
                    *message = "expected a blank after the closing quote";
                    return false;
                }
                return true;
            }
            if (c != '\\') {
                *text += c;
                continue;
            }
            // A backslash as the last byte of the line leaves the loop and is reported as a
            // missing closing quote.
            if (m_pos >= m_line.size()) break;
            const char e = m_line[m_pos++];
            // For \x both digits are checked for presence and value before use: \x1B adds the
            // single byte 27, and \x00 adds a zero byte that the string keeps.
            if (e == '"' || e == '\\') {
                *text += e;
            } else if (e == 'x' && m_pos + 2 <= m_line.size() && HexValue(m_line[m_pos]) >= 0 &&
                       HexValue(m_line[m_pos + 1]) >= 0) {
                *text +=
                    static_cast<char>(HexValue(m_line[m_pos]) * 16 + HexValue(m_line[m_pos + 1]));
                m_pos += 2;
            } else {
                *message = UnknownEscape(e, "\\\", \\\\ or \\xHH");
                return false;
            }
        }
        *message = "text has no closing quote";
        return false;
    }

    // A wide-character text: in double quotes, its bytes UTF-8, with the escapes of Text and
    // \uHHHH for one code unit (trace_format.h).
    bool TextW(std::u16string* text, std::string* message) {
        SkipBlanks();
        if (m_pos >= m_line.size() || m_line[m_pos] != '"') {
            *message = "expected a text in double quotes, found " + Shown(Word());
            return false;
        }
        ++m_pos;
        while (m_pos < m_line.size()) {
            const auto c = static_cast<unsigned char>(m_line[m_pos++]);
            if (c == '"') {
                if (m_pos < m_line.size() && !IsBlank(m_line[m_pos])) {
                    *message = "expected a blank after the closing quote";
                    return false;
                }
                return true;
            }
            if (c == '\\') {
                if (m_pos >= m_line.size()) break;
                const char e = m_line[m_pos++];
                const int digits = e == 'x' ? 2 : (e == 'u' ? 4 : 0);
                if (e == '"' || e == '\\') {
                    *text += static_cast<char16_t>(e);
                } else if (digits > 0 && m_pos + static_cast<size_t>(digits) <= m_line.size() &&
                           HexDigits(m_line.substr(m_pos, static_cast<size_t>(digits)))) {
                    unsigned v = 0;
                    for (int k = 0; k < digits; ++k) {
                        v = v * 16 + static_cast<unsigned>(HexValue(m_line[m_pos++]));
                    }
                    *text += static_cast<char16_t>(v);
                } else {
                    *message = UnknownEscape(e, "\\\", \\\\, \\xHH or \\uHHHH");
                    return false;
                }
                continue;
            }
            if (c < 0x80) {
                *text += static_cast<char16_t>(c);
                continue;
            }
            // A UTF-8 sequence: its lead byte gives its length; no overlong forms, surrogates
            // or values beyond U+10FFFF.
            const int length = c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : (c >= 0xC0 ? 2 : 0));
            // Keeps the payload bits of the lead byte; each further byte adds six. The bytes CE 94
            // give 0x0E, then 0x0E * 64 + 0x14 = 0x394, the Greek capital delta.
            char32_t point = length == 4 ? c & 0x07u : (length == 3 ? c & 0x0Fu : c & 0x1Fu);
            // m_pos is already past the lead byte, so length - 1 more bytes have to be left. A
            // continuation byte in lead position has length 0 and fails here, which also skips the
            // loop.
            bool valid = length > 0 && m_pos + static_cast<size_t>(length) - 1 <= m_line.size();
            for (int k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(m_line[m_pos++]);
                valid = (next & 0xC0u) == 0x80u;
                point = (point << 6) | (next & 0x3Fu);
            }
            // The smallest value that needs each length, indexed by length: C0 80 decodes to 0,
            // below 0x80, and is refused as overlong.
            constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (!valid || point < kLeast[length] || point > 0x10FFFF ||
                (point >= 0xD800 && point <= 0xDFFF)) {
                *message = "the text is not valid UTF-8";
                return false;
            }
            // Beyond 0xFFFF the value is split into a surrogate pair, ten bits to each half:
            // 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
            if (point < 0x10000) {
                *text += static_cast<char16_t>(point);
            } else {
                *text += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
                *text += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
            }
        }
        *message = "text has no closing quote";
        return false;
    }

    static bool HexDigits(std::string_view digits) {
        for (const char d : digits) {
            if (HexValue(d) < 0) return false;
        }
        return true;
    }

    static std::string Shown(std::string_view word) {
        return word.empty() ? "the end of the line" : ShownText(word);
    }

    // The byte after a backslash that starts no escape: shown itself when it is a visible
    // character, else as \xHH (a space too, which would not show).
    static std::string UnknownEscape(char e, const char* known) {
        const bool plain = e > ' ' && e <= '~';
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(e)));
        return (plain ? "unknown escape \\" + std::string(1, e)
                      : "unknown escape: a backslash before the byte " + std::string(hex)) +
               " in text (use " + known + ")";
    }

private:
    void SkipBlanks() {
        while (m_pos < m_line.size() && IsBlank(m_line[m_pos])) ++m_pos;
    }

    std::string_view m_line;
    // The next unread byte. It never exceeds m_line.size(), which the substr calls in Word and
    // Brush rely on, as substr throws for a start beyond the end.
    size_t m_pos = 0;
};

// Parses one call line; false with a message on a fault.
bool ParseCall(std::string_view line, Trace::Call* call, std::string* message) {
    LineReader reader(line);
    const std::string_view name = reader.Word();
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax) {
        if (name == s.name) syntax = &s;
    }
    if (syntax == nullptr) {
        *message = "unknown call " + LineReader::Shown(name);
        return false;
    }
    call->kind = syntax->kind;
    // The next free slot in args. Text fields take none and a brush takes two, so this is not the
    // position of the field in the row.
    int arg = 0;
    for (const char* field = syntax->fields; *field != '\0'; ++field) {
        bool ok = false;
        if (*field == 'i') ok = reader.Integer(&call->args[arg++], message);
        if (*field == 'c') ok = reader.Color(&call->args[arg++], message);
        if (*field == 't') ok = reader.Text(&call->text, message);
        if (*field == 'w') ok = reader.TextW(&call->wide, message);
        if (*field == 'p') ok = reader.PenStyle(&call->args[arg++], message);
        if (*field == 'm') ok = reader.BkMode(&call->args[arg++], message);
        if (*field == 'b') {
            ok = reader.Brush(&call->args[arg], &call->args[arg + 1], message);
            arg += 2;
        }
        if (!ok) {
            *message += std::string(" (") + syntax->usage + ")";
            return false;
        }
    }
    // Surplus words are a fault rather than ignored: SaveDC 1 gives "unexpected '1' after the
    // call".
    if (!reader.AtEnd()) {
        *message = "unexpected " + LineReader::Shown(reader.Word()) + " after the call (" +
                   syntax->usage + ")";
        return false;
    }
    return true;
}

}  // namespace

std::string TraceError::ToString() const { return "line " + std::to_string(line) + ": " + message; }

// Builds the trace in a local and moves it out only at the end. On a fault it fills error and
// resets out to an empty trace; both pointers may be null, so a text can just be checked. On
// success error is left untouched.
bool Trace::Parse(std::string_view text, Trace* out, TraceError* error) {
    Trace trace;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a newline end is npos, and the rest of the text is the last line. A newline at
        // the very end starts no further line, as text is then empty.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Measured before the carriage return is taken off and before comments are recognised, so
        // a carriage return counts and an overlong comment line is refused too.
        if (line.size() > kLongestTraceLine) {
            if (error != nullptr) {
                *error = TraceError{lineNumber, "the line is longer than " +
                                                    std::to_string(kLongestTraceLine) + " bytes"};
            }
            if (out != nullptr) *out = Trace();
            return false;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        // The first character that is no blank decides, so an indented # or = line is skipped too.
        if (first == line.size() || line[first] == '#' || line[first] == '=') continue;

        // A new call for each line: Text and TextW append, so they rely on finding the strings
        // empty.
        Call call{};
        std::string message;
        if (!ParseCall(line, &call, &message)) {
            if (error != nullptr) *error = TraceError{lineNumber, message};
            if (out != nullptr) *out = Trace();
            return false;
        }
        if (call.kind == Kind::SelectFont) {
            const int italic = call.args[2];
            // Checked before the cast to BYTE, which would turn 256 into 0 and lose the flag.
            if (italic < 0 || italic > 255) {
                if (error != nullptr) {
                    *error = TraceError{lineNumber, "italic flag " + std::to_string(italic) +
                                                        " is not a byte (0 to 255)"};
                }
                if (out != nullptr) *out = Trace();
                return false;
            }
            auto font = std::make_unique<CFont>();
            // The face is kept whole, even with a zero byte in it, so it prints back as read.
            LogicalFont description;
            description.height = call.args[0];
            description.escapement = call.args[3];
            // The trace has one field for both values, so orientation follows escapement.
            description.orientation = call.args[3];
            description.weight = call.args[1];
            description.italic = static_cast<BYTE>(italic);
            description.faceName = call.text;
            font->CreateFontIndirect(description);
            // Taken before the push_back, so the size is the index the new font will have; pens
            // and brushes are numbered the same way in lists of their own.
            call.object = static_cast<int>(trace.m_fonts.size());
            trace.m_fonts.push_back(std::move(font));
        }
        if (call.kind == Kind::SelectPen) {
            auto pen = std::make_unique<CPen>();
            pen->CreatePen(call.args[0], call.args[1], static_cast<COLORREF>(call.args[2]));
            call.object = static_cast<int>(trace.m_pens.size());
            trace.m_pens.push_back(std::move(pen));
        }
        if (call.kind == Kind::SelectBrush) {
            auto brush = std::make_unique<CBrush>();
            brush->CreateBrushIndirect(
                LogicalBrush{static_cast<UINT>(call.args[0]), static_cast<COLORREF>(call.args[1])});
            call.object = static_cast<int>(trace.m_brushes.size());
            trace.m_brushes.push_back(std::move(brush));
        }
        trace.m_calls.push_back(std::move(call));
    }
    if (out != nullptr) *out = std::move(trace);
    return true;
}

// Issues the calls in the order of the trace and ignores their results, so a failure that is only
// returned does not stop the calls after it. The trace itself is not changed and can be replayed
// again.
void Trace::Replay(HDC hdc) const {
    for (const Call& c : m_calls) {
        switch (c.kind) {
            case Kind::Rectangle: Rectangle(hdc, c.args[0], c.args[1], c.args[2], c.args[3]); break;
            case Kind::MoveToEx: MoveToEx(hdc, c.args[0], c.args[1], nullptr); break;
            case Kind::LineTo: LineTo(hdc, c.args[0], c.args[1]); break;
            case Kind::SetPixel:
                SetPixel(hdc, c.args[0], c.args[1], static_cast<COLORREF>(c.args[2]));
                break;
            case Kind::TextOutA:
                // The length is passed explicitly, so a zero byte inside the text does not shorten
                // what is handed over.
                TextOutA(hdc, c.args[0], c.args[1], c.text.data(), static_cast<int>(c.text.size()));
                break;
            case Kind::TextOutW:
                TextOutW(hdc, c.args[0], c.args[1], c.wide.data(), static_cast<int>(c.wide.size()));
                break;
            case Kind::SelectFont:
                // The index Parse stored for this call, so it lies within m_fonts; the trace goes
                // on owning the font behind the pointer.
                SelectFont(hdc, m_fonts[static_cast<size_t>(c.object)].get());
                break;
            case Kind::SelectPen:
                SelectPen(hdc, m_pens[static_cast<size_t>(c.object)].get());
                break;
            case Kind::SelectBrush:
                SelectBrush(hdc, m_brushes[static_cast<size_t>(c.object)].get());
                break;
            case Kind::SetTextColor: SetTextColor(hdc, static_cast<COLORREF>(c.args[0])); break;
            case Kind::SetBkColor: SetBkColor(hdc, static_cast<COLORREF>(c.args[0])); break;
            case Kind::SetBkMode: SetBkMode(hdc, c.args[0]); break;
            case Kind::IntersectClipRect:
                IntersectClipRect(hdc, c.args[0], c.args[1], c.args[2], c.args[3]);
                break;
            case Kind::SaveDC: SaveDC(hdc); break;
            case Kind::RestoreDC: RestoreDC(hdc, c.args[0]); break;
        }
    }
}
