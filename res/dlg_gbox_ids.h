#pragma once
// Resource ids of the "GBox settings" dialog: the template and its controls.

constexpr unsigned IDD_GBOX = 130;

// World window edits.
constexpr int IDC_WORLD_XMIN = 1000;
constexpr int IDC_WORLD_XMAX = 1001;
constexpr int IDC_WORLD_YMIN = 1002;
constexpr int IDC_WORLD_YMAX = 1003;
// Screen percentage edits, digits only.
constexpr int IDC_PCT_LEFT = 1004;
constexpr int IDC_PCT_TOP = 1005;
constexpr int IDC_PCT_RIGHT = 1006;
constexpr int IDC_PCT_BOTTOM = 1007;
// Title edit and the flag check boxes.
constexpr int IDC_TITLE_TEXT = 1008;
constexpr int IDC_CHECK_VISIBLE = 1009;
constexpr int IDC_CHECK_FAT_BORDER = 1010;
constexpr int IDC_CHECK_SHOW_LABELS = 1011;
constexpr int IDC_CHECK_SHOW_TICKS = 1012;
// Tick edits: the X column, then the Y column, each with number, width and digits.
constexpr int IDC_TICK_X_NUMBER = 1013;
constexpr int IDC_TICK_X_WIDTH = 1014;
constexpr int IDC_TICK_X_DIGITS = 1015;
constexpr int IDC_TICK_Y_NUMBER = 1016;
constexpr int IDC_TICK_Y_WIDTH = 1017;
constexpr int IDC_TICK_Y_DIGITS = 1018;
constexpr int IDC_CHECK_ROUND_SCALES = 1019;
