// Draws a graph box with a parabola on a recording surface and prints the recorded calls, one a
// line, with nothing of Qt:
//   box-trace
// A program of its own, built with make against the installed package's korrin-gbox.pc.

#include <cstdio>

#include "gbox/gbox.h"
#include "platform/gdi/recording_surface.h"

int main() {
    RecordingSurface surface(RECT{0, 0, 320, 200});
    HDC dc = surface.hdc();

    GBox box;
    box.m_title = "parabola";
    box.SetWorld(-1.0, 0.0, 1.0, 1.0);
    box.Draw(dc, RECT{0, 0, 320, 200});
    box.MoveToWorld(-1.0, 1.0);
    for (int i = 1; i <= 20; ++i) {
        const double x = -1.0 + i * 0.1;
        box.LineToWorld(dc, x, x * x, 1);
    }
    std::fputs(surface.trace().c_str(), stdout);
    return surface.lines().empty() ? 1 : 0;
}
