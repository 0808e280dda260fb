#pragma once
// GBox: a graph box. It owns a world window (m_xMin..m_xMax by m_yMin..m_yMax, world y growing
// upward), places itself in a client rectangle by four screen percentages, maps world points to
// client pixels and back, and draws its frame, ticks, labels, title and plotted data onto a
// drawing surface.
//
// A box is a plain value: copies share nothing and carry the mapping of the last Layout.
// Settings are repaired, never refused; nothing here fails or throws.

#include <cstdint>

#include "gbox/axis.h"
#include "gbox/gbox_export.h"
#include "gbox/pixel.h"
#include "gbox/ticks.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/gdi/types.h"

class CFont;

class KORRIN_GBOX_EXPORT GBox {
public:
    // The four numbers of the linear mapping:
    //   column = x * xScale - xOffset, row = y * yScale - yOffset (before rounding).
    struct Mapping {
        double xScale;
        double yScale;
        double xOffset;
        double yOffset;
        friend bool operator==(const Mapping&, const Mapping&) = default;
    };

    // A box with the defaults: percentages 50, 10, 90, 90 (left, top, right, bottom), world
    // -0.5..1.0 by -1.0..1.0, ticks 4, 8, 4, 4, 2, 2, title "tobrel", every flag on, pen at
    // (100, 0). The mapping starts as all zeros, so every world point maps to (0, 0) until the
    // first Layout.
    GBox();
    GBox(const GBox&) = default;
    GBox& operator=(const GBox&) = default;
    virtual ~GBox();

    // --- Settings -------------------------------------------------------------------------

    // Stores the four edges, in percent of the client width (left, right) and height (top,
    // bottom), after four tests in this order:
    //   left   becomes 1   when left < 0, left > 100 or left >= right (right as passed);
    //   right  becomes 100 when right < 0, right > 100 or right <= left (left after its test);
    //   top    becomes 1   when top < 0, top > 100 or top >= bottom (bottom as passed);
    //   bottom becomes 100 when bottom < 0, bottom > 100 or bottom <= top (top after its test).
    // Afterwards 0 <= left <= right <= 100 and 0 <= top <= bottom <= 100.
    void SetScreenPercent(int left, int top, int right, int bottom);
    void GetScreenPercent(int* left, int* top, int* right, int* bottom) const;

    // Stores the world window, corner by corner. When m_roundScales is on at the time of the
    // call, each range is first widened by RoundScale. Equal or reversed bounds are stored as
    // they come.
    void SetWorld(double xMin, double yMin, double xMax, double yMax);
    void GetWorld(double* xMin, double* yMin, double* xMax, double* yMax) const;

    // Stores the tick settings unchecked: tick intervals along x and y, tick lengths in percent
    // (x ticks of the y range, y ticks of the x range), and decimals of the labels.
    void SetTicks(int xTicks, int yTicks, int xTickPct, int yTickPct, int xDigits, int yDigits);
    void GetTicks(int* xTicks, int* yTicks, int* xTickPct, int* yTickPct, int* xDigits,
                  int* yDigits) const;

    // Widens min..max to multiples of a power of ten. With d = max - min:
    //   n = trunc(log10(d) + 0.5) - 1 (truncated toward zero), step = 10^n,
    //   min = floor(min / step + 0.0555) * step, max = ceil(max / step - 0.0555) * step.
    // So 0.03..9.97 gives 0..10 (step 1), and a bound at most 0.0555 of a step outside a
    // multiple is pulled back to it: -0.05..10.05 also gives 0..10. For d below about 0.316 the
    // truncation moves n up: 0.12..0.31 gives 0.1..0.4.
    // Left unchanged: d not above 1e-9 (equal or reversed bounds, NaN), a range that is not
    // finite, and a range whose rounded bounds would not be finite (near the double limits).
    void RoundScale(double& min, double& max);

    // --- Mapping --------------------------------------------------------------------------

    // Places the box in the client rectangle and fits the world window into that place. Only
    // the rectangle's width and height count: the pixel edges are measured from pixel 0, so
    // (10, 10, 810, 610) lays out exactly like (0, 0, 800, 600). With wp = width / 100.0 and
    // hp = height / 100.0 the edges are RoundToPixel(m_leftPct * wp) and so on; then
    //   xScale = (pxRight - pxLeft) / (xMax - xMin),  xOffset = xScale * xMin - pxLeft,
    //   yScale = (pxTop - pxBottom) / (yMax - yMin),  yOffset = yScale * yMin - pxBottom.
    // An axis whose world range is empty or not finite, or whose scale or offset would not be
    // finite, gets scale 0: every world value maps to the box's left (x) or bottom (y) edge.
    // The mapping is therefore always finite. Works the same for an invisible box.
    void Layout(RECT client);
    // Places the box on the pixel rectangle itself, edges as GetPixelRect gives them (left and
    // top take xMin and yMax, right and bottom xMax and yMin), instead of by the percentages:
    // for a caller that works its margins out in pixels (the widget, from its texts). The
    // mapping is then Layout's for those edges.
    void LayoutFrame(RECT frame);

    // The pixel of a world point, each coordinate RoundToPixel(v * scale - offset). Gives (0, 0)
    // when the box is invisible, or when rangeCheck is nonzero and the point lies outside the
    // world window (bounds included; NaN is outside). With the check off, points outside the
    // window map beyond the box's edges; values beyond the 32-bit range saturate.
    POINT WorldToPixel(double x, double y, int rangeCheck) const;

    // The box's pixel rectangle: the pixels of (xMin, yMax) and (xMax, yMin), range check off;
    // (0, 0, 0, 0) for an invisible box.
    RECT GetPixelRect() const;

    // Converts a pixel back to world coordinates with the mapping of the last Layout, whether
    // the box is visible or not: x = (px + xOffset) / xScale, y = (py + yOffset) / yScale, no
    // half-pixel correction. Both are always written. Returns 1 when the point passes the range
    // check, 0 otherwise. An axis with scale 0 (a box of no width or height) has no world value
    // to give: it writes that axis's minimum (0 when the minimum is not finite) and the result
    // is 0. Likewise when a quotient would not be finite.
    int PixelToWorld(int px, int py, double* x, double* y) const;

    // True when xMin <= x <= xMax and yMin <= y <= yMax; false for NaN and reversed windows, and
    // for a value at or below 0 on a logarithmic axis.
    bool InWorld(double x, double y) const;

    // The scales of the axes (gbox/axis.h), linear unless set. A logarithmic axis maps
    // log10(v): the mapping, the range check (only v > 0), the frame's ticks and labels and the
    // rounding of SetWorld (to whole decades) follow it. Like the other settings, it takes
    // effect at the next Layout.
    void SetAxisScales(AxisScale x, AxisScale y);
    AxisScale XAxisScale() const { return m_xAxisScale; }
    AxisScale YAxisScale() const { return m_yAxisScale; }
    // The mapping of each axis as the last Layout left it, on the axis's scale.
    AxisMap XAxis() const { return AxisMap{m_xScale, m_xOffset, m_xAxisScale}; }
    AxisMap YAxis() const { return AxisMap{m_yScale, m_yOffset, m_yAxisScale}; }

    Mapping GetMapping() const { return Mapping{m_xScale, m_yScale, m_xOffset, m_yOffset}; }
    POINT GetPenPos() const { return m_penPos; }

    // --- Frame, ticks, labels and title ---------------------------------------------------
    // These draw with whatever pen, brush, font and text settings the caller has put into the
    // surface and select nothing themselves. Every position is a world point converted by
    // WorldToPixel with the range check off, with the mapping of the last Layout; the pixel
    // offsets below are added with saturation at the 32-bit limits.

    // Draws, in this order: the outer rectangle (L-1, T-1, R+1, B+1) when m_fatBorder is on;
    // the frame rectangle (L, T, R, B) from the pixels of (xMin, yMax) and (xMax, yMin); with
    // m_showTicks, the x ticks (count + 1 of them, hanging from the bottom edge) and the y ticks
    // (pointing left from the left edge), each a MoveToEx/LineTo pair, odd ticks 0.7 as long as
    // even ones; with m_showLabels as well, a label at every even tick, x labels first, each
    // formatted with m_xDigits (m_yDigits) decimals (outside 0..4: an empty text). Tick values
    // come from the index, i * step + min. Nothing at all for an invisible box.
    //
    // Tick limit: an edge draws no ticks and no labels when its count is 0 or negative, or when
    // the count exceeds TickLimit(edge length in pixels), since such ticks would lie closer than
    // one pixel to each other. Every count up to the edge's length draws exactly as described,
    // so a paint costs at most about 4 * 32768 tick calls and as many labels, whatever the
    // settings.
    void DrawFrame(HDC hdc) const;

    // Writes m_title centred above the box: at the pixel of the middle of the top edge, moved
    // 4 pixels left per character and 25 up. No visibility test: an invisible box writes it
    // at (-4 * n, -25).
    void DrawTitle(HDC hdc) const;

    // Layout with the client rectangle, then DrawFrame, then DrawTitle.
    void Draw(HDC hdc, RECT client);

    // The largest tick count an edge of that many pixels draws: its length, but at least 4096
    // (a few thousand calls cost nothing) and at most 32768 (twice the largest window).
    static int64_t TickLimit(int64_t edgePixels);

    // --- Round ticks (gbox/ticks.h), off unless set ----------------------------------------
    // With nice ticks on, DrawFrame draws, instead of the tick counts and decimals of SetTicks,
    // round major ticks at values that fit (labelled, as many as fit by the labels' extents in
    // the font selected into the surface) and minor ticks between them, worked out anew from
    // the window at every draw. Tick lengths are the percentages of SetTicks, in pixels of the
    // other axis's extent (minor ones 0.7 of that). An x label is centred under its tick's tip
    // with 2 pixels between; a y label ends 3 pixels left of its tip, centred on it. A window
    // that cannot be shown gets no ticks.
    void SetNiceTicks(bool on) { m_niceTicks = on; }
    bool NiceTicks() const { return m_niceTicks; }
    // The length of a major round tick in pixels: pct percent of the other axis's extent
    // (extent 400 at 1 percent gives 4), a minor one 0.7 of that, rounded to the nearest pixel.
    static int64_t NiceTickPixels(int64_t extent, int pct, bool major = true);
    // The round ticks of each axis for the current mapping, labels measured on the surface.
    AxisTicks XTicks(HDC hdc) const;
    AxisTicks YTicks(HDC hdc) const;
    // Lines across the frame's inside at the major round ticks, in the surface's pen, leaving
    // the frame's own edges alone: a grid, drawn after the frame and before the data. The ticks
    // are chosen by their labels' extents in the surface's font, as DrawFrame's are: with the
    // font the frame was drawn in selected, the lines fall on the labelled ticks.
    void DrawGrid(HDC hdc) const;

    // --- Plotting primitives and annotations ----------------------------------------------
    // World coordinates, the mapping of the last Layout. With rangeCheck nonzero a point
    // outside the world window (bounds included, NaN outside) is skipped whole, never clipped.

    // Sets the point's pixel to the colour. Returns 1 when it drew, 0 when the box is
    // invisible or the point was refused.
    int PlotPixel(HDC hdc, double x, double y, COLORREF color, int rangeCheck) const;

    // Fills a square of (2 * halfSize + 1)^2 pixels around the point's pixel, column by column
    // from the left, each column from the top; halfSize 0 sets one pixel, a negative one none.
    // Only the centre is range-checked. Returns 1 when it drew (also for a negative halfSize),
    // 0 when the box is invisible or the centre was refused. Pixels outside the surface's clip
    // box (GetClipBox) are left out, so the cost is bounded by the surface's size.
    int PlotMarker(HDC hdc, double x, double y, int halfSize, COLORREF color, int rangeCheck) const;

    // Puts the pen at the point's pixel (range check off; (0, 0) for an invisible box). Draws
    // nothing.
    void MoveToWorld(double x, double y);

    // Draws a line from the pen to the point's pixel and moves the pen there. An invisible box,
    // or a point refused by the range check, draws nothing and leaves the pen. The line always
    // starts at the box's own pen, never at the surface's current position.
    void LineToWorld(HDC hdc, double x, double y, int rangeCheck);

    // Draws the horizontal line through y from xMin to xMax and the vertical line through x
    // from yMin to yMax, not limited to the box, and leaves the pen where it was.
    void DrawCross(HDC hdc, double x, double y);

    // Writes the text with its top-left at the point's pixel (range check off; an invisible
    // box writes at (0, 0)).
    void TextAt(HDC hdc, double x, double y, CString text) const;

    // A caption describing the world window and where to put it: m_title followed by
    // "> X(xMin,yMin)Y(xMax,yMax)" with 7 decimals (decimals nonzero) or 3; placed 18 pixels
    // above the top-left corner (above nonzero) or 2 below the bottom-left corner. An invisible
    // box gives (0, 0) and an empty caption.
    void GetCaption(int decimals, int above, int* px, int* py, CString* caption) const;

    // Shows the wait cursor when wait is 1, the arrow for any other value.
    static void SetWaitCursor(int wait);

    // Re-creates the font object as "Times New Roman" of that height: weight = weightHundreds
    // * 100, above 1000 reduced modulo 1000 (1100 gives 100, 2000 gives 0; the product is
    // taken exactly, and a negative one below the int range becomes the int minimum), italic or
    // not, escapement and orientation 900 when vertical. Releases the font the object held first,
    // so the caller must have selected it out of every surface.
    static void MakeFont(int height, int weightHundreds, int italic, int vertical, CFont& font);

    // --- Public settings, read and written directly by the settings dialog ----------------
    int m_roundScales;  // SetWorld rounds each range with RoundScale.
    int m_showTicks;    // The frame gets ticks.
    int m_showLabels;   // The ticks get labels (with m_showTicks).
    int m_fatBorder;    // A second frame rectangle one pixel outside the first.
    int m_visible;      // The box draws, plots and maps at all.
    CString m_title;    // Shown above the box and in its caption.

private:
    // The pixel of a world point by the mapping alone: WorldToPixel once its caller has made the
    // visibility and range tests.
    [[gnu::always_inline]] POINT MapToPixel(double x, double y) const {
        return POINT{XAxis().Pixel(x), YAxis().Pixel(y)};
    }

    POINT m_penPos;    // Start of the next pen line, in client pixels.
    double m_xMin;     // World x at the left edge.
    double m_xMax;     // World x at the right edge.
    double m_yMin;     // World y at the bottom edge.
    double m_yMax;     // World y at the top edge.
    double m_xScale;   // Pixels per world unit along x (Layout).
    double m_yScale;   // Pixels per world unit along y, negative in the usual case (Layout).
    double m_xOffset;  // Subtracted from x * m_xScale to give the column (Layout).
    double m_yOffset;  // Subtracted from y * m_yScale to give the row (Layout).
    int m_leftPct;     // Left edge, percent of the client width.
    int m_rightPct;    // Right edge, percent of the client width.
    int m_topPct;      // Top edge, percent of the client height.
    int m_bottomPct;   // Bottom edge, percent of the client height.
    int m_xTicks;      // Tick intervals along x.
    int m_yTicks;      // Tick intervals along y.
    int m_yTickPct;    // Length of a y tick, percent of the x range.
    int m_xTickPct;    // Length of an x tick, percent of the y range.
    int m_xDigits;     // Decimals of the x labels.
    int m_yDigits;     // Decimals of the y labels.
    AxisScale m_xAxisScale = AxisScale::kLinear;
    AxisScale m_yAxisScale = AxisScale::kLinear;
    bool m_niceTicks = false;

    // DrawFrame's ticks and labels with nice ticks on, on the frame's pixel edges.
    void DrawNiceTicks(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
};

// The mapping and the per-point plotting calls live here, so that plotting loops compile them
// where they are called, together with the drawing calls of the seam (gdi.h). InWorld,
// WorldToPixel, LineToWorld, PlotMarker and MapToPixel are always inlined: left to it, the
// compiler of the release build (-O3, link-time optimisation) kept some of them as calls in a
// plotting loop, which then took markedly longer (docs/performance.md has the figures).

[[gnu::always_inline]] inline bool GBox::InWorld(double x, double y) const {
    return m_xMin <= x && x <= m_xMax && m_yMin <= y && y <= m_yMax && XAxis().Admits(x) &&
           YAxis().Admits(y);
}

[[gnu::always_inline]] inline POINT GBox::WorldToPixel(double x, double y, int rangeCheck) const {
    if (!m_visible) return POINT{0, 0};
    if (rangeCheck && !InWorld(x, y)) return POINT{0, 0};
    return MapToPixel(x, y);
}

inline int GBox::PlotPixel(HDC hdc, double x, double y, COLORREF color, int rangeCheck) const {
    if (!m_visible) return 0;
    if (rangeCheck && !InWorld(x, y)) return 0;
    const POINT p = MapToPixel(x, y);
    SetPixel(hdc, p.x, p.y, color);
    return 1;
}

[[gnu::always_inline]] inline int GBox::PlotMarker(HDC hdc, double x, double y, int halfSize,
                                                   COLORREF color, int rangeCheck) const {
    if (!m_visible) return 0;
    if (rangeCheck && !InWorld(x, y)) return 0;
    const POINT centre = MapToPixel(x, y);
    SetPixelSquare(hdc, centre.x, centre.y, halfSize, color);
    return 1;
}

inline void GBox::MoveToWorld(double x, double y) { m_penPos = WorldToPixel(x, y, 0); }

[[gnu::always_inline]] inline void GBox::LineToWorld(HDC hdc, double x, double y, int rangeCheck) {
    if (!m_visible) return;
    if (rangeCheck && !InWorld(x, y)) return;
    const POINT p = MapToPixel(x, y);
    LineFromTo(hdc, m_penPos, p);
    m_penPos = p;
}
