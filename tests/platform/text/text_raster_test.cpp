// The text rasteriser: the reference texts of the graphics interface replayed through a pixel
// target with it and through a recording of themselves, pixel for pixel; the sizes and cells of
// worked examples; code page 1252; the glyphs of characters the fonts lack; texts at any
// position.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/pixel_target.h"
#include "platform/gdi/recording_surface.h"
#include "platform/gdi/trace_replay.h"
#include "platform/text/code_page.h"
#include "platform/text/font_face.h"
#include "platform/text/sized_font.h"
#include "platform/text/text_pixels.h"
#include "tests/platform/gdi/gdi_reference.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The Liberation 2 file of a face and style, read once: the faces the references name.
FontFace& Face(const std::string& faceName, bool bold, bool italic) {
    static std::map<std::string, std::shared_ptr<FontFace>> faces;
    const char* family = faceName == "Times New Roman" ? "Serif"
                         : faceName == "Courier New"   ? "Mono"
                                                       : "Sans";
    const char* style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
    const std::string file =
        std::string(KORRIN_FONT_DIR) + "/Liberation" + family + "-" + style + ".ttf";
    std::shared_ptr<FontFace>& face = faces[file];
    if (face == nullptr) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        face = FontFace::FromBytes(bytes.str());
    }
    if (face == nullptr) {
        ADD_FAILURE() << "cannot read " << file;
        std::abort();
    }
    return *face;
}

const SizedFont& Sized(const LogicalFont& font) {
    return Face(font.faceName, font.weight > 550, font.italic != 0)
        .Sized(font.height, font.escapement);
}

// Pixels in a buffer through a pixel target, texts through the rasteriser in the surface's
// state: what the Qt surface does on an image.
class TextBufferSurface final : public Surface {
public:
    explicit TextBufferSurface(const PixelBuffer& buffer) : m_pixels(buffer) {
        DrawPixelsWith(m_pixels);
    }

protected:
    void OnTextOut(int x, int y, std::string_view text) override {
        OnTextOutW(x, y, WideFromCodePage1252(text));
    }
    void OnTextOutW(int x, int y, std::u16string_view text) override {
        if (text.empty()) return;
        DrawTextPixels(m_pixels.Pixels(), PixelTarget::Order::kArgb, Sized(CurrentFont()), x, y,
                       text, TextPaint{TextColor(), BkColor(), BkMode() == OPAQUE});
    }
    void OnSelectFont(const LogicalFont&) override {}

private:
    PixelTarget m_pixels;
};

// The differences as a grid, one character per pixel: '.' white in both, '#' the same colour,
// 'X' set by the reference only, 'o' by the rasteriser only, '?' both set but in other colours.
std::string DiffGrid(const GdiReference& ref, const std::vector<uint32_t>& pixels, int* differing) {
    std::vector<uint32_t> expected(pixels.size(), kWhite);
    for (const GdiReference::Pixel& p : ref.expected) {
        expected[static_cast<size_t>(p.y) * static_cast<size_t>(ref.width) +
                 static_cast<size_t>(p.x)] = p.argb;
    }
    std::string grid;
    *differing = 0;
    for (int y = 0; y < ref.height; ++y) {
        for (int x = 0; x < ref.width; ++x) {
            const size_t i =
                static_cast<size_t>(y) * static_cast<size_t>(ref.width) + static_cast<size_t>(x);
            const uint32_t e = expected[i], a = pixels[i] | 0xFF000000u;
            if (e == a) {
                grid += e == kWhite ? '.' : '#';
                continue;
            }
            ++*differing;
            grid += a == kWhite ? 'X' : e == kWhite ? 'o' : '?';
        }
        grid += '\n';
    }
    return grid;
}

// Each text reference drawn from its script, and again from the recording of that drawing: the
// same pixels as the graphics interface's, every one; a failure prints the grid of the case.
TEST(TextReference, EveryCaseMatchesPixelForPixelAndThroughItsRecording) {
    const std::vector<std::string> names = GdiReferenceNames("text");
    ASSERT_EQ(names.size(), 54u);
    for (const std::string& name : names) {
        const GdiReference ref = LoadGdiReference(name);
        SCOPED_TRACE(ref.name);
        Trace trace;
        TraceError error;
        ASSERT_TRUE(Trace::Parse(ref.script, &trace, &error)) << error.ToString();
        int differing = 0;
        const std::string grid = DiffGrid(
            ref, ReplayedOnWhite<TextBufferSurface>(trace, ref.width, ref.height), &differing);
        EXPECT_EQ(differing, 0) << grid;

        RecordingSurface recording;
        trace.Replay(recording.hdc());
        EXPECT_EQ(recording.lines(), GdiReferenceCalls(ref.script));
        Trace recorded;
        ASSERT_TRUE(Trace::Parse(recording.trace(), &recorded, &error)) << error.ToString();
        const std::string again = DiffGrid(
            ref, ReplayedOnWhite<TextBufferSurface>(recorded, ref.width, ref.height), &differing);
        EXPECT_EQ(differing, 0) << again;
    }
}

// Sizes and cells worked out from the faces' metrics: Liberation Serif has 2048 units per em, an
// ascent of 1825 and a descent of 443 (2268 in all), Liberation Sans 1854 and 434 (2288).
struct SizeCase {
    const char* name;
    const char* face;
    int height, weight;
    int ppem, ascent, descent;
    bool grey;
};

constexpr SizeCase kSizes[] = {
    // 2048 * 12 / 2268 = 10.84: 11 pixels per em, ascent 9.80 -> 10, descent 2.38 -> 2.
    {"Serif12", "Times New Roman", 12, 400, 11, 10, 2, false},
    // 18 gives 16.25 -> 16: ascent 14.26 -> 14, descent 3.46 -> 3, a cell of 17, not 18.
    {"Serif18", "Times New Roman", 18, 400, 16, 14, 3, false},
    {"SerifEm16", "Times New Roman", -16, 400, 16, 14, 3, false},
    // The font's gasp table: grey up to 10 pixels per em and from 18; the bold from 14.
    {"Serif11Grey", "Times New Roman", 11, 400, 10, 9, 2, true},
    {"Serif20Grey", "Times New Roman", 20, 400, 18, 16, 4, true},
    {"SerifBold16Grey", "Times New Roman", 16, 700, 14, 12, 3, true},
    {"SerifSemibold14", "Times New Roman", 14, 600, 13, 12, 3, false},
    // Sans: 2048 * 16 / 2288 = 14.32 -> 14, ascent 12.67 -> 13, descent 2.97 -> 3.
    {"Sans16", "Arial", 16, 400, 14, 13, 3, false},
    // Height 0 is a cell of 16; the em is at most 2048 pixels.
    {"DefaultHeight", "Arial", 0, 400, 14, 13, 3, false},
    {"Largest", "Arial", -2147483647 - 1, 400, 2048, 1854, 434, true},
};

TEST(SizedFont, EmAndCellFromTheFacesMetrics) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        LogicalFont font;
        font.faceName = c.face;
        font.height = c.height;
        font.weight = c.weight;
        const SizedFont& sized = Sized(font);
        EXPECT_EQ(sized.PixelsPerEm(), c.ppem);
        EXPECT_EQ(sized.Ascent(), c.ascent);
        EXPECT_EQ(sized.Descent(), c.descent);
        EXPECT_EQ(sized.Grey(), c.grey);
    }
}

// The cell is the sum of the design advances rounded one by one; each code unit is a glyph, and
// the halves of a surrogate pair and characters the face lacks are its missing glyph.
TEST(SizedFont, CellWidthAndGlyphsPerCodeUnit) {
    LogicalFont font;
    font.faceName = "Times New Roman";
    font.height = 12;  // 11 pixels per em
    const SizedFont& sized = Sized(font);
    // Digits are 1024 units, 5.5 -> 6 pixels; the full stop 512 units, 2.75 -> 3.
    EXPECT_EQ(sized.CellWidth(u"0.00"), 21);
    std::vector<const Glyph*> glyphs;
    sized.Glyphs(u"a\U0001D11E\u6F22a", glyphs);
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[0], glyphs[4]);  // made once
    for (const Glyph* missing : {glyphs[2], glyphs[3]}) {
        EXPECT_EQ(missing->levels, glyphs[1]->levels);
        EXPECT_EQ(missing->advance, glyphs[1]->advance);
    }
    EXPECT_GT(glyphs[1]->advance, 0);
    EXPECT_NE(glyphs[1]->advance, glyphs[0]->advance);
}

TEST(CodePage1252, HighHalfAndUnassignedBytes) {
    const struct {
        unsigned char byte;
        char16_t wide;
    } cases[] = {{0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8D, u'\u008D'},
                 {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x93, u'\u201C'}, {0x9D, u'\u009D'},
                 {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(WideFromCodePage1252(c.byte), c.wide);
    }
    EXPECT_EQ(WideFromCodePage1252(std::string_view("a\0\x80", 3)),
              std::u16string(u"a\0\u20AC", 3));
}

// A text partly outside the buffer sets exactly the pixels of the whole text that lie inside;
// one wholly outside, however far, sets none. Unturned, upward and at 45 degrees.
TEST(TextPixels, ClippedToTheBufferAtAnyPosition) {
    constexpr int kSize = 40, kBig = 200;
    for (const int escapement : {0, 900, 450}) {
        SCOPED_TRACE(escapement);
        LogicalFont font;
        font.faceName = "Times New Roman";
        font.height = 20;  // grey
        font.escapement = escapement;
        const SizedFont& sized = Sized(font);
        const TextPaint paint{0x000080, 0x00FFFF, true};
        // The whole text on a big buffer, at (100, 100).
        std::vector<uint32_t> whole(kBig * kBig, kWhite);
        DrawTextPixels(PixelBuffer{whole.data(), kBig, kBig, kBig}, PixelTarget::Order::kArgb,
                       sized, 100, 100, u"Wg1", paint);
        for (const POINT at : {POINT{-10, -5}, POINT{30, 25}, POINT{-25, 30}, POINT{15, -12}}) {
            SCOPED_TRACE(at.x * 1000 + at.y);
            std::vector<uint32_t> part(kSize * kSize, kWhite);
            DrawTextPixels(PixelBuffer{part.data(), kSize, kSize, kSize}, PixelTarget::Order::kArgb,
                           sized, at.x, at.y, u"Wg1", paint);
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    ASSERT_EQ(
                        part[static_cast<size_t>(y * kSize + x)],
                        whole[static_cast<size_t>((y - at.y + 100) * kBig + (x - at.x + 100))])
                        << x << "," << y;
                }
            }
        }
        constexpr int kMin = std::numeric_limits<int>::min(),
                      kMax = std::numeric_limits<int>::max();
        for (const POINT at : {POINT{kMin, 10}, POINT{kMax, 10}, POINT{10, kMin}, POINT{10, kMax},
                               POINT{kMin, kMin}, POINT{kMax, kMax}}) {
            std::vector<uint32_t> part(kSize * kSize, kWhite);
            DrawTextPixels(PixelBuffer{part.data(), kSize, kSize, kSize}, PixelTarget::Order::kArgb,
                           sized, at.x, at.y, u"Wg1", paint);
            EXPECT_EQ(part, std::vector<uint32_t>(kSize * kSize, kWhite));
        }
    }
}

}  // namespace
