// Pens and brushes: the reference drawings of the graphics interface for every pen style, width
// and brush, replayed through the pixel target and through a recording of themselves; the round
// dot and the wide line checked against their definitions at any distance; and the surface's
// state calls.

#include "platform/gdi/raster_pen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/buffer_surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/recording_surface.h"
#include "platform/gdi/trace_replay.h"
#include "tests/platform/gdi/gdi_reference.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Every pixel that is not white, row by row, as "x y RRGGBB" lines.
std::string NonWhite(const std::vector<uint32_t>& pixels, int width) {
    std::string out;
    char line[64];
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == kWhite) continue;
        std::snprintf(line, sizeof line, "%zu %zu %06X\n", i % static_cast<size_t>(width),
                      i / static_cast<size_t>(width), pixels[i] & 0xFFFFFFu);
        out += line;
    }
    return out;
}

std::string Expected(const GdiReference& ref) {
    std::string out;
    char line[64];
    for (const GdiReference::Pixel& p : ref.expected) {
        std::snprintf(line, sizeof line, "%d %d %06X\n", p.x, p.y, p.argb & 0xFFFFFFu);
        out += line;
    }
    return out;
}

// Each reference drawn from its script, and again from the recording of that drawing: the
// recording holds the script's calls line for line, and its replay sets the same pixels.
TEST(PenReference, EveryCaseMatchesPixelForPixelAndThroughItsRecording) {
    const std::vector<std::string> names = GdiReferenceNames("pens");
    ASSERT_GE(names.size(), 50u);
    for (const std::string& name : names) {
        const GdiReference ref = LoadGdiReference(name);
        SCOPED_TRACE(ref.name);
        ASSERT_GT(ref.width, 0) << "missing size line";
        Trace trace;
        TraceError error;
        ASSERT_TRUE(Trace::Parse(ref.script, &trace, &error)) << error.ToString();
        EXPECT_EQ(NonWhite(ReplayedOnWhite<BufferSurface>(trace, ref.width, ref.height), ref.width),
                  Expected(ref));

        RecordingSurface recording;
        trace.Replay(recording.hdc());
        EXPECT_EQ(recording.lines(), GdiReferenceCalls(ref.script));
        Trace recorded;
        ASSERT_TRUE(Trace::Parse(recording.trace(), &recorded, &error)) << error.ToString();
        EXPECT_EQ(
            NonWhite(ReplayedOnWhite<BufferSurface>(recorded, ref.width, ref.height), ref.width),
            Expected(ref));
    }
}

// The round dot's rows, worked out by hand from 2 (a^2 + b^2) <= 2 w^2 - w: the widths of its
// rows from the top, and the column of the first pixel of its widest row relative to the
// centre.
TEST(RoundDot, RowsOfEachWidth) {
    const struct {
        int width;
        std::vector<int> rows;
        int left;
    } cases[] = {
        {2, {2, 2}, -1},          {3, {1, 3, 1}, -1},          {4, {2, 4, 4, 2}, -2},
        {5, {3, 5, 5, 5, 3}, -2}, {6, {2, 4, 6, 6, 4, 2}, -3}, {8, {4, 6, 8, 8, 8, 8, 6, 4}, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<int> rows;
        int widest = 0;
        int left = 0;
        for (int64_t y = -20; y <= 20; ++y) {
            int64_t l = 0, r = 0;
            if (!RoundDotSpan(100, 0, c.width, y, l, r)) continue;
            rows.push_back(static_cast<int>(r - l + 1));
            if (r - l + 1 > widest) {
                widest = static_cast<int>(r - l + 1);
                left = static_cast<int>(l - 100);
            }
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(left, c.left);
    }
}

// A wide line against its definition, pixel by pixel: (x, y) is set when it lies in one of the
// two end dots, or when the point lies in the body by the crossing rule: an odd number of the
// body's edges, each taking the rows from its upper end to before its lower end, cross row y at
// or left of x. Worked out for each pixel of a small window in 128 bits, so lines whose ends lie
// anywhere in the 32-bit range are checked where they cross the window.
__extension__ using Int128 = __int128;

bool InDot(int64_t cx, int64_t cy, int64_t w, int64_t x, int64_t y) {
    const Int128 i = x - (cx - w / 2), j = y - (cy - w / 2);
    if (i < 0 || i >= w || j < 0 || j >= w) return false;
    const Int128 a = 2 * i + 1 - w, b = 2 * j + 1 - w;
    return 2 * (a * a + b * b) <= 2 * Int128{w} * w - w;
}

bool InBody(POINT from, POINT to, int64_t w, int64_t x, int64_t y) {
    if (from.x == to.x && from.y == to.y) return false;
    const BodyOffsets c = WideLineBody(int64_t{to.x} - from.x, int64_t{to.y} - from.y, w);
    const Int128 vx[4] = {from.x + c.x1, to.x + c.x1, to.x + c.x2, from.x + c.x2};
    const Int128 vy[4] = {from.y + c.y1, to.y + c.y1, to.y + c.y2, from.y + c.y2};
    int crossings = 0;
    for (int k = 0; k < 4; ++k) {
        Int128 ax = vx[k], ay = vy[k], bx = vx[(k + 1) % 4], by = vy[(k + 1) % 4];
        if (ay == by) continue;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        if (y < ay || y >= by) continue;
        // The crossing lies at or left of x: ax + (y - ay)(bx - ax) / (by - ay) <= x.
        if ((y - ay) * (bx - ax) <= (x - ax) * (by - ay)) ++crossings;
    }
    return crossings % 2 == 1;
}

TEST(WideLine, FarLinesMatchTheirDefinitionInAWindow) {
    constexpr int kSize = 24;
    std::mt19937 random(20261225);
    const auto far = [&] {
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0: return std::uniform_int_distribution<int>(-8, kSize + 8)(random);
            case 1: return std::uniform_int_distribution<int>(-1000, 1000)(random);
            default: return std::uniform_int_distribution<int>(INT32_MIN, INT32_MAX)(random);
        }
    };
    int setSomewhere = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        // Lines through the window: one end far, the other near or far on the other side.
        const POINT from{far(), far()};
        POINT to{far(), far()};
        if (trial % 3 == 0) to = POINT{kSize - 1 - from.x % kSize, kSize - 1 - from.y % kSize};
        const int width = std::uniform_int_distribution<int>(2, 9)(random);
        std::vector<uint32_t> pixels(kSize * kSize, kWhite);
        RasterPenLine(PixelBuffer{pixels.data(), kSize, kSize, kSize}, from, to,
                      PenPixels{PS_SOLID, width, 0xFF000000u, false, 0});
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool expected = InDot(from.x, from.y, width, x, y) ||
                                      InDot(to.x, to.y, width, x, y) ||
                                      InBody(from, to, width, x, y);
                const bool set = pixels[static_cast<size_t>(y * kSize + x)] != kWhite;
                setSomewhere += set ? 1 : 0;
                ASSERT_EQ(set, expected)
                    << "(" << from.x << "," << from.y << ") to (" << to.x << "," << to.y
                    << ") width " << width << " at (" << x << "," << y << ")";
            }
        }
    }
    EXPECT_GT(setSomewhere, 10000);  // the trials do cross the window
}

// The state calls answer what they replace and refuse what is not a pen, a brush or a mode.
TEST(SurfaceState, CallsReturnThePreviousStateAndRefuseWhatIsNone) {
    RecordingSurface surface;
    HDC dc = surface.hdc();
    CPen red;
    ASSERT_EQ(red.CreatePen(PS_DASH, 1, 0x0000FF), TRUE);
    CPen none;  // holds no pen
    CPen unknown;
    EXPECT_EQ(unknown.CreatePen(9, 1, 0), FALSE);
    EXPECT_EQ(SelectPen(dc, &red), GetStockPen(BLACK_PEN));
    EXPECT_EQ(SelectPen(dc, &none), nullptr);
    EXPECT_EQ(SelectPen(dc, &unknown), nullptr);
    EXPECT_EQ(SelectPen(dc, GetStockPen(NULL_PEN)), &red);
    EXPECT_EQ(surface.CurrentPen(), (LogicalPen{PS_NULL, 1, 0}));

    CBrush green;
    green.CreateSolidBrush(0x00FF00);
    EXPECT_EQ(SelectBrush(dc, &green), GetStockBrush(WHITE_BRUSH));
    EXPECT_EQ(SelectBrush(dc, GetStockBrush(NULL_BRUSH)), &green);

    EXPECT_EQ(SetTextColor(dc, 0x12000080), 0x000000u);  // the top byte is no colour
    EXPECT_EQ(GetTextColor(dc), 0x000080u);
    EXPECT_EQ(SetBkColor(dc, 0x00FFFF), 0xFFFFFFu);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 3), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
    EXPECT_EQ(SelectPen(nullptr, &red), nullptr);

    // The refused calls leave no line; a pen released while selected draws on as selected.
    EXPECT_EQ(surface.trace(),
              "SelectPen PS_DASH 1 0x0000FF\nSelectPen PS_NULL 1 0x000000\n"
              "SelectBrush 0x00FF00\nSelectBrush NULL\nSetTextColor 0x000080\n"
              "SetBkColor 0x00FFFF\nSetBkMode TRANSPARENT\n");
}

// A pen released while selected (which its owner must not do) draws on as it was selected.
TEST(SurfaceState, TheSurfaceDrawsWithItsCopyOfAReleasedPen) {
    std::vector<uint32_t> pixels(8 * 4, kWhite);
    {
        BufferSurface surface(PixelBuffer{pixels.data(), 8, 4, 8});
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, 0x0000FF);
        SelectPen(surface.hdc(), &pen);
        pen.DeleteObject();
        MoveToEx(surface.hdc(), 0, 1, nullptr);
        LineTo(surface.hdc(), 3, 1);
    }
    EXPECT_EQ(NonWhite(pixels, 8), "0 1 FF0000\n1 1 FF0000\n2 1 FF0000\n");
}

}  // namespace
