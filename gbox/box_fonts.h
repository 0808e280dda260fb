#pragma once
// The fonts a graph box's texts are drawn in, as the demo view and the graph box widget both
// draw them, and a font selection that keeps the seam's rule of never releasing a selected font.
//
// Every font is "Times New Roman" made by GBox::MakeFont:
//   title       18 pixels, weight 400, italic: DrawTitle
//   frame       12 pixels, weight 600:         DrawFrame (the tick labels)
//   text        14 pixels, weight 600:         texts at world points and readouts
//   axis title  14 pixels, weight 400:         the widget's axis titles, the y one turned to
//                                              run upward (escapement 900)

#include "gbox/gbox.h"
#include "gbox/gbox_export.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"

struct BoxFont {
    int height;          // cell height in pixels
    int weightHundreds;  // GBox::MakeFont's weight argument: 4 is 400, 6 is 600
    int italic;
    int vertical = 0;  // escapement 900: the text runs upward
};

inline constexpr BoxFont kTitleFont{18, 4, 1};
inline constexpr BoxFont kFrameFont{12, 6, 0};
inline constexpr BoxFont kTextFont{14, 6, 0};
inline constexpr BoxFont kAxisTitleFont{14, 4, 0};
inline constexpr BoxFont kVerticalAxisTitleFont{14, 4, 0, 1};

// One font object on one surface. Select re-makes the object as the font asked for and selects
// it; before each re-making it selects the surface's own font (the one it had before the first
// selection) back, so the object's old font is never released while selected. The destructor
// selects the surface's own font back too, before the object and its font go.
class KORRIN_GBOX_EXPORT BoxFontSelection {
public:
    explicit BoxFontSelection(HDC hdc) : m_hdc(hdc) {}
    ~BoxFontSelection();
    BoxFontSelection(const BoxFontSelection&) = delete;
    BoxFontSelection& operator=(const BoxFontSelection&) = delete;

    void Select(const BoxFont& font);

private:
    HDC m_hdc;
    CFont m_font;
    const CFont* m_original = nullptr;  // the surface's own font, once a selection took
};
