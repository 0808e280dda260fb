/*
 * Holds the program's resources as constant tables and gathers them into one ResourceModule. Small
 * arrays of items are wrapped in entries keyed by a resource id, and those entries are collected
 * by kind in kKorrinResources. IDR_MAINFRAME keys the caption, menu, accelerators, toolbar and
 * icon alike, so one id given to LoadFrame selects the whole set. Menu items, keys, toolbar
 * buttons and prompts share nothing but command ids. In a command's string, the text before the
 * newline is the status bar prompt and the text after it the tool tip.
 */
#include "res/about_template.h"
#include "res/dlg_gbox_template.h"
#include "res/resource.h"
#include "res/resource_module.h"

namespace {

#include "res/icon16.xpm"
#include "res/icon32.xpm"
#include "res/toolbar.xpm"

// The tables keep one entry a line, as a resource script does.
// clang-format off
constexpr StringData kStrings[] = {
    {IDR_MAINFRAME, "korrin"},
    {IDS_APP_TITLE, "korrin"},
    {IDS_IDLE_MESSAGE, "Ready"},
    {ID_EDIT_CLEAR, "Erase the selection\nErase"},
    {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_FIND, "Find the specified text\nFind"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
    {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
    {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    // Prompts of the window's system-menu commands.
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
};

// test1 and test2 have no entry in kStrings, so the status bar stays at "Ready" while they are
// highlighted.
constexpr MenuItemData kFileMenu[] = {
    {"E&xit", ID_APP_EXIT},
    {"test1", ID_TEST1},
    {"test2", ID_TEST2},
};
// A null text makes a separator. The key named after each tab needs its own entry in kAccels, so
// change the two together.
constexpr MenuItemData kEditMenu[] = {
    {"&Undo\tCtrl+Z", ID_EDIT_UNDO},
    {nullptr, 0},
    {"Cu&t\tCtrl+X", ID_EDIT_CUT},
    {"&Copy\tCtrl+C", ID_EDIT_COPY},
    {"&Paste\tCtrl+V", ID_EDIT_PASTE},
};
constexpr MenuItemData kViewMenu[] = {
    {"&Toolbar", ID_VIEW_TOOLBAR},
    {"&Status Bar", ID_VIEW_STATUS_BAR},
};
constexpr MenuItemData kHelpMenu[] = {
    {"&About korrin...", ID_APP_ABOUT},
};
// An entry has either items and id 0, or an id and no items. Redraw is the second kind: a command
// that runs straight from the bar.
constexpr MenuPopupData kMenuBar[] = {
    {"&File", 0, kFileMenu},
    {"&Edit", 0, kEditMenu},
    {"&View", 0, kViewMenu},
    {"&Help", 0, kHelpMenu},
    {"Redraw", ID_REDRAW, {}},
};
constexpr MenuData kMenus[] = {{IDR_MAINFRAME, kMenuBar}};

// FVIRTKEY makes the key a virtual-key code instead of a character. Without it VK_DELETE, 0x2E,
// would mean a full stop.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
// A command may have several keys, as copy has Ctrl+C and Ctrl+Insert, but each key combination
// appears once. VK_F1 + 5 is F6.
constexpr AccelData kAccels[] = {
    {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {kShift, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY, VK_F1 + 5, ID_NEXT_PANE},
    {kShift, VK_F1 + 5, ID_PREV_PANE},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},
    {kShift, VK_INSERT, ID_EDIT_PASTE},
    {kCtrl, 'X', ID_EDIT_CUT},
    {kCtrl, 'Z', ID_EDIT_UNDO},
};
constexpr AccelTableData kAccelTables[] = {{IDR_MAINFRAME, kAccels}};

// ID_FILE_PRINT has no string, so its button shows no tool tip and leaves the prompt at "Ready".
constexpr UINT kToolBarItems[] = {
    ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR,
    ID_APP_ABOUT,
};
// Each button image is 16 pixels wide and 15 high.
constexpr ToolBarData kToolBars[] = {{IDR_MAINFRAME, 16, 15, kToolBarItems, toolbar_xpm}};

constexpr const char* const* kIconImages[] = {icon32_xpm, icon16_xpm};
constexpr IconData kIcons[] = {{IDR_MAINFRAME, kIconImages}};

constexpr VersionString kVersionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "korrin MFC Application"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "korrin"},
    {"LegalCopyright", "Copyright (C) 2026 the korrin developers"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "korrin.EXE"},
    {"ProductName", "korrin Application"},
    {"ProductVersion", "1, 0, 0, 1"},
};
// The numeric versions repeat FileVersion and ProductVersion above, so change them together.
constexpr VersionData kVersion{{1, 0, 0, 1}, {1, 0, 0, 1}, "040904B0", kVersionStrings};

// A dialog can be opened by its id only if its template is listed here.
constexpr const DialogTemplate* kDialogs[] = {&kAboutTemplate, &kGBoxDialogTemplate};

}  // namespace

// The values are positional and must follow the member order of ResourceModule. constinit has the
// module ready before any constructor of a global runs, and the extern declaration in the header
// makes this const object visible to other files.
constinit const ResourceModule kKorrinResources{
    kStrings, kMenus, kAccelTables, kToolBars, kIcons, kDialogs, &kVersion,
};
// clang-format on
