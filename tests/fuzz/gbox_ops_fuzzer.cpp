// Decodes bytes into sequences of graph box operations (every public operation: settings with
// any values, layouts with any rectangle, the mapping, every drawing and plotting primitive,
// the cursor and font helpers, copies and assignment) and checks the box's invariants after
// each one. The sanitizers catch undefined behaviour (a double beyond the int range converted
// without the pixel rounding is one); the checks below catch corruption, draws beyond the tick
// limit, and surface coordinates that did not come from the box's own world-to-pixel mapping.

#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gbox/gbox.h"
#include "gbox/pixel.h"
#include "platform/gdi/buffer_surface.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/font.h"
#include "platform/gdi/surface.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Keeps every call a step hands to the surface, with its coordinates, so that each step can be
// checked against the mapping. Pixels, which a marker sets by the million, are only counted,
// with the first one and the box around them all.
class CallLog final : public Surface {
public:
    enum class Kind { Rectangle, MoveTo, LineTo, SetPixel, TextOut, SelectFont };
    struct Call {
        Kind kind;
        POINT a;  // rectangle's first corner, a line's start, the point of the other calls
        POINT b;  // rectangle's second corner, a line's end
        size_t length;
    };

    // The calls go to `store`, emptied here. Every run logs into the same store, which keeps
    // its capacity: a frame at the tick limit logs tens of thousands of calls, and growing a
    // fresh vector to that in every run was a tenth of the time of such runs.
    CallLog(RECT clip, std::vector<Call>& store) : calls(store), m_clip(clip) { calls.clear(); }
    RECT ClipBox() const override { return m_clip; }
    std::vector<Call>& calls;
    long long pixels = 0;
    POINT firstPixel{};
    RECT pixelBox{};  // inclusive bounds of every pixel set

    void Clear() {
        calls.clear();
        pixels = 0;
    }

    size_t Count(Kind kind, size_t from) const {
        size_t n = 0;
        for (size_t i = from; i < calls.size(); ++i) n += calls[i].kind == kind;
        return n;
    }

protected:
    void OnRectangle(const RECT& r) override {
        calls.push_back({Kind::Rectangle, {r.left, r.top}, {r.right, r.bottom}, 0});
    }
    void OnMoveTo(POINT to) override { calls.push_back({Kind::MoveTo, to, to, 0}); }
    void OnLineTo(POINT from, POINT to) override { calls.push_back({Kind::LineTo, from, to, 0}); }
    void OnSetPixel(int x, int y, COLORREF) override {
        if (pixels++ == 0) {
            firstPixel = POINT{x, y};
            pixelBox = RECT{x, y, x, y};
        }
        pixelBox = RECT{std::min(pixelBox.left, x), std::min(pixelBox.top, y),
                        std::max(pixelBox.right, x), std::max(pixelBox.bottom, y)};
    }
    // A block counts as the pixels it covers, column by column from the left as the default
    // would set them one by one.
    void OnSetPixelBlock(const RECT& block, COLORREF) override {
        const long long count =
            (int64_t{block.right} - block.left + 1) * (int64_t{block.bottom} - block.top + 1);
        if (pixels == 0) {
            firstPixel = POINT{block.left, block.top};
            pixelBox = block;
        }
        pixels += count;
        pixelBox =
            RECT{std::min(pixelBox.left, block.left), std::min(pixelBox.top, block.top),
                 std::max(pixelBox.right, block.right), std::max(pixelBox.bottom, block.bottom)};
    }
    void OnTextOut(int x, int y, std::string_view text) override {
        calls.push_back({Kind::TextOut, {x, y}, {x, y}, text.size()});
    }
    void OnSelectFont(const LogicalFont&) override {
        calls.push_back({Kind::SelectFont, {}, {}, 0});
    }

private:
    RECT m_clip;
};
using Kind = CallLog::Kind;

double AnyDouble(FuzzedDataProvider& in) {
    // clang-format off
    constexpr double kSpecial[] = {
        0.0, -0.0, 1.0, -1.0, 0.5, 1e-9, 1e-300, 5e-324, 1e308, -1e308,
        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), 2147483647.5, -2147483648.5, 2147483648.0,
        -2147483649.0, 4294967296.0, 3.16, 0.0555, 1e15, 9007199254740993.0};
    // clang-format on
    if (in.ConsumeBool()) return in.PickValueInArray(kSpecial);
    return in.ConsumeFloatingPoint<double>();
}

// True for one of n values of the next choice (n up to 256: one byte). The value is the middle
// one: a used-up input reads as 0, and the fuzzer writes runs of 0x00 and 0xFF far more often
// than other bytes, so an end value would come much more often than once in n.
bool OneIn(FuzzedDataProvider& in, int n) {
    return in.ConsumeIntegralInRange<int>(0, n - 1) == n / 2;
}

// Ints at the edges of what the box treats differently: zero and one, percentages at and past
// 100, the 32-bit limits. kTickLimitEdges are the tick limit's floor and ceiling and one past
// each.
// clang-format off
constexpr int kEdgeInts[] = {0, 1, -1, 2, 4, 100, 101, 1 << 20, std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1};
// clang-format on
constexpr int kTickLimitEdges[] = {4096, 4097, 32768, 32769};

// Half the time one of the edge values, each as likely as another; else any int.
int AnyInt(FuzzedDataProvider& in) {
    if (!in.ConsumeBool()) return in.ConsumeIntegral<int>();
    constexpr size_t kEdges = std::size(kEdgeInts);
    const size_t i = in.ConsumeIntegralInRange<size_t>(0, kEdges + std::size(kTickLimitEdges) - 1);
    return i < kEdges ? kEdgeInts[i] : kTickLimitEdges[i - kEdges];
}

// A tick count: as AnyInt, but a count at the edges of the tick limit comes once in 256 choices,
// not once in 8. A frame at the limit's floor draws 8194 tick lines and 4098 labels, hundreds of
// times the default frame's work, and makes the same checks as a smaller one; at one in 8 such
// frames took most of the fuzzer's time. Inputs that hold such a
// count stay in the corpus, so the fuzzer still draws several of these frames a second.
int TickCount(FuzzedDataProvider& in) {
    if (OneIn(in, 256)) return in.PickValueInArray(kTickLimitEdges);
    return in.ConsumeBool() ? in.PickValueInArray(kEdgeInts) : in.ConsumeIntegral<int>();
}

RECT AnyRect(FuzzedDataProvider& in) {
    return RECT{AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in)};
}

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct World {
    double xMin, yMin, xMax, yMax;
};
World GetWorld(const GBox& box) {
    World w{};
    box.GetWorld(&w.xMin, &w.yMin, &w.xMax, &w.yMax);
    return w;
}

void CheckRecord(const GBox& box) {
    int l, t, r, b;
    box.GetScreenPercent(&l, &t, &r, &b);
    Check(0 <= l && l <= r && r <= 100, "left/right percentages");
    Check(0 <= t && t <= b && b <= 100, "top/bottom percentages");
    Check(l < r || (l == 100 && r == 100), "equal left/right only at 100");
    Check(t < b || (t == 100 && b == 100), "equal top/bottom only at 100");
    const GBox::Mapping m = box.GetMapping();
    Check(std::isfinite(m.xScale) && std::isfinite(m.yScale) && std::isfinite(m.xOffset) &&
              std::isfinite(m.yOffset),
          "finite mapping");
}

// Two boxes agree in every readable field.
void CheckEqual(const GBox& a, const GBox& b) {
    int pa[4], pb[4];
    a.GetScreenPercent(&pa[0], &pa[1], &pa[2], &pa[3]);
    b.GetScreenPercent(&pb[0], &pb[1], &pb[2], &pb[3]);
    int ta[6], tb[6];
    a.GetTicks(&ta[0], &ta[1], &ta[2], &ta[3], &ta[4], &ta[5]);
    b.GetTicks(&tb[0], &tb[1], &tb[2], &tb[3], &tb[4], &tb[5]);
    const World wa = GetWorld(a), wb = GetWorld(b);
    Check(std::memcmp(pa, pb, sizeof pa) == 0 && std::memcmp(ta, tb, sizeof ta) == 0 &&
              Same(wa.xMin, wb.xMin) && Same(wa.yMin, wb.yMin) && Same(wa.xMax, wb.xMax) &&
              Same(wa.yMax, wb.yMax) && a.GetMapping() == b.GetMapping() &&
              a.GetPenPos() == b.GetPenPos() && a.m_title == b.m_title &&
              a.m_roundScales == b.m_roundScales && a.m_showTicks == b.m_showTicks &&
              a.m_showLabels == b.m_showLabels && a.m_fatBorder == b.m_fatBorder &&
              a.m_visible == b.m_visible,
          "a copy equals its source");
}

// Every tick line of one edge starts on that edge: x ticks on the bottom row, y ticks on the
// left column. Lines of an edge come as MoveTo/LineTo pairs, x ticks first.
void CheckFrame(const GBox& box, const CallLog& log, size_t from) {
    if (!box.m_visible) {
        Check(log.calls.size() == from, "an invisible box draws no frame");
        return;
    }
    const RECT frame = box.GetPixelRect();
    size_t k = from;
    if (box.m_fatBorder) {
        const CallLog::Call& outer = log.calls.at(k++);
        Check(outer.kind == Kind::Rectangle, "outer rectangle first");
        Check(outer.a.x <= frame.left && outer.b.x >= frame.right, "outer rectangle outside");
    }
    const CallLog::Call& inner = log.calls.at(k++);
    Check(inner.kind == Kind::Rectangle && inner.a == POINT{frame.left, frame.top} &&
              inner.b == POINT{frame.right, frame.bottom},
          "frame at the box's pixel rectangle");

    int xTicks, yTicks, xPct, yPct, xDigits, yDigits;
    box.GetTicks(&xTicks, &yTicks, &xPct, &yPct, &xDigits, &yDigits);
    const int64_t xLimit = GBox::TickLimit(int64_t{frame.right} - frame.left);
    const int64_t yLimit = GBox::TickLimit(int64_t{frame.bottom} - frame.top);
    const int64_t xLines = box.m_showTicks && xTicks > 0 && xTicks <= xLimit ? xTicks + 1LL : 0;
    const int64_t yLines = box.m_showTicks && yTicks > 0 && yTicks <= yLimit ? yTicks + 1LL : 0;
    int64_t lines = 0, labels = 0;
    for (size_t i = k; i < log.calls.size(); ++i) {
        lines += log.calls[i].kind == Kind::LineTo;
        labels += log.calls[i].kind == Kind::TextOut;
    }
    Check(lines == xLines + yLines,
          "tick lines: count + 1 per edge within the limit, none beyond it");
    Check(labels <= (xLines + 1) / 2 + (yLines + 1) / 2, "at most one label per major tick");
    for (int64_t i = 0; i < xLines + yLines; ++i, k += 2) {
        const CallLog::Call& line = log.calls.at(k + 1);
        Check(log.calls.at(k).kind == Kind::MoveTo && line.kind == Kind::LineTo, "tick pairs");
        if (i < xLines) {
            Check(line.a.y == frame.bottom && line.b.x == line.a.x, "x tick hangs from the bottom");
        } else {
            Check(line.a.x == frame.left && line.b.y == line.a.y, "y tick points from the left");
        }
    }
}

// Draws what a step handed to the log once more on a surface with pixels of its own, where the
// raster rules clip every line, rectangle and block to the buffer: the sanitizer sees any write
// outside it. Each marker or pixel comes again as the block around its pixels.
void DrawOnPixels(const CallLog& log, HDC pixels) {
    for (const CallLog::Call& call : log.calls) {
        switch (call.kind) {
            case Kind::Rectangle: Rectangle(pixels, call.a.x, call.a.y, call.b.x, call.b.y); break;
            case Kind::MoveTo: MoveToEx(pixels, call.a.x, call.a.y, nullptr); break;
            case Kind::LineTo: LineTo(pixels, call.b.x, call.b.y); break;
            default: break;
        }
    }
    if (log.pixels > 0) {
        const RECT& b = log.pixelBox;
        SetPixelBlock(pixels, b.left, b.top, b.right, b.bottom, 160);
    }
}

// The pixels of the redraw. One buffer for the largest surface is allocated once, not one a
// run: allocating and clearing up to a megapixel took nine tenths of the fuzzer's time. A surface
// of n pixels lies at the end of it, and the sanitizer is told that every other pixel of the
// buffer is not to be touched, so a write before or after the surface's pixels is caught as on
// a buffer of its own (past the buffer's end lies the allocation's own guard). The pixels are
// not cleared: the redraw only writes them.
class PixelPool {
public:
    static constexpr int kMaxSide = 1024;

    PixelBuffer Take(int width, int height) {
        ASAN_POISON_MEMORY_REGION(m_open.data(), m_open.size_bytes());
        const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
        // The first pixel starts a granule of the sanitizer's shadow (8 bytes, two pixels), so
        // the pixel just before it can be marked; an odd count leaves one marked pixel after.
        uint32_t* const bits = m_bits.get() + kPixels - (n + 1) / 2 * 2;
        m_open = std::span(bits, n);
        ASAN_UNPOISON_MEMORY_REGION(m_open.data(), m_open.size_bytes());
        // An empty surface has no bits, as an empty buffer of its own would have: its drawing
        // then goes to the surface's hooks.
        return PixelBuffer{n == 0 ? nullptr : bits, width, height, width};
    }

private:
    static constexpr size_t kPixels = size_t{kMaxSide} * kMaxSide;

    std::unique_ptr<uint32_t[]> m_bits = [] {
        std::unique_ptr<uint32_t[]> bits(new uint32_t[kPixels]);
        ASAN_POISON_MEMORY_REGION(bits.get(), kPixels * sizeof(uint32_t));
        return bits;
    }();
    std::span<uint32_t> m_open;  // the pixels the current surface may write
};

// A box laid out on a surface of that size, drawn and plotted at random.
constexpr int kSteps = 32;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    GBox boxes[2];
    CFont font;
    // Sides mostly up to 32 pixels, one surface in 64 up to 256 and one in 1024 up to the
    // largest. The raster rules clip alike at every size, but every fill of a frame's inside or
    // of a marker costs what the surface holds, a thousand times more for a megapixel than for
    // 32 x 32.
    const int most = !OneIn(in, 64) ? 32 : OneIn(in, 16) ? PixelPool::kMaxSide : 256;
    const RECT clip{0, 0, in.ConsumeIntegralInRange<int>(0, most),
                    in.ConsumeIntegralInRange<int>(0, most)};
    static std::vector<CallLog::Call> store;
    CallLog log(clip, store);
    HDC dc = log.hdc();
    static PixelPool pool;
    BufferSurface pixels(pool.Take(clip.right, clip.bottom));

    for (int step = 0; step < kSteps && in.remaining_bytes() > 0; ++step) {
        GBox& box = boxes[in.ConsumeIntegralInRange<int>(0, 1)];
        const GBox& other = boxes[in.ConsumeIntegralInRange<int>(0, 1)];
        log.Clear();
        const POINT pen = box.GetPenPos();
        switch (in.ConsumeIntegralInRange<int>(0, 22)) {
            case 0: box.SetScreenPercent(AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in)); break;
            case 1: {
                box.m_roundScales = in.ConsumeBool() ? AnyInt(in) : 0;
                const World w{AnyDouble(in), AnyDouble(in), AnyDouble(in), AnyDouble(in)};
                box.SetWorld(w.xMin, w.yMin, w.xMax, w.yMax);
                const World got = GetWorld(box);
                if (!box.m_roundScales) {
                    Check(Same(got.xMin, w.xMin) && Same(got.yMin, w.yMin) &&
                              Same(got.xMax, w.xMax) && Same(got.yMax, w.yMax),
                          "an unrounded window is stored as passed");
                } else {
                    Check(!(w.xMin <= w.xMax) || got.xMin <= got.xMax, "rounding keeps x order");
                    Check(!(w.yMin <= w.yMax) || got.yMin <= got.yMax, "rounding keeps y order");
                    Check(!std::isfinite(w.xMin + w.xMax) ||
                              (std::isfinite(got.xMin) && std::isfinite(got.xMax)),
                          "rounding a finite x range stays finite");
                    Check(!std::isfinite(w.yMin + w.yMax) ||
                              (std::isfinite(got.yMin) && std::isfinite(got.yMax)),
                          "rounding a finite y range stays finite");
                }
                break;
            }
            case 2: {
                int t[6] = {TickCount(in), TickCount(in)};
                for (int& v : std::span(t).subspan(2)) v = AnyInt(in);
                box.SetTicks(t[0], t[1], t[2], t[3], t[4], t[5]);
                int got[6];
                box.GetTicks(&got[0], &got[1], &got[2], &got[3], &got[4], &got[5]);
                Check(std::memcmp(t, got, sizeof t) == 0, "ticks stored as passed");
                break;
            }
            case 3: {
                box.m_showTicks = AnyInt(in);
                box.m_showLabels = AnyInt(in);
                box.m_fatBorder = AnyInt(in);
                box.m_visible = AnyInt(in);
                box.m_title = CString(std::string_view(in.ConsumeRandomLengthString(64)));
                break;
            }
            case 4: box.Layout(AnyRect(in)); break;
            case 5: {
                const double x = AnyDouble(in), y = AnyDouble(in);
                const int check = AnyInt(in);
                const POINT p = box.WorldToPixel(x, y, check);
                if (!box.m_visible || (check && !box.InWorld(x, y))) {
                    Check(p == POINT{0, 0}, "no pixel to give is (0, 0)");
                }
                Check(!box.InWorld(x, y) || (x == x && y == y), "NaN is outside");
                break;
            }
            case 6: {
                double x = 0, y = 0;
                const int inside = box.PixelToWorld(AnyInt(in), AnyInt(in), &x, &y);
                Check(std::isfinite(x) && std::isfinite(y), "finite world values");
                // An axis without a scale writes its minimum and reports outside, in the window or
                // not.
                Check(inside == 0 || (inside == 1 && box.InWorld(x, y)),
                      "inside means in the world window");
                break;
            }
            case 7: {
                const RECT r = box.GetPixelRect();
                if (!box.m_visible) Check(r == RECT{0, 0, 0, 0}, "invisible box has no rectangle");
                break;
            }
            case 8:
                box.DrawFrame(dc);
                CheckFrame(box, log, 0);
                break;
            case 9: {
                box.DrawTitle(dc);
                Check(log.calls.size() == 1 && log.calls[0].kind == Kind::TextOut &&
                          log.calls[0].length == static_cast<size_t>(box.m_title.GetLength()),
                      "the title is one text of its length");
                break;
            }
            case 10: {
                box.Draw(dc, AnyRect(in));
                Check(!log.calls.empty() && log.calls.back().kind == Kind::TextOut,
                      "draw ends with the title");
                log.calls.pop_back();
                CheckFrame(box, log, 0);
                break;
            }
            case 11: {
                const double x = AnyDouble(in), y = AnyDouble(in);
                const int drew =
                    box.PlotPixel(dc, x, y, in.ConsumeIntegral<uint32_t>(), AnyInt(in));
                Check(log.calls.empty() && log.pixels == drew, "one pixel when drawn");
                if (drew) Check(log.firstPixel == box.WorldToPixel(x, y, 0), "pixel mapped");
                break;
            }
            case 12: {
                const double x = AnyDouble(in), y = AnyDouble(in);
                const int half = AnyInt(in);
                const int drew =
                    box.PlotMarker(dc, x, y, half, in.ConsumeIntegral<uint32_t>(), AnyInt(in));
                const long long area = static_cast<long long>(clip.right) * clip.bottom;
                Check(log.calls.empty() && log.pixels <= area, "marker bounded by the surface");
                const POINT c = box.WorldToPixel(x, y, 0);
                const int64_t h = half;
                const RECT& b = log.pixelBox;
                Check(log.pixels == 0 ||
                          (b.left >= clip.left && b.right < clip.right && b.top >= clip.top &&
                           b.bottom < clip.bottom && b.left >= c.x - h && b.right <= c.x + h &&
                           b.top >= c.y - h && b.bottom <= c.y + h),
                      "marker pixels inside the surface, around the mapped centre");
                Check(drew || log.pixels == 0, "a refused marker draws nothing");
                break;
            }
            case 13: {
                const double x = AnyDouble(in), y = AnyDouble(in);
                box.MoveToWorld(x, y);
                Check(log.calls.empty(), "moving the pen draws nothing");
                Check(box.GetPenPos() == box.WorldToPixel(x, y, 0), "pen at the mapped point");
                break;
            }
            case 14: {
                const double x = AnyDouble(in), y = AnyDouble(in);
                box.LineToWorld(dc, x, y, AnyInt(in));
                if (log.calls.empty()) {
                    Check(box.GetPenPos() == pen, "a refused line leaves the pen");
                } else {
                    const CallLog::Call& line = log.calls.back();
                    Check(line.kind == Kind::LineTo && line.a == pen &&
                              line.b == box.WorldToPixel(x, y, 0) && box.GetPenPos() == line.b,
                          "a line runs from the pen to the mapped point");
                }
                break;
            }
            case 15: {
                const double x = AnyDouble(in), y = AnyDouble(in);
                box.DrawCross(dc, x, y);
                Check(box.GetPenPos() == pen, "cross keeps the pen");
                Check(log.Count(Kind::LineTo, 0) == (box.m_visible ? 2u : 0u),
                      "a cross is two lines");
                break;
            }
            case 16: {
                const double x = AnyDouble(in), y = AnyDouble(in);
                const std::string text = in.ConsumeRandomLengthString(32);
                box.TextAt(dc, x, y, CString(std::string_view(text)));
                Check(log.calls.size() == 1 && log.calls[0].a == box.WorldToPixel(x, y, 0) &&
                          log.calls[0].length == text.size(),
                      "text at the mapped point");
                break;
            }
            case 17: {
                int px = -7, py = -7;
                CString caption = "old";
                box.GetCaption(AnyInt(in), AnyInt(in), &px, &py, &caption);
                Check(log.calls.empty(), "a caption draws nothing");
                Check(box.m_visible ? caption.view().substr(0, box.m_title.view().size()) ==
                                          box.m_title.view()
                                    : caption.IsEmpty() && px == 0 && py == 0,
                      "caption starts with the title");
                break;
            }
            case 18: GBox::MakeFont(AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in), font); break;
            case 19: {
                switch (in.ConsumeIntegralInRange<int>(0, 2)) {
                    case 0:
                        box = other;
                        CheckEqual(box, other);
                        break;
                    case 1: {
                        GBox copy(other);
                        CheckEqual(copy, other);
                        box = copy;
                        CheckEqual(box, other);
                        break;
                    }
                    default: {
                        const GBox before(box);
                        GBox& self = box;
                        box = self;
                        CheckEqual(box, before);
                        break;
                    }
                }
                break;
            }
            case 20: {
                double lo = AnyDouble(in), hi = AnyDouble(in);
                const World before = GetWorld(box);
                box.RoundScale(lo, hi);
                const World after = GetWorld(box);
                Check(Same(before.xMin, after.xMin) && Same(before.yMax, after.yMax),
                      "RoundScale touches no field");
                break;
            }
            case 21: {
                const int wait = AnyInt(in);
                GBox::SetWaitCursor(wait);
                const HCURSOR now = GetCursor();
                Check(now != nullptr && now->id == (wait == 1 ? IDC_WAIT : IDC_ARROW),
                      "wait cursor only for 1");
                break;
            }
            case 22: {
                const int64_t edge = in.ConsumeIntegral<int64_t>();
                const int64_t limit = GBox::TickLimit(edge);
                Check(limit >= 4096 && limit <= 32768, "tick limit within its bounds");
                break;
            }
        }
        DrawOnPixels(log, pixels.hdc());
        CheckRecord(box);
    }
    return 0;
}
