#pragma once
// A plot's frame laid out from its texts, and the texts around it: the title above the frame,
// the x axis's title under its labels, the y axis's title left of its labels running upward.
// For a caller that places the box in pixels (GBox::LayoutFrame) rather than by percentages:
// the graph box widget.
//
// The margins are the texts' extents as the surface measures them, in the box's fonts
// (gbox/box_fonts.h): labels in the frame font, the title in the title font, axis titles in
// the axis title font. From the client's edges inward:
//   top     the title's height and 6 pixels when there is a title, else 4, and at least half
//           a y label's height, which stands out above the frame's top;
//   left    4, the y title's height and 6 when there is one, the widest y label, 3, the ticks,
//           and at least half the first x label, which stands out before the frame's left;
//   bottom  4, the x title's height and 4 when there is one, a label's height, 2, the ticks;
//   right   6, and at least half the last x label, which stands out beyond the frame's right.
// The labels depend on the frame (as many as fit), so the frame is worked out again from the
// labels of the last one, keeping the wider margins, until the labels fit the frame they were
// chosen for (at most four times; the margins only grow, so it settles). The box's tick
// lengths are set to about 5 pixels for the frame's extent. A client too small for its texts
// gets a frame of at least one pixel, at its middle.

#include <string>

#include "gbox/gbox.h"
#include "gbox/gbox_export.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/types.h"

struct PlotTexts {
    std::u16string title;
    std::u16string xTitle;
    std::u16string yTitle;
};

// Lays the box out in a client of that size (from (0, 0)) from its texts, with nice ticks on:
// LayoutFrame with the frame worked out above, which it returns.
KORRIN_GBOX_EXPORT RECT LayOutPlot(HDC hdc, GBox& box, SIZE client, const PlotTexts& texts);

// The three texts (TextOutW) around the laid-out box's frame, in their fonts: the title centred
// above the frame, the x title centred under the x labels, the y title centred beside the frame,
// running upward, left of the y labels. Empty texts are not drawn.
KORRIN_GBOX_EXPORT void DrawPlotTitles(HDC hdc, const GBox& box, SIZE client,
                                       const PlotTexts& texts);
