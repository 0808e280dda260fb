/*
 * Describes the settings dialog as constant data: a table of controls with their places, texts and
 * styles, and the template record that ties the table to its id, caption, size and font. Nothing
 * runs here; constinit makes the compiler fill the record in, so other static initializers can
 * already use it. Row order matters: Tab goes from OK and Cancel to the world, percentage and
 * title edits, the first four check boxes, the tick edits and last Round Scales, so moving a row
 * changes the keyboard path. Captions and group boxes share IDC_STATIC, so that id can't single
 * one out.
 */
#include "res/dlg_gbox_template.h"

namespace {

// Without WS_VISIBLE a control would stay hidden when the dialog appears.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// ES_AUTOHSCROLL lets text run past the box, which the 13-unit tick edits need for longer numbers.
// It filters no characters, so letters and signs can be typed.
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;  // 0x50810080
// ES_NUMBER refuses a typed minus sign or decimal point but sets no range: 250 can still be
// entered.
constexpr DWORD kPercentEdit = kEdit | ES_NUMBER | ES_CENTER;              // 0x50812081
// The AUTO style flips the check mark on a click without help from the dialog's code.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;            // 0x50010003
// No WS_TABSTOP, so Tab skips the captions.
constexpr DWORD kLabel = kChild | WS_GROUP | SS_LEFT;                      // 0x50020000
constexpr DWORD kGroup = kChild | BS_GROUPBOX;                             // 0x50000007
constexpr DWORD kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;       // 0x50010001
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;             // 0x50010000

using K = ControlKind;

// In template order, which is the tab order. Positions and sizes in dialog units.
constexpr DialogControl kControls[] = {
    {IDOK, K::DefPushButton, 115, 148, 50, 14, "OK", kDefButton},
    {IDCANCEL, K::PushButton, 57, 148, 50, 14, "Cancel", kButton},
    {IDC_WORLD_XMIN, K::Edit, 34, 27, 70, 12, "", kEdit},
    {IDC_WORLD_XMAX, K::Edit, 34, 43, 70, 12, "", kEdit},
    {IDC_WORLD_YMIN, K::Edit, 34, 59, 70, 12, "", kEdit},
    {IDC_WORLD_YMAX, K::Edit, 34, 75, 70, 12, "", kEdit},
    {IDC_STATIC, K::Static, 7, 27, 21, 11, "Xmin", kLabel},
    {IDC_STATIC, K::Static, 7, 44, 21, 11, "Xmax", kLabel},
    {IDC_STATIC, K::Static, 7, 61, 21, 11, "Ymin", kLabel},
    {IDC_STATIC, K::Static, 7, 76, 21, 11, "Ymax", kLabel},
    {IDC_STATIC, K::GroupBox, 115, 7, 89, 44, "Screen %", kGroup},
    {IDC_PCT_LEFT, K::Edit, 122, 18, 16, 12, "", kPercentEdit},
    {IDC_PCT_TOP, K::Edit, 138, 18, 16, 12, "", kPercentEdit},
    {IDC_PCT_RIGHT, K::Edit, 153, 34, 16, 12, "", kPercentEdit},
    {IDC_PCT_BOTTOM, K::Edit, 170, 34, 16, 12, "", kPercentEdit},
    {IDC_STATIC, K::Static, 156, 18, 25, 8, "<- (L/T)", kLabel},
    {IDC_STATIC, K::Static, 121, 39, 26, 8, "(R/B) ->", kLabel},
    {IDC_TITLE_TEXT, K::Edit, 119, 62, 85, 12, "", kEdit},
    {IDC_STATIC, K::Static, 119, 54, 32, 8, "Label/title", kLabel},
    {IDC_CHECK_VISIBLE, K::AutoCheckBox, 33, 7, 57, 12, "Visible", kCheck},
    {IDC_CHECK_FAT_BORDER, K::AutoCheckBox, 43, 100, 53, 9, "Fat Border", kCheck},
    {IDC_CHECK_SHOW_LABELS, K::AutoCheckBox, 43, 110, 53, 9, "Show labels", kCheck},
    {IDC_CHECK_SHOW_TICKS, K::AutoCheckBox, 43, 120, 53, 9, "Show Ticks", kCheck},
    {IDC_STATIC, K::GroupBox, 120, 79, 84, 61, "Ticks        X ------ Y", kGroup},
    {IDC_STATIC, K::Static, 126, 90, 27, 9, "Number", kLabel},
    {IDC_STATIC, K::Static, 126, 106, 29, 9, "Width(%)", kLabel},
    {IDC_STATIC, K::Static, 126, 119, 29, 9, "Digits", kLabel},
    {IDC_TICK_X_NUMBER, K::Edit, 160, 90, 13, 13, "", kEdit},
    {IDC_TICK_X_WIDTH, K::Edit, 160, 105, 13, 13, "", kEdit},
    {IDC_TICK_X_DIGITS, K::Edit, 160, 119, 13, 13, "", kEdit},
    {IDC_TICK_Y_NUMBER, K::Edit, 177, 90, 13, 13, "", kEdit},
    {IDC_TICK_Y_WIDTH, K::Edit, 177, 105, 13, 13, "", kEdit},
    {IDC_TICK_Y_DIGITS, K::Edit, 177, 119, 13, 13, "", kEdit},
    {IDC_CHECK_ROUND_SCALES, K::AutoCheckBox, 44, 131, 60, 9, "Round Scales", kCheck},
};

}  // namespace

// 211 x 169 dialog units, style 0x80C800C0.
constinit const DialogTemplate kGBoxDialogTemplate{
    IDD_GBOX,
    "GBox settings",
    211,
    169,
    "MS Sans Serif",
    8,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    kControls,
};
