#include "app/scene.h"

#include <cmath>

#include "gbox/box_fonts.h"
#include "platform/gdi/text.h"

namespace {

constexpr COLORREF kMarkerColor = 160;  // RGB(160, 0, 0), dark red
constexpr int kMarkerHalfSize = 1;      // 3 x 3 pixels

}  // namespace

void DrawScene(HDC hdc, RECT client, GBox& box, const ClickReadout& readout) {
    box.Layout(client);

    BoxFontSelection fonts(hdc);
    fonts.Select(kTitleFont);
    box.DrawTitle(hdc);
    fonts.Select(kFrameFont);
    box.DrawFrame(hdc);
    fonts.Select(kTextFont);

    GBox::SetWaitCursor(1);
    double t = 0.0;
    box.MoveToWorld(0.0, 0.0);
    box.DrawCross(hdc, 0.0, 0.0);
    // t is accumulated, so it drifts above the multiples of 0.01: the hundredth point has
    // t = 1.0000000000000007, outside a world window that ends at 1.0, and the last one
    // 2.0000000000000013. The body runs 200 times.
    do {
        t += 0.01;
        const double y = std::sin(6.28 * t) * std::sin(6.28 * t);
        box.LineToWorld(hdc, t, y, 1);
        box.PlotMarker(hdc, t, y, kMarkerHalfSize, kMarkerColor, 1);
    } while (t < 2.0);

    const CString line1 = FormatText("x =%5.4f y=%5.4f", readout.x, readout.y);
    const CString line2 = FormatText("Px=%d     Py=%d", readout.pixel.x, readout.pixel.y);
    TextOutA(hdc, 10, 10, line1.c_str(), line1.GetLength());
    TextOutA(hdc, 10, 30, line2.c_str(), line2.GetLength());
    box.TextAt(hdc, 0.0, 0.0, "Origin");
    GBox::SetWaitCursor(0);
}

int TakeClick(const GBox& box, POINT point, ClickReadout& readout) {
    double x = 0.0;
    double y = 0.0;
    if (box.PixelToWorld(point.x, point.y, &x, &y) == 0) return 0;
    readout = ClickReadout{point, x, y};
    return 1;
}
