// Decodes bytes into sequences of graph box operations (settings with any values, layouts with
// any rectangle, every drawing and plotting primitive, copies) and checks the box's invariants
// after each one. The sanitizers catch undefined behaviour; the checks below catch corruption.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "gbox/gbox.h"
#include "platform/font.h"
#include "platform/surface.h"

namespace {

// Counts what a call sequence hands to the surface; a draw's calls must stay within the tick
// limit, whatever the settings.
class CountingSurface final : public Surface {
public:
    explicit CountingSurface(RECT clip) : m_clip(clip) {}
    RECT ClipBox() const override { return m_clip; }
    long long calls = 0;
    long long lines = 0;

protected:
    void OnRectangle(const RECT&) override { ++calls; }
    void OnMoveTo(POINT) override { ++calls; }
    void OnLineTo(POINT, POINT) override {
        ++calls;
        ++lines;
    }
    void OnSetPixel(int, int, COLORREF) override { ++calls; }
    void OnTextOut(int, int, std::string_view) override { ++calls; }
    void OnSelectFont(const LogicalFont&) override { ++calls; }

private:
    RECT m_clip;
};

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

double AnyDouble(FuzzedDataProvider& in) {
    constexpr double kSpecial[] = {
        0.0, -0.0, 1.0, -1.0, 0.5, 1e-9, 1e-300, 5e-324, 1e308, -1e308,
        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), 2147483647.5, -2147483648.5, 3.16, 0.0555};
    if (in.ConsumeBool()) return in.PickValueInArray(kSpecial);
    return in.ConsumeFloatingPoint<double>();
}

int AnyInt(FuzzedDataProvider& in) {
    constexpr int kSpecial[] = {0, 1, -1, 2, 4, 100, 101, 4096, 4097, 1 << 20, (1 << 20) + 1,
                                std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    if (in.ConsumeBool()) return in.PickValueInArray(kSpecial);
    return in.ConsumeIntegral<int>();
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

// A draw makes at most two rectangles, 2 * (limit + 1) tick lines per edge and as many labels.
constexpr long long kMaxDrawCalls = 2 + 2 * (2 * (32768LL + 1)) * 2 + 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    GBox boxes[2];
    CFont font;
    const RECT clip{0, 0, in.ConsumeIntegralInRange<int>(0, 4096),
                    in.ConsumeIntegralInRange<int>(0, 4096)};
    CountingSurface surface(clip);
    HDC dc = surface.hdc();

    for (int step = 0; step < 32 && in.remaining_bytes() > 0; ++step) {
        GBox& box = boxes[in.ConsumeIntegralInRange<int>(0, 1)];
        const GBox& other = boxes[in.ConsumeIntegralInRange<int>(0, 1)];
        const long long before = surface.calls;
        bool drew = false;
        switch (in.ConsumeIntegralInRange<int>(0, 19)) {
            case 0: box.SetScreenPercent(AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in)); break;
            case 1: {
                box.m_roundScales = in.ConsumeBool();
                box.SetWorld(AnyDouble(in), AnyDouble(in), AnyDouble(in), AnyDouble(in));
                break;
            }
            case 2:
                box.SetTicks(AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in),
                             AnyInt(in));
                break;
            case 3: {
                box.m_showTicks = AnyInt(in);
                box.m_showLabels = AnyInt(in);
                box.m_fatBorder = AnyInt(in);
                box.m_visible = AnyInt(in);
                box.m_title = in.ConsumeRandomLengthString(64).c_str();
                break;
            }
            case 4: box.Layout(RECT{AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in)}); break;
            case 5: (void)box.WorldToPixel(AnyDouble(in), AnyDouble(in), AnyInt(in)); break;
            case 6: {
                double x = 0, y = 0;
                const int inside = box.PixelToWorld(AnyInt(in), AnyInt(in), &x, &y);
                Check(std::isfinite(x) && std::isfinite(y), "finite world values");
                Check(inside == 0 || inside == 1, "flag");
                break;
            }
            case 7: (void)box.GetPixelRect(); break;
            case 8: box.DrawFrame(dc); drew = true; break;
            case 9: box.DrawTitle(dc); break;
            case 10: box.Draw(dc, RECT{AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in)}); drew = true; break;
            case 11: box.PlotPixel(dc, AnyDouble(in), AnyDouble(in), in.ConsumeIntegral<uint32_t>(), AnyInt(in)); break;
            case 12: {
                box.PlotMarker(dc, AnyDouble(in), AnyDouble(in), AnyInt(in),
                               in.ConsumeIntegral<uint32_t>(), AnyInt(in));
                const long long area = static_cast<long long>(clip.right) * clip.bottom;
                Check(surface.calls - before <= area, "marker bounded by the surface");
                break;
            }
            case 13: box.MoveToWorld(AnyDouble(in), AnyDouble(in)); break;
            case 14: box.LineToWorld(dc, AnyDouble(in), AnyDouble(in), AnyInt(in)); break;
            case 15: {
                const POINT pen = box.GetPenPos();
                box.DrawCross(dc, AnyDouble(in), AnyDouble(in));
                Check(box.GetPenPos() == pen, "cross keeps the pen");
                break;
            }
            case 16: box.TextAt(dc, AnyDouble(in), AnyDouble(in), CString(in.ConsumeRandomLengthString(32).c_str())); break;
            case 17: {
                int px, py;
                CString caption;
                box.GetCaption(AnyInt(in), AnyInt(in), &px, &py, &caption);
                break;
            }
            case 18: GBox::MakeFont(AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in), font); break;
            case 19: {
                if (in.ConsumeBool()) {
                    box = other;
                } else {
                    GBox copy(other);
                    box = copy;
                }
                Check(box.GetMapping() == other.GetMapping(), "copies carry the mapping");
                break;
            }
        }
        if (drew) Check(surface.calls - before <= kMaxDrawCalls, "draw within the tick limit");
        CheckRecord(box);
    }
    return 0;
}
