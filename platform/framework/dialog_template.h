#pragma once
// Dialog templates: the description of a dialog window as the resources hold it. A template
// gives the caption, the client size in dialog units, the font, the window style and the
// controls in template order (which is also the tab order of the controls with WS_TABSTOP).
//
// Dialog units are relative to the dialog's font: one horizontal unit is a quarter of the
// font's average character width, one vertical unit an eighth of its character height (see
// DialogBaseUnits and MapDialogRect). A template therefore looks the same at any font size and
// screen scale.
//
// Templates are plain constant data; this header needs no window system. A program lists the
// templates it finds by resource id in its resource module (resources.h, FindDialogTemplate).

#include <cstdint>
#include <span>

#include "platform/framework/wnd_styles.h"  // the window styles (WS_*), shared with the windows
#include "platform/gdi/types.h"

// Results of a modal run and the ids of the standard buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
// The id of controls that are never addressed (labels, group boxes).
constexpr int IDC_STATIC = -1;

// Dialog styles.
constexpr DWORD DS_SETFONT = 0x00000040;  // the template names a font
constexpr DWORD DS_MODALFRAME = 0x00000080;

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NUMBER = 0x2000;  // only digits can be typed
constexpr DWORD ES_ALIGN_MASK = 0x0003;

// Button styles; the low four bits say what kind of button.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_TYPE_MASK = 0x000F;

// Static styles; the low bits say what the static shows.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_TYPE_MASK = 0x001F;

enum class ControlKind {
    DefPushButton,  // pressed by Enter when no other push button has the focus
    PushButton,
    Edit,          // one line of text
    Static,        // a label
    GroupBox,      // a frame with a caption around other controls; they are not its children
    AutoCheckBox,  // toggles itself when clicked
    Icon,          // shows the icon resource iconId at its own size, nothing when missing
};

// One control, positioned in dialog units from the top-left of the dialog's client area.
struct DialogControl {
    int id;
    ControlKind kind;
    int x;
    int y;
    int cx;
    int cy;
    const char* text;  // button, label or group caption; empty for edits
    DWORD style;       // WS_*, and the ES_*, BS_* or SS_* bits of the kind
    int iconId = 0;    // the icon resource of an Icon control
};

struct DialogTemplate {
    UINT id;              // resource id
    const char* caption;  // title bar text
    int cx;               // client width in dialog units
    int cy;               // client height in dialog units
    const char* fontFace;
    int pointSize;
    DWORD style;  // WS_*, DS_*
    std::span<const DialogControl> controls;
};

// The pixel size of one dialog unit, in quarters (cx) and eighths (cy): cx is the average
// character width and cy the character height of the dialog's font. The templates' font
// "MS Sans Serif" 8 pt on a 96 dpi screen gives 6 and 13.
struct DialogBaseUnits {
    int cx;
    int cy;
};

// a * b / c, rounded half away from zero, in 64 bits: 5 * 6 / 4 = 7.5 gives 8, -7.5 gives -8.
// c must not be 0.
constexpr int MulDiv(int a, int b, int c) {
    const int64_t p = static_cast<int64_t>(a) * b;
    const int64_t absP = p < 0 ? -p : p;
    const int64_t absC = c < 0 ? -static_cast<int64_t>(c) : c;
    const int64_t q = (absP + absC / 2) / absC;
    return static_cast<int>((p < 0) != (c < 0) ? -q : q);
}

// Converts a rectangle (left, top, right, bottom) from dialog units to pixels, edge by edge:
// x * units.cx / 4 and y * units.cy / 8, rounded. Mapping the edges, not the sizes, keeps
// controls that touch in dialog units touching in pixels. With units (6, 13) the OK button at
// 115,148 of size 50x14 (right 165, bottom 162) becomes 173, 241, 248, 263.
constexpr RECT MapDialogRect(RECT du, DialogBaseUnits units) {
    return RECT{MulDiv(du.left, units.cx, 4), MulDiv(du.top, units.cy, 8),
                MulDiv(du.right, units.cx, 4), MulDiv(du.bottom, units.cy, 8)};
}
