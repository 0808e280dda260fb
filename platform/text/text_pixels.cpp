/*
 * Draws a text into a 32-bit pixel buffer. DrawTextPixels turns the font's escapement into a
 * Frame, fetches the glyphs, fills the cell when the background is opaque and then walks a pen
 * along the baseline, drawing glyph after glyph. The fill has to come first, or it would cover the
 * glyphs. FillCell and DrawGlyph each clip to the buffer themselves, using 64-bit coordinates.
 */
#include "platform/text/text_pixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/sized_font.h"

namespace {

// Indexed by level. DrawGlyph handles level 16 without blending, so the last entry is read only
// through LevelWeight.
constexpr uint8_t kLevelWeight[17] = {0,  0,  15,  22,  30,  38,  47,  56, 66,
                                      77, 88, 101, 115, 131, 151, 178, 255};

uint32_t PixelValue(COLORREF color, PixelTarget::Order order) {
    return order == PixelTarget::Order::kRgba ? (0xFF000000u | color) : ArgbFromColor(color);
}

uint32_t Blend(uint32_t below, uint32_t text, uint32_t w) {
    uint32_t out = 0;
    // Each sum is at most 255 * 255, so a result fits its byte and cannot spill into the next. At
    // level 6, w is 47: 200 under a text byte of 0 becomes 200 * 208 / 255 = 163.
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t b = (below >> shift) & 0xFFu, t = (text >> shift) & 0xFFu;
        out |= ((b * (255 - w) + t * w) / 255) << shift;
    }
    return out;
}

// The turn of a quarter-turn escapement as the device's direction of the text (dx, dy) and of
// its "down" (nx, ny): 0 runs right and down, 900 up and right.
struct Frame {
    double dx, dy, nx, ny;
    bool quarter;
};

Frame FrameOf(int escapement) {
    switch (escapement) {
        case 0: return {1, 0, 0, 1, true};
        case 900: return {0, -1, 1, 0, true};
        case 1800: return {-1, 0, 0, -1, true};
        case 2700: return {0, 1, -1, 0, true};
        default: {
            const double a = escapement * (3.14159265358979323846 / 1800.0);
            // Device y grows downward, hence the negated sine: at 450 the text runs right and up,
            // (0.707, -0.707).
            return {std::cos(a), -std::sin(a), std::sin(a), std::cos(a), false};
        }
    }
}

void FillCell(const PixelBuffer& buffer, const Frame& f, int64_t x, int64_t y, int64_t width,
              int64_t height, uint32_t value) {
    if (width <= 0 || height <= 0) return;
    if (f.quarter) {
        // The corners (x, y), + width along the text, + height down it.
        const auto dx = static_cast<int64_t>(f.dx), dy = static_cast<int64_t>(f.dy);
        const auto nx = static_cast<int64_t>(f.nx), ny = static_cast<int64_t>(f.ny);
        // The opposite corner may lie on either side, so min and max sort the edges below. At 900,
        // a 30 by 17 cell at (5, 40) has its other corner at (22, 10) and fills columns 5..21 and
        // rows 10..39.
        const int64_t ex = x + width * dx + height * nx, ey = y + width * dy + height * ny;
        const int64_t left = std::max<int64_t>(std::min(x, ex), buffer.left);
        const int64_t right = std::min<int64_t>(std::max(x, ex), buffer.width);
        const int64_t top = std::max<int64_t>(std::min(y, ey), buffer.top);
        const int64_t bottom = std::min<int64_t>(std::max(y, ey), buffer.height);
        // A cell beside the buffer would hand std::fill a reversed range; for rows the loop
        // condition is enough.
        if (left >= right) return;
        for (int64_t r = top; r < bottom; ++r) {
            std::fill(buffer.bits + r * buffer.stride + left,
                      buffer.bits + r * buffer.stride + right, value);
        }
        return;
    }
    // Any other turn: the pixels whose centres lie inside the turned rectangle.
    const double w = static_cast<double>(width), h = static_cast<double>(height);
    // The corners are relative to (x, y); their floor and ceiling bound the pixels worth testing.
    const double xs[4] = {0, w * f.dx, w * f.dx + h * f.nx, h * f.nx};
    const double ys[4] = {0, w * f.dy, w * f.dy + h * f.ny, h * f.ny};
    const int64_t left = std::max<int64_t>(
        x + static_cast<int64_t>(std::floor(*std::min_element(xs, xs + 4))), buffer.left);
    const int64_t right = std::min<int64_t>(
        x + static_cast<int64_t>(std::ceil(*std::max_element(xs, xs + 4))), buffer.width);
    const int64_t top = std::max<int64_t>(
        y + static_cast<int64_t>(std::floor(*std::min_element(ys, ys + 4))), buffer.top);
    const int64_t bottom = std::min<int64_t>(
        y + static_cast<int64_t>(std::ceil(*std::max_element(ys, ys + 4))), buffer.height);
    for (int64_t r = top; r < bottom; ++r) {
        for (int64_t c = left; c < right; ++c) {
            const double px = static_cast<double>(c - x) + 0.5,
                         py = static_cast<double>(r - y) + 0.5;
            // The two directions are perpendicular unit vectors, so these products give the pixel
            // centre's position along the text and down the cell.
            const double along = px * f.dx + py * f.dy, across = px * f.nx + py * f.ny;
            if (along >= 0 && along < w && across >= 0 && across < h) {
                buffer.bits[r * buffer.stride + c] = value;
            }
        }
    }
}

void DrawGlyph(const PixelBuffer& buffer, const Glyph& g, int64_t penX, int64_t penY,
               uint32_t value) {
    const int64_t gx = penX + g.left, gy = penY + g.top;
    // The glyph's own columns that land in the buffer: with gx = -3, a glyph 8 wide and a buffer
    // from 0 to 100, these are 3..7.
    const int64_t c0 = std::max<int64_t>(0, buffer.left - gx),
                  c1 = std::min<int64_t>(g.width, buffer.width - gx);
    const int64_t r0 = std::max<int64_t>(0, buffer.top - gy),
                  r1 = std::min<int64_t>(g.height, buffer.height - gy);
    if (c0 >= c1 || r0 >= r1) return;
    for (int64_t r = r0; r < r1; ++r) {
        const uint8_t* levels = g.levels.data() + r * g.width;
        uint32_t* row = buffer.bits + (gy + r) * buffer.stride;
        for (int64_t c = c0; c < c1; ++c) {
            const uint8_t level = levels[c];
            if (level == 16) {
                row[gx + c] = value;
            } else if (level >= 2) {
                row[gx + c] = Blend(row[gx + c], value, kLevelWeight[level]);
            }
        }
    }
}

}  // namespace

int64_t GlyphReach(const SizedFont& font) {
    // With 16 pixels per em and a cell of 17 this is 49.
    return 2 * int64_t{font.PixelsPerEm()} + font.CellHeight();
}

uint8_t LevelWeight(int level) { return level >= 0 && level <= 16 ? kLevelWeight[level] : 0; }

void DrawTextPixels(const PixelBuffer& buffer, PixelTarget::Order order, const SizedFont& font,
                    int64_t x, int64_t y, std::u16string_view text, const TextPaint& paint) {
    if (buffer.bits == nullptr || buffer.width <= 0 || buffer.height <= 0 || text.empty()) return;
    const Frame f = FrameOf(font.Escapement());
    const int64_t cell = font.CellHeight();
    // A text whose cell with the glyphs' reach misses the buffer is not laid out at all.
    const int64_t margin = GlyphReach(font);
    // The left side is not tested, since a text starting there may still run into the buffer.
    // Turned texts skip this test and rely on clipping.
    if (f.quarter && font.Escapement() == 0 &&
        (x - margin >= buffer.width || y - margin >= buffer.height || y + cell + margin <= 0)) {
        return;
    }
    // Kept per thread so its storage is reused; Glyphs empties it before filling.
    thread_local std::vector<const Glyph*> glyphs;
    font.Glyphs(text, glyphs);
    if (paint.opaque) {
        int64_t width = 0;
        // The same sum as CellWidth, taken from the glyphs at hand without locking the font again.
        for (const Glyph* g : glyphs) width += g->cellAdvance;
        FillCell(buffer, f, x, y, width, cell, PixelValue(paint.background, order));
    }
    const uint32_t value = PixelValue(paint.text, order);
    const double ascent = font.Ascent();
    // An ascent of 14 at 450 gives 9.9 both ways, so the baseline starts at (x + 10, y + 10).
    const int64_t baseX = x + std::llround(ascent * f.nx), baseY = y + std::llround(ascent * f.ny);
    int64_t pen = 0;
    for (const Glyph* g : glyphs) {
        // The whole pen distance is rounded, not each step, so errors do not add up: two advances
        // of 5 at 450 end at 7, where rounded steps would give 8.
        const int64_t penX = baseX + std::llround(static_cast<double>(pen) * f.dx);
        const int64_t penY = baseY + std::llround(static_cast<double>(pen) * f.dy);
        // An unturned text only moves right: once past the buffer's right edge, nothing more.
        if (font.Escapement() == 0 && penX - margin >= buffer.width) break;
        // Glyphs without pixels still move the pen.
        if (!g->levels.empty()) DrawGlyph(buffer, *g, penX, penY, value);
        pen += g->advance;
    }
}
