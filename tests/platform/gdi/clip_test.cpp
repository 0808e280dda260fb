// The clip rectangle: every drawing call inside a clip sets exactly the pixels it sets there
// without one, whatever the coordinates, pens and brushes; SaveDC and RestoreDC put the state
// back; the recording writes the calls.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/buffer_surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/recording_surface.h"

namespace {

constexpr int kWidth = 40, kHeight = 30;
constexpr uint32_t kGrey = 0xFF808080u;

using Drawing = std::function<void(HDC)>;

std::vector<uint32_t> Drawn(const Drawing& draw, const RECT* clip) {
    std::vector<uint32_t> pixels(kWidth * kHeight, kGrey);
    BufferSurface surface(PixelBuffer{pixels.data(), kWidth, kHeight, kWidth});
    if (clip != nullptr)
        IntersectClipRect(surface.hdc(), clip->left, clip->top, clip->right, clip->bottom);
    draw(surface.hdc());
    surface.Pixels();
    return pixels;
}

// The drawing without a clip, with every pixel outside the clip as it was before.
std::vector<uint32_t> Masked(const Drawing& draw, const RECT& clip) {
    std::vector<uint32_t> pixels = Drawn(draw, nullptr);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) {
                pixels[static_cast<size_t>(y * kWidth + x)] = kGrey;
            }
        }
    }
    return pixels;
}

TEST(Clip, EveryCallSetsInsideTheClipThePixelsItSetsWithout) {
    std::mt19937 random(20261226);
    const auto coordinate = [&](int size) {
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0: return std::uniform_int_distribution<int>(INT32_MIN, INT32_MAX)(random);
            case 1: return std::uniform_int_distribution<int>(-3000, 3000)(random);
            default: return std::uniform_int_distribution<int>(-6, size + 6)(random);
        }
    };
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_NULL, PS_INSIDEFRAME};
    for (int trial = 0; trial < 4000; ++trial) {
        const int a = coordinate(kWidth), b = coordinate(kHeight);
        const int c = coordinate(kWidth), d = coordinate(kHeight);
        const int style = styles[static_cast<size_t>(trial) % std::size(styles)];
        const int width = (trial / 5) % 4 == 0 ? 1 + trial % 7 : 1;
        const COLORREF color = RGB(200, static_cast<BYTE>(trial), 40);
        const Drawing draw = [&](HDC dc) {
            CPen pen;
            pen.CreatePen(style, width, color);
            CBrush brush;
            brush.CreateSolidBrush(RGB(0, 100, 200));
            SelectPen(dc, &pen);
            SelectBrush(dc, &brush);
            SetBkColor(dc, RGB(255, 255, 0));
            switch (trial % 4) {
                case 0:
                    MoveToEx(dc, a, b, nullptr);
                    LineTo(dc, c, d);
                    break;
                case 1: Rectangle(dc, a % 60, b % 50, c % 60, d % 50); break;
                case 2: SetPixelSquare(dc, a % 50, b % 40, trial % 5, color); break;
                default:
                    SetPixel(dc, a % 50, b % 40, color);
                    SetPixelBlock(dc, a % 50, b % 40, c % 50, d % 40, color);
                    break;
            }
            SelectPen(dc, GetStockPen(BLACK_PEN));
            SelectBrush(dc, GetStockBrush(WHITE_BRUSH));
        };
        const int l = std::uniform_int_distribution<int>(-5, kWidth + 2)(random);
        const int t = std::uniform_int_distribution<int>(-5, kHeight + 2)(random);
        const RECT clip{l, t, l + std::uniform_int_distribution<int>(0, 30)(random),
                        t + std::uniform_int_distribution<int>(0, 25)(random)};
        ASSERT_EQ(Drawn(draw, &clip), Masked(draw, clip))
            << "trial " << trial << ": (" << a << "," << b << ") (" << c << "," << d << ") style "
            << style << " width " << width << ", clip " << clip.left << "," << clip.top << ","
            << clip.right << "," << clip.bottom;
    }
}

// Clips meet: two IntersectClipRect leave their common part; GetClipBox answers it within the
// surface; RestoreDC puts back the clip, the pen and the position of its level.
TEST(Clip, ClipsMeetAndRestoreDCPutsTheStateBack) {
    std::vector<uint32_t> pixels(kWidth * kHeight, kGrey);
    BufferSurface surface(PixelBuffer{pixels.data(), kWidth, kHeight, kWidth});
    HDC dc = surface.hdc();
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, kWidth, kHeight}));
    MoveToEx(dc, 3, 4, nullptr);
    EXPECT_EQ(SaveDC(dc), 1);
    EXPECT_EQ(IntersectClipRect(dc, -10, 5, 20, 50), SIMPLEREGION);
    CPen red;
    red.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectPen(dc, &red);
    EXPECT_EQ(SaveDC(dc), 2);
    EXPECT_EQ(IntersectClipRect(dc, 10, 0, 30, 8), SIMPLEREGION);
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{10, 5, 20, 8}));
    EXPECT_EQ(IntersectClipRect(dc, 25, 0, 30, 8), NULLREGION);
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right - box.left, 0);
    EXPECT_EQ(RestoreDC(dc, -1), TRUE);  // level 2: the first clip, the red pen
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 5, 20, kHeight}));
    EXPECT_EQ(surface.CurrentPen().color, RGB(255, 0, 0));
    EXPECT_EQ(RestoreDC(dc, 1), TRUE);
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, kWidth, kHeight}));
    EXPECT_EQ(surface.CurrentPen(), LogicalPen{});
    EXPECT_EQ(surface.CurrentPosition(), (POINT{3, 4}));
    EXPECT_EQ(RestoreDC(dc, -1), FALSE);  // nothing kept any more
    EXPECT_EQ(RestoreDC(dc, 0), FALSE);
    EXPECT_EQ(SaveDC(nullptr), 0);
    EXPECT_EQ(IntersectClipRect(nullptr, 0, 0, 1, 1), ERROR);
}

// Every call goes into the recording, a refused RestoreDC too, so that a replay of it is the
// same trace.
TEST(Clip, TheRecordingWritesTheCallsAndClipsItsMarkers) {
    RecordingSurface surface(RECT{0, 0, 100, 100});
    HDC dc = surface.hdc();
    SaveDC(dc);
    IntersectClipRect(dc, 10, 10, 12, 20);
    SetPixelSquare(dc, 10, 10, 1, RGB(0, 0, 255));
    RestoreDC(dc, -1);
    EXPECT_EQ(RestoreDC(dc, 68), FALSE);  // refused, and recorded all the same
    EXPECT_EQ(surface.trace(),
              "SaveDC\nIntersectClipRect 10 10 12 20\nSetPixel 10 10 0xFF0000\n"
              "SetPixel 10 11 0xFF0000\nSetPixel 11 10 0xFF0000\nSetPixel 11 11 0xFF0000\n"
              "RestoreDC -1\nRestoreDC 68\n");
}

}  // namespace
