#include "res/about_template.h"

namespace {

constexpr DWORD SS_NOPREFIX = 0x0080;  // an '&' in the text is shown, not a mnemonic

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

using K = ControlKind;

// In template order. Positions and sizes in dialog units.
constexpr DialogControl kControls[] = {
    {IDC_STATIC, K::Icon, 11, 17, 20, 20, "", kChild | SS_ICON, IDR_MAINFRAME},
    {IDC_STATIC, K::Static, 40, 10, 119, 8, "korrin Version 1.0", kChild | SS_LEFT | SS_NOPREFIX},
    {IDC_STATIC, K::Static, 40, 25, 119, 8, "A test bench for the GBox graph box",
     kChild | SS_LEFT},
    {IDOK, K::DefPushButton, 178, 7, 50, 14, "OK",
     kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

}  // namespace

// 235 x 55 dialog units, style 0x80C800C0.
constinit const DialogTemplate kAboutTemplate{
    IDD_ABOUTBOX,
    "About korrin",
    235,
    55,
    "MS Sans Serif",
    8,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    kControls,
};
