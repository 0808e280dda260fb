// The pixel rules of raster.h: small tables of exact pixels, the reference drawings of the
// graphics interface, and clipping checked against the unclipped rule for huge coordinates.
// Rectangles are drawn through the seam on a buffer surface, the one way they are drawn.

#include "platform/gdi/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/buffer_surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/raster_pen.h"
#include "platform/gdi/recording_surface.h"
#include "platform/gdi/trace_replay.h"
#include "tests/platform/gdi/gdi_reference.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGrey = 0xFF808080u;

struct Pixel {
    int x, y;
    uint32_t value;
    friend bool operator==(const Pixel&, const Pixel&) = default;
    friend bool operator<(const Pixel& a, const Pixel& b) {
        return a.y != b.y ? a.y < b.y : a.x != b.x ? a.x < b.x : a.value < b.value;
    }
};

std::string Describe(const std::vector<Pixel>& pixels) {
    std::string out;
    char buffer[48];
    for (const Pixel& p : pixels) {
        std::snprintf(buffer, sizeof buffer, "(%d,%d %06X) ", p.x, p.y, p.value & 0xFFFFFFu);
        out += buffer;
    }
    return out;
}

// Every pixel of the buffer that differs from `background`, row by row.
std::vector<Pixel> ChangedPixels(const PixelBuffer& buffer, uint32_t background) {
    std::vector<Pixel> out;
    for (int y = 0; y < buffer.height; ++y) {
        for (int x = 0; x < buffer.width; ++x) {
            const uint32_t v = buffer.bits[y * buffer.stride + x];
            if (v != background) out.push_back({x, y, v});
        }
    }
    return out;
}

class Image {
public:
    Image(int width, int height, uint32_t fill = kWhite)
        : m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill),
          m_buffer{m_pixels.data(), width, height, width} {}

    const PixelBuffer& buffer() const { return m_buffer; }

    // Every pixel that differs from `background`, row by row.
    std::vector<Pixel> Changed(uint32_t background = kWhite) const {
        return ChangedPixels(m_buffer, background);
    }

private:
    std::vector<uint32_t> m_pixels;
    PixelBuffer m_buffer;
};

// Draws one rectangle through the seam on a buffer surface of its own, which ends at once: the
// buffer then holds its outline and its inside.
void DrawRectangle(const PixelBuffer& buffer, const RECT& r) {
    BufferSurface surface(buffer);
    Rectangle(surface.hdc(), r.left, r.top, r.right, r.bottom);
}

// The rectangle by the pen rule itself, all at once: no inside held back.
void DrawRectangleAtOnce(const PixelBuffer& buffer, const RECT& r, const CPen* pen,
                         const CBrush* brush) {
    const LogicalPen& p = pen->GetLogicalPen();
    const LogicalBrush& b = brush->GetLogicalBrush();
    RasterPenRectangle(buffer, r, PenPixels{p.style, p.width, ArgbFromColor(p.color), true, kWhite},
                       b.style == BS_SOLID, ArgbFromColor(b.color));
}

std::vector<Pixel> Black(std::vector<POINT> points) {
    std::vector<Pixel> out;
    for (const POINT& p : points) out.push_back({p.x, p.y, kBlack});
    std::sort(out.begin(), out.end());
    return out;
}

struct LineCase {
    const char* name;
    POINT from, to;
    std::vector<POINT> pixels;  // in drawing order
};

const LineCase kLineCases[] = {
    // Shallow rising line: exact y 0.4 and 1.6 round to 0 and 2.
    {"ShallowRight", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    // The same line drawn backwards sets the other end's pixels.
    {"ShallowLeft", {5, 2}, {0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},
    // Exact halves (5.5 and 6.5) go to the smaller row.
    {"HalvesGoDownLeft", {5, 5}, {1, 7}, {{5, 5}, {4, 5}, {3, 6}, {2, 6}}},
    // Steep line, y major; halves of x go to the smaller column.
    {"SteepUp", {5, 5}, {7, 1}, {{5, 5}, {5, 4}, {6, 3}, {6, 2}}},
    {"SteepDownHalves", {1, 0}, {0, 2}, {{1, 0}, {0, 1}}},
    {"Zero", {3, 3}, {3, 3}, {}},
    {"OneStepDiagonal", {3, 3}, {4, 4}, {{3, 3}}},
    {"DiagonalUpLeft", {3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
    {"DiagonalDownLeft", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
    {"Horizontal", {1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}}},
    {"VerticalUp", {2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}}},
    // Falling minor coordinate with a tie: exact y 1.5 at x = 1 goes to 1.
    {"TieFalling", {0, 2}, {2, 1}, {{0, 2}, {1, 1}}},
    // Clipped at the left and top edges of an 8 x 8 surface.
    {"EntersFromOutside", {-3, -1}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
    {"LeavesAtTheRight", {6, 7}, {10, 7}, {{6, 7}, {7, 7}}},
    {"PassesOutside", {-5, 9}, {12, 9}, {}},
};

TEST(RasterLine, PixelTable) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        std::vector<POINT> walked;
        ForEachLinePixel(ClipLine(c.from, c.to, 8, 8), [&](int x, int y) {
            walked.push_back(POINT{x, y});
        });
        EXPECT_EQ(Describe(Black(walked)), Describe(Black(c.pixels)));
        ASSERT_EQ(walked.size(), c.pixels.size());
        EXPECT_TRUE(std::equal(walked.begin(), walked.end(), c.pixels.begin()))
            << "drawing order differs";

        Image image(8, 8);
        RasterLine(image.buffer(), c.from, c.to, kBlack);
        EXPECT_EQ(Describe(image.Changed()), Describe(Black(c.pixels)));
    }
}

struct RectCase {
    const char* name;
    RECT rect;
    std::vector<POINT> outline;
    std::vector<POINT> inside;
};

const RectCase kRectCases[] = {
    // A 4 x 3 ring around two inside pixels.
    {"Ring",
     {2, 2, 6, 5},
     {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {5, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}},
     {{3, 3}, {4, 3}}},
    {"CornersReversed",
     {6, 5, 2, 2},
     {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {5, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}},
     {{3, 3}, {4, 3}}},
    {"TwoByTwo", {1, 1, 3, 3}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, {}},
    {"OneByOneDrawsNothing", {3, 3, 4, 4}, {}, {}},
    {"ZeroWidth", {3, 1, 3, 6}, {}, {}},
    {"ZeroHeight", {1, 3, 6, 3}, {}, {}},
    {"SingleColumn", {4, 1, 5, 4}, {{4, 1}, {4, 2}, {4, 3}}, {}},
    {"SingleRow", {5, 2, 2, 3}, {{2, 2}, {3, 2}, {4, 2}}, {}},
    // Its top row and left column lie outside the 8 x 8 surface; the inside reaches the edge.
    {"ClippedTopLeft",
     {-4, -1, 3, 3},
     {{2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
     {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
};

TEST(Rectangle, PixelTable) {
    for (const RectCase& c : kRectCases) {
        SCOPED_TRACE(c.name);
        Image image(8, 8, kGrey);
        DrawRectangle(image.buffer(), c.rect);
        std::vector<Pixel> expected = Black(c.outline);
        for (const POINT& p : c.inside) expected.push_back({p.x, p.y, kWhite});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Describe(image.Changed(kGrey)), Describe(expected));
    }
}

TEST(RasterPixel, SetsOnlyInsideTheBuffer) {
    Image image(4, 3);
    for (const POINT& p : std::vector<POINT>{
             {0, 0}, {3, 2}, {-1, 0}, {4, 0}, {0, 3}, {0, -1}, {-2147483647 - 1, 2147483647}}) {
        RasterPixel(image.buffer(), p.x, p.y, 0xFF123456u);
    }
    EXPECT_EQ(Describe(image.Changed()), Describe({{0, 0, 0xFF123456u}, {3, 2, 0xFF123456u}}));
    EXPECT_EQ(ArgbFromColor(0x0000FF), 0xFFFF0000u);  // COLORREF red
    EXPECT_EQ(ArgbFromColor(0x123456), 0xFF563412u);
}

// A block on a surface with its own pixels sets what the single calls would, clipped to the
// buffer on every side, and nothing outside it.
TEST(SetPixelBlock, MatchesSinglePixelsOnABuffer) {
    struct Case {
        const char* name;
        int left, top, right, bottom;
    };
    constexpr int kMin = -2147483647 - 1, kMax = 2147483647;
    const Case cases[] = {
        {"Inside", 1, 0, 2, 2},
        {"ClippedEverySide", -3, -5, 9, 9},
        {"HugeRange", kMin, kMin, kMax, kMax},
        {"LeftOfBuffer", -3, 0, -1, 2},
        {"BelowBuffer", 0, 3, 3, 7},
        {"ReversedColumns", 2, 0, 1, 2},
        {"ReversedRows", 0, 2, 3, 1},
        {"OnePixel", 3, 2, 3, 2},
        // Every row width from one pixel to beyond the small-marker rows.
        {"TwoWide", 2, 1, 3, 1},
        {"ThreeWide", 1, 0, 3, 2},
        {"FourWide", 2, 0, 5, 2},
        {"FiveWide", 0, 1, 4, 2},
        {"WholeWidth", -1, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image block(6, 3), singles(6, 3);
        BufferSurface byBlock(block.buffer()), bySingles(singles.buffer());
        SetPixelBlock(byBlock.hdc(), c.left, c.top, c.right, c.bottom, 0x123456);
        for (int64_t x = std::max(c.left, -1); x <= std::min(c.right, 6); ++x) {
            for (int64_t y = std::max(c.top, -1); y <= std::min(c.bottom, 3); ++y) {
                SetPixel(bySingles.hdc(), static_cast<int>(x), static_cast<int>(y), 0x123456);
            }
        }
        EXPECT_EQ(Describe(block.Changed()), Describe(singles.Changed()));
    }
}

// A marker's square sets exactly its pixels inside the visible area: on a buffer (wholly visible
// squares take a path of their own, so the rows sit at and just past each edge of that path), and
// on a recording with a clip box, which receives the visible pixels column by column.
TEST(SetPixelSquare, SetsTheVisiblePartOfTheSquare) {
    struct Case {
        const char* name;
        int x, y, halfSize;
    };
    constexpr int kMin = -2147483647 - 1, kMax = 2147483647;
    const Case cases[] = {
        {"Inside", 2, 2, 1},
        {"TouchesLeftAndTop", 1, 1, 1},
        {"TouchesRightAndBottom", 4, 3, 1},
        {"PastLeft", 0, 2, 1},
        {"PastTop", 2, 0, 1},
        {"PastRight", 5, 2, 1},
        {"PastBottom", 2, 4, 1},
        {"OnePixelAtTheCorner", 5, 4, 0},
        {"FiveWideInside", 2, 2, 2},
        {"FiveWideClipped", 3, 2, 2},
        {"WhollyOutside", -2, 2, 1},
        {"Negative", 2, 2, -1},
        {"HugeHalfSize", 2, 2, kMax},
        {"LowestHalfSize", 2, 2, kMin},
        {"FarCentreHugeHalfSize", kMin, kMax, kMax},
    };
    constexpr int kWidth = 6, kHeight = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pixels within halfSize of the centre on both axes, column by column.
        std::vector<POINT> expected;
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                if (std::abs(int64_t{x} - c.x) <= c.halfSize &&
                    std::abs(int64_t{y} - c.y) <= c.halfSize) {
                    expected.push_back(POINT{x, y});
                }
            }
        }
        Image square(kWidth, kHeight), singles(kWidth, kHeight);
        {
            BufferSurface bySquare(square.buffer()), bySingles(singles.buffer());
            SetPixelSquare(bySquare.hdc(), c.x, c.y, c.halfSize, 0x123456);
            for (const POINT& p : expected) SetPixel(bySingles.hdc(), p.x, p.y, 0x123456);
        }
        EXPECT_EQ(Describe(square.Changed()), Describe(singles.Changed()));

        RecordingSurface recorded(RECT{0, 0, kWidth, kHeight}), asSingles;
        SetPixelSquare(recorded.hdc(), c.x, c.y, c.halfSize, 0x123456);
        for (const POINT& p : expected) SetPixel(asSingles.hdc(), p.x, p.y, 0x123456);
        EXPECT_EQ(recorded.trace(), asSingles.trace());
    }
}

// A line from a lent pen is a move and a line: the same pixels, the same calls to the hooks and
// the same current position afterwards, also for a line of no length and one that leaves the
// buffer.
TEST(LineFromTo, IsMoveToExThenLineTo) {
    const struct {
        const char* name;
        POINT from, to;
    } cases[] = {
        {"Sloped", {0, 0}, {5, 2}},
        {"NoLength", {3, 1}, {3, 1}},
        {"LeavesTheBuffer", {4, 3}, {-9, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image lent(6, 4), moved(6, 4);
        BufferSurface byLent(lent.buffer()), byMove(moved.buffer());
        RecordingSurface recordLent, recordMove;
        for (HDC dc : {byLent.hdc(), recordLent.hdc()}) {
            MoveToEx(dc, 1, 1, nullptr);
            LineFromTo(dc, c.from, c.to);
        }
        for (HDC dc : {byMove.hdc(), recordMove.hdc()}) {
            MoveToEx(dc, 1, 1, nullptr);
            MoveToEx(dc, c.from.x, c.from.y, nullptr);
            LineTo(dc, c.to.x, c.to.y);
        }
        EXPECT_EQ(Describe(lent.Changed()), Describe(moved.Changed()));
        EXPECT_EQ(recordLent.trace(), recordMove.trace());
        EXPECT_EQ(byLent.CurrentPosition(), c.to);
        EXPECT_EQ(recordLent.CurrentPosition(), c.to);
    }
}

// A buffer surface on a buffer that takes no pixels (no bits, or no width or height) draws
// nothing, whatever it is asked, and reports its empty clip box; the pixels behind a buffer of
// no width or height stay as they are.
TEST(BufferSurface, EmptyBuffersTakeNothing) {
    uint32_t behind[4] = {kGrey, kGrey, kGrey, kGrey};
    const struct {
        const char* name;
        PixelBuffer buffer;
        RECT clip;
    } cases[] = {
        {"NoBits", {nullptr, 4, 3, 4}, {0, 0, 0, 0}},
        {"NoBitsNoSize", {nullptr, 0, 0, 0}, {0, 0, 0, 0}},
        {"NoWidth", {behind, 0, 1, 4}, {0, 0, 0, 1}},
        {"NoHeight", {behind, 4, 0, 4}, {0, 0, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            BufferSurface surface(c.buffer);
            HDC dc = surface.hdc();
            Rectangle(dc, -1, -1, 5, 4);
            Rectangle(dc, 0, 0, 4, 3);
            MoveToEx(dc, 0, 0, nullptr);
            LineTo(dc, 3, 2);
            SetPixel(dc, 0, 0, 0x123456);
            SetPixelBlock(dc, 0, 0, 3, 2, 0x123456);
            RECT box{-1, -1, -1, -1};
            EXPECT_EQ(GetClipBox(dc, &box), TRUE);
            EXPECT_EQ(box, c.clip);
        }
        for (const uint32_t v : behind) EXPECT_EQ(v, kGrey);
    }
}

TEST(RasterReference, AllReferenceDrawingsMatchPixelForPixel) {
    for (int i = 0; i < kGdiReferenceCount; ++i) {
        const GdiReference ref = LoadGdiReference(i);
        SCOPED_TRACE(ref.name);
        ASSERT_GT(ref.width, 0) << "missing size line";
        ASSERT_FALSE(ref.expected.empty());
        Trace trace;
        TraceError error;
        ASSERT_TRUE(Trace::Parse(ref.script, &trace, &error)) << error.ToString();

        Image image(ref.width, ref.height);
        {
            BufferSurface surface(image.buffer());
            trace.Replay(surface.hdc());
        }
        std::vector<Pixel> expected;
        for (const GdiReference::Pixel& p : ref.expected) expected.push_back({p.x, p.y, p.argb});
        EXPECT_EQ(Describe(image.Changed()), Describe(expected));
    }
}

// Clipping against the rule itself: for a line with any 32-bit ends, the pixels inside a small
// window are computed straight from the definition, one per column (x major) or row (y major)
// of the window, as the unclipped line would set them on an unbounded canvas.
__extension__ using Int128 = __int128;

Int128 FloorDiv(Int128 a, Int128 b) {
    Int128 q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

std::vector<Pixel> UnclippedLineInWindow(POINT from, POINT to, int width, int height) {
    const Int128 dx = Int128{to.x} - from.x;
    const Int128 dy = Int128{to.y} - from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const Int128 dMajor = xMajor ? dx : dy;
    const Int128 dMinor = xMajor ? dy : dx;
    const Int128 n = dMajor < 0 ? -dMajor : dMajor;
    std::vector<Pixel> out;
    if (n == 0) return out;
    const int majorLimit = xMajor ? width : height;
    for (int m = 0; m < majorLimit; ++m) {
        const Int128 offset = m - Int128{xMajor ? from.x : from.y};
        const Int128 i = dMajor < 0 ? -offset : offset;  // the step that reaches column m
        if (i < 0 || i >= n) continue;
        // Nearest integer to dMinor * i / n, halves down: ceil(v - 1/2) = floor((2p + n - 1) / 2n).
        const Int128 minor =
            Int128{xMajor ? from.y : from.x} + FloorDiv(2 * dMinor * i + n - 1, 2 * n);
        const int otherLimit = xMajor ? height : width;
        if (minor < 0 || minor >= otherLimit) continue;
        const int mi = static_cast<int>(minor);
        out.push_back(xMajor ? Pixel{m, mi, kBlack} : Pixel{mi, m, kBlack});
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RasterClipping, LinesWithHugeCoordinatesMatchTheUnclippedRule) {
    constexpr int kWidth = 37, kHeight = 23;
    std::mt19937_64 random(20261222);
    auto any = [&] { return static_cast<int>(static_cast<int32_t>(random())); };
    auto near = [&](int span) {
        return static_cast<int>(random() % static_cast<uint64_t>(2 * span + 1)) - span;
    };
    auto farOrNear = [&](int size) {
        switch (random() % 4) {
            case 0: return any();
            case 1: {  // within 3 of either end of the range
                const int inward = static_cast<int>(random() % 4);
                return random() % 2 ? 2147483647 - inward : -2147483647 - 1 + inward;
            }
            case 2: return near(1 << 26);
            default: return size / 2 + near(size);
        }
    };
    int crossing = 0;
    for (int k = 0; k < 20000; ++k) {
        POINT from{farOrNear(kWidth), farOrNear(kHeight)};
        POINT to{farOrNear(kWidth), farOrNear(kHeight)};
        if (k % 2 == 0) {
            // Aim through a point of the window, so most of these lines cross it: from the far
            // end through the window point and on by a random multiple that stays in 32 bits.
            const int64_t px = near(kWidth) + kWidth / 2;
            const int64_t py = near(kHeight) + kHeight / 2;
            const int64_t vx = px - from.x, vy = py - from.y;
            const int64_t room = 2147483647 - std::max(std::abs(px), std::abs(py));
            const int64_t scale = std::max<int64_t>(std::abs(vx), std::abs(vy));
            const int64_t t =
                scale == 0
                    ? 0
                    : static_cast<int64_t>(random() % static_cast<uint64_t>(room / scale + 1));
            to = POINT{static_cast<int>(px + vx * t), static_cast<int>(py + vy * t)};
        }
        const std::vector<Pixel> expected = UnclippedLineInWindow(from, to, kWidth, kHeight);
        crossing += expected.empty() ? 0 : 1;
        Image image(kWidth, kHeight);
        RasterLine(image.buffer(), from, to, kBlack);
        const std::vector<Pixel> actual = image.Changed();
        if (actual != expected) {
            ADD_FAILURE() << "line (" << from.x << "," << from.y << ")->(" << to.x << "," << to.y
                          << ")\n  expected " << Describe(expected) << "\n  actual   "
                          << Describe(actual);
            break;
        }
    }
    EXPECT_GT(crossing, 5000) << "too few random lines cross the window to test clipping";
}

TEST(RasterClipping, RectanglesWithHugeCoordinatesMatchTheUnclippedRule) {
    constexpr int kWidth = 19, kHeight = 13;
    std::mt19937_64 random(7);
    auto coordinate = [&](int size) {
        switch (random() % 4) {
            case 0: return static_cast<int>(static_cast<int32_t>(random()));
            case 1: return random() % 2 ? 2147483647 : -2147483647 - 1;
            default: return static_cast<int>(random() % static_cast<uint64_t>(size + 6)) - 3;
        }
    };
    for (int k = 0; k < 20000; ++k) {
        const RECT r{coordinate(kWidth), coordinate(kHeight), coordinate(kWidth),
                     coordinate(kHeight)};
        // The rule for one pixel, from the sorted corners in 64 bits.
        const int64_t l = std::min(r.left, r.right), rt = std::max(r.left, r.right);
        const int64_t t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
        std::vector<Pixel> expected;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (x < l || x >= rt || y < t || y >= b) continue;
                if (rt - l == 1 && b - t == 1) continue;
                const bool edge = x == l || x == rt - 1 || y == t || y == b - 1;
                expected.push_back({x, y, edge ? kBlack : kWhite});
            }
        }
        Image image(kWidth, kHeight, kGrey);
        DrawRectangle(image.buffer(), r);
        const std::vector<Pixel> actual = image.Changed(kGrey);
        if (actual != expected) {
            ADD_FAILURE() << "rectangle " << r.left << " " << r.top << " " << r.right << " "
                          << r.bottom << "\n  expected " << Describe(expected) << "\n  actual   "
                          << Describe(actual);
            break;
        }
    }
}

// Insides larger than the caches are filled another way: still exactly the inside, from any
// column of a row to any other, and nothing in the padding past the end of each row.
TEST(Rectangle, LargeInsidesAreExactToThePixel) {
    constexpr int kWidth = 2101, kHeight = 1061, kStride = kWidth + 3;
    const RECT cases[] = {
        {0, 0, kWidth, kHeight}, {1, 2, 2054, 1030}, {3, 0, 2100, 1061}, {-5, -7, 2200, 1100}};
    for (const RECT& r : cases) {
        SCOPED_TRACE(testing::Message()
                     << r.left << " " << r.top << " " << r.right << " " << r.bottom);
        std::vector<uint32_t> pixels(size_t{kStride} * size_t{kHeight}, kGrey);
        DrawRectangle(PixelBuffer{pixels.data(), kWidth, kHeight, kStride}, r);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kStride; ++x) {
                const bool in =
                    x < kWidth && x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                const bool edge =
                    x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
                const uint32_t expected = !in ? kGrey : edge ? kBlack : kWhite;
                const uint32_t got = pixels[static_cast<size_t>(y * kStride + x)];
                if (got != expected && wrong++ == 0) {
                    ADD_FAILURE() << "first wrong pixel " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The surface holds back the inside of its last rectangle until something else is drawn: any
// sequence of rectangles, lines, pixels, blocks, squares, changes of pen and brush (so that the
// held-back inside and the rectangle after it differ in colour, or have none) and writes of the
// buffer's owner (after Pixels()) must still leave the pixels that drawing each call at once
// leaves, at the surface's end and when read through Pixels() in the middle.
TEST(SurfaceShortcuts, LeaveThePixelsOfImmediateDrawing) {
    constexpr int kWidth = 9, kHeight = 7;
    std::mt19937 random(20261222);
    auto coordinate = [&](int size) {
        return std::uniform_int_distribution<int>(-2, size + 2)(random);
    };
    CPen red, wide;
    red.CreatePen(PS_SOLID, 0, 0x0000A0);
    wide.CreatePen(PS_SOLID, 3, 0x00A000);
    CBrush teal;
    teal.CreateSolidBrush(0x808000);
    const CPen* const pens[] = {GetStockPen(BLACK_PEN), &red, &wide};
    const CBrush* const brushes[] = {GetStockBrush(WHITE_BRUSH), &teal, GetStockBrush(NULL_BRUSH)};
    for (int k = 0; k < 5000; ++k) {
        Image drawn(kWidth, kHeight, kGrey), reference(kWidth, kHeight, kGrey);
        std::string calls;
        {
            BufferSurface surface(drawn.buffer());
            POINT position{0, 0};
            const CPen* pen = pens[0];
            const CBrush* brush = brushes[0];
            const int count = std::uniform_int_distribution<int>(1, 6)(random);
            for (int i = 0; i < count; ++i) {
                const int a = coordinate(kWidth), b = coordinate(kHeight);
                const int c = coordinate(kWidth), d = coordinate(kHeight);
                // Mostly rectangles, some nested in the one before, as frames are drawn.
                switch (std::uniform_int_distribution<int>(0, 10)(random)) {
                    case 0:
                    case 1:
                        Rectangle(surface.hdc(), a, b, c, d);
                        DrawRectangleAtOnce(reference.buffer(), RECT{a, b, c, d}, pen, brush);
                        calls += "R ";
                        break;
                    case 2:
                        Rectangle(surface.hdc(), a, b, c, d);
                        Rectangle(surface.hdc(), a + 1, b + 1, c - 1, d - 1);
                        DrawRectangleAtOnce(reference.buffer(), RECT{a, b, c, d}, pen, brush);
                        DrawRectangleAtOnce(reference.buffer(), RECT{a + 1, b + 1, c - 1, d - 1},
                                            pen, brush);
                        calls += "RR ";
                        break;
                    case 3: {
                        MoveToEx(surface.hdc(), a, b, nullptr);
                        LineTo(surface.hdc(), c, d);
                        BufferSurface once(reference.buffer());
                        SelectPen(once.hdc(), pen);
                        MoveToEx(once.hdc(), a, b, nullptr);
                        LineTo(once.hdc(), c, d);
                        position = POINT{c, d};
                        calls += "L ";
                        break;
                    }
                    case 9:
                        pen = pens[static_cast<size_t>(a & 1) + (b & 1 ? 1 : 0)];
                        SelectPen(surface.hdc(), pen);
                        calls += "SelectPen ";
                        break;
                    case 10:
                        brush = brushes[static_cast<size_t>(a % 3 + 3) % 3];
                        SelectBrush(surface.hdc(), brush);
                        calls += "SelectBrush ";
                        break;
                    case 4:
                        SetPixel(surface.hdc(), a, b, 0x808000);
                        RasterPixel(reference.buffer(), a, b, ArgbFromColor(0x808000));
                        calls += "P ";
                        break;
                    case 5:
                    case 6: {
                        const int x = 3 + (a & 1), y = 3, h = c & 1;
                        const COLORREF color = (d & 1) != 0 ? 0x0000A0 : 0x808000;
                        SetPixelSquare(surface.hdc(), x, y, h, color);
                        for (int px = x - h; px <= x + h; ++px) {
                            for (int py = y - h; py <= y + h; ++py) {
                                RasterPixel(reference.buffer(), px, py, ArgbFromColor(color));
                            }
                        }
                        calls += "S ";
                        break;
                    }
                    case 7:
                        // The owner's own pixel, written after Pixels() as the surface asks.
                        RasterPixel(surface.Pixels(), a, b, kGrey);
                        RasterPixel(reference.buffer(), a, b, kGrey);
                        calls += "W ";
                        break;
                    default:
                        SetPixelBlock(surface.hdc(), a, b, a + 1, b + 2, 0x008080);
                        for (int x = a; x <= a + 1; ++x) {
                            for (int y = b; y <= b + 2; ++y) {
                                RasterPixel(reference.buffer(), x, y, ArgbFromColor(0x008080));
                            }
                        }
                        calls += "B ";
                        break;
                }
            }
            if (k % 2 == 0) {  // read while the surface still draws
                ASSERT_EQ(Describe(ChangedPixels(surface.Pixels(), kGrey)),
                          Describe(reference.Changed(kGrey)))
                    << "read while drawing, calls " << calls;
            }
            Rectangle(surface.hdc(), position.x, position.y, position.x + 3, position.y + 3);
            DrawRectangleAtOnce(reference.buffer(),
                                RECT{position.x, position.y, position.x + 3, position.y + 3}, pen,
                                brush);
        }
        ASSERT_EQ(Describe(drawn.Changed(kGrey)), Describe(reference.Changed(kGrey)))
            << "calls " << calls << "R";
    }
}

}  // namespace
