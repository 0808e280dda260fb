/*
 * Finds the frame that leaves room for a plot's labels and titles, then draws the titles around
 * it. Margins and labels depend on each other, so LayOutPlot lays the box out on a trial frame,
 * measures the labels it gets there and widens the margins until they suffice. DrawPlotTitles
 * takes its positions from the frame and tick percentages left in the box, so it must run after
 * the layout. Its offsets repeat the gaps of MarginsOf, and the two must change together.
 */
#include "gbox/plot_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gbox/box_fonts.h"
#include "gbox/saturate.h"

namespace {

constexpr int kTickPixels = 5;  // about, whatever the frame's size

struct Margins {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// The tick lengths of about kTickPixels for the frame's extent, in the box's percentages.
void SetTickLengths(GBox& box, const RECT& frame) {
    // Reads all six settings because SetTicks writes all six; only the two percentages change.
    int xTicks, yTicks, xPct, yPct, xDigits, yDigits;
    box.GetTicks(&xTicks, &yTicks, &xPct, &yPct, &xDigits, &yDigits);
    // For an extent of 250 this gives 2 percent, which NiceTickPixels turns back into 5 pixels. An
    // extent below 1 counts as 1, which avoids dividing by zero, and the result stays within 1 to
    // 100.
    const auto pct = [](int64_t extent) {
        return static_cast<int>(std::clamp<int64_t>(
            std::llround(100.0 * kTickPixels / static_cast<double>(std::max<int64_t>(extent, 1))),
            1, 100));
    };
    // x ticks run downward, so their percentage is of the frame's height; y ticks run sideways and
    // take the width.
    box.SetTicks(xTicks, yTicks, pct(int64_t{frame.bottom} - frame.top),
                 pct(int64_t{frame.right} - frame.left), xDigits, yDigits);
}

// The heights of the texts around the frame (0 for an empty one).
struct TextHeights {
    int64_t title = 0, xTitle = 0, yTitle = 0, label = 0;
};

TextHeights MeasureTexts(HDC hdc, const PlotTexts& texts) {
    TextHeights h;
    BoxFontSelection fonts(hdc);
    fonts.Select(kFrameFont);
    // Any digit will do: the height is that of the font's cell, not of the glyph.
    h.label = TextExtentOf(hdc, "0").cy;
    fonts.Select(kTitleFont);
    if (!texts.title.empty()) h.title = TextExtentOf(hdc, texts.title).cy;
    fonts.Select(kAxisTitleFont);
    if (!texts.xTitle.empty()) h.xTitle = TextExtentOf(hdc, texts.xTitle).cy;
    if (!texts.yTitle.empty()) h.yTitle = TextExtentOf(hdc, texts.yTitle).cy;
    return h;
}

// The margins of the box laid out on a frame, from its labels there.
Margins MarginsOf(HDC hdc, GBox& box, const RECT& frame, const TextHeights& h) {
    // The box really is laid out on the trial frame, since its ticks are chosen for the frame it
    // has; LayOutPlot lays it out again at the end.
    box.LayoutFrame(frame);
    SetTickLengths(box, frame);
    int xTicks, yTicks, xPct, yPct, xDigits, yDigits;
    box.GetTicks(&xTicks, &yTicks, &xPct, &yPct, &xDigits, &yDigits);
    const int64_t xTick = GBox::NiceTickPixels(int64_t{frame.bottom} - frame.top, xPct);
    const int64_t yTick = GBox::NiceTickPixels(int64_t{frame.right} - frame.left, yPct);
    BoxFontSelection fonts(hdc);
    fonts.Select(kFrameFont);
    int64_t yLabels = 0;
    for (const std::string& label : box.YTicks(hdc).labels) {
        yLabels = std::max<int64_t>(yLabels, TextExtentOf(hdc, label).cx);
    }
    const AxisTicks x = box.XTicks(hdc);
    // front() and back() need at least one label; an axis without any asks for no overhang.
    const int64_t firstX = x.labels.empty() ? 0 : TextExtentOf(hdc, x.labels.front()).cx;
    const int64_t lastX = x.labels.empty() ? 0 : TextExtentOf(hdc, x.labels.back()).cx;
    Margins m;
    m.top = std::max<int64_t>(h.title > 0 ? h.title + 6 : 4, h.label / 2 + 2);
    // With a y title 16 high, labels 30 wide and ticks of 5, left is 4 + 22 + 30 + 3 + 5 = 64; a
    // first x label 40 wide would ask for only 24.
    m.left = std::max<int64_t>(4 + (h.yTitle > 0 ? h.yTitle + 6 : 0) + yLabels + 3 + yTick,
                               firstX / 2 + 4);
    m.bottom = 4 + (h.xTitle > 0 ? h.xTitle + 4 : 0) + h.label + 2 + xTick;
    m.right = std::max<int64_t>(6, lastX / 2 + 4);
    return m;
}

RECT FrameIn(SIZE client, const Margins& m) {
    const int64_t w = client.cx, h = client.cy;
    int64_t left = m.left, right = w - m.right, top = m.top, bottom = h - m.bottom;
    // Margins that meet or cross collapse to the client's middle, then open by one pixel: a client
    // 50 wide with margins 48 and 12 gives 48 and 38, so both become 25 and right 26.
    if (right - left < 1) left = right = w / 2;
    if (bottom - top < 1) top = bottom = h / 2;
    if (right == left) ++right;
    if (bottom == top) ++bottom;
    const auto clamp = [](int64_t v) {
        return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return RECT{clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

}  // namespace

RECT LayOutPlot(HDC hdc, GBox& box, SIZE client, const PlotTexts& texts) {
    box.SetNiceTicks(true);
    const TextHeights h = MeasureTexts(hdc, texts);
    // A first frame from a guess of the margins, then the margins its labels need, until they
    // fit the frame they were measured on. The margins only grow, so a few passes settle them.
    Margins widest{48, h.title > 0 ? h.title + 6 : 8, 12, 28 + (h.xTitle > 0 ? h.xTitle + 4 : 0)};
    for (int pass = 0; pass < 4; ++pass) {
        const Margins next = MarginsOf(hdc, box, FrameIn(client, widest), h);
        // All four margins must suffice at once. If the labels need 64 on the left and the guess
        // was 48, the next pass measures on the narrower frame; keeping the wider value of each
        // side stops the passes from swinging between two frames.
        if (next.left <= widest.left && next.top <= widest.top && next.right <= widest.right &&
            next.bottom <= widest.bottom) {
            break;
        }
        widest = Margins{std::max(widest.left, next.left), std::max(widest.top, next.top),
                         std::max(widest.right, next.right), std::max(widest.bottom, next.bottom)};
    }
    // When the last pass still widened a margin, the box stands on the frame before that, so it is
    // laid out once more.
    const RECT frame = FrameIn(client, widest);
    box.LayoutFrame(frame);
    SetTickLengths(box, frame);
    return frame;
}

void DrawPlotTitles(HDC hdc, const GBox& box, SIZE client, const PlotTexts& texts) {
    const RECT frame = box.GetPixelRect();
    const int64_t centreX = (int64_t{frame.left} + frame.right) / 2;
    const int64_t centreY = (int64_t{frame.top} + frame.bottom) / 2;
    // Keeps a text inside the client; one larger than the client starts at 0 and loses its far
    // end.
    const auto inside = [](int64_t v, int64_t size, int64_t extent) {
        return static_cast<int>(std::clamp<int64_t>(v, 0, std::max<int64_t>(size - extent, 0)));
    };
    BoxFontSelection fonts(hdc);
    if (!texts.title.empty()) {
        fonts.Select(kTitleFont);
        const SIZE s = TextExtentOf(hdc, texts.title);
        TextOutW(hdc, inside(centreX - s.cx / 2, client.cx, s.cx),
                 inside(int64_t{frame.top} - 6 - s.cy, client.cy, s.cy), texts.title.data(),
                 static_cast<int>(texts.title.size()));
    }
    if (!texts.xTitle.empty()) {
        // The label height must be measured in the frame font, before the title's own font is
        // selected for measuring and drawing.
        fonts.Select(kFrameFont);
        const int64_t label = TextExtentOf(hdc, "0").cy;
        int xTicks, yTicks, xPct, yPct, xDigits, yDigits;
        box.GetTicks(&xTicks, &yTicks, &xPct, &yPct, &xDigits, &yDigits);
        const int64_t tick = GBox::NiceTickPixels(int64_t{frame.bottom} - frame.top, xPct);
        fonts.Select(kAxisTitleFont);
        const SIZE s = TextExtentOf(hdc, texts.xTitle);
        // Below the title this leaves the 4 pixels with which MarginsOf's bottom margin begins.
        TextOutW(hdc, inside(centreX - s.cx / 2, client.cx, s.cx),
                 inside(int64_t{frame.bottom} + tick + 2 + label + 4, client.cy, s.cy),
                 texts.xTitle.data(), static_cast<int>(texts.xTitle.size()));
    }
    if (!texts.yTitle.empty()) {
        // Turned to run upward: its cell lies right of x, from y upward by its width.
        fonts.Select(kAxisTitleFont);
        // Measured in the level font, so that cx is the length the turned text will run upward.
        const SIZE s = TextExtentOf(hdc, texts.yTitle);
        fonts.Select(kVerticalAxisTitleFont);
        // y is the text's lower end: centred on row 200, a title 100 long starts at 250 and ends
        // near 150. The lower bound keeps its top from passing row 0; a title longer than the
        // client starts at the client's bottom.
        const int64_t y =
            std::clamp<int64_t>(centreY + s.cx / 2, std::min<int64_t>(s.cx, client.cy), client.cy);
        TextOutW(hdc, 4, static_cast<int>(y), texts.yTitle.data(),
                 static_cast<int>(texts.yTitle.size()));
    }
}
