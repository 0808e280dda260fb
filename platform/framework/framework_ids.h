#pragma once
// The ids the framework itself gives meaning to: standard commands, the idle and indicator
// strings, the window-system prompts, and the child ids of a frame's bars and main pane.
// Programs use them in their resources so that the framework's handling applies.

#include "platform/gdi/types.h"

// Standard commands.
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_WINDOW_SPLIT = 57653;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// Strings: the application's name and the idle text of the first status pane.
constexpr UINT IDS_APP_TITLE = 57344;
constexpr UINT IDS_IDLE_MESSAGE = 57345;

// Status-bar indicators (string ids whose text the pane shows while its key is on).
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;

// Child ids in a frame: the toolbar and status bar (equal to the View commands that show
// and hide them) and the main pane, which the frame sizes to the space between its bars.
constexpr UINT IDW_TOOLBAR = 59392;
constexpr UINT IDW_STATUS_BAR = 59393;
constexpr UINT IDW_PANE_FIRST = 59648;
