#pragma once
// A program's resources: menus, accelerator tables, strings, toolbars, icons, dialog templates
// and its version record, each found by its numeric id. The resources are plain tables that
// the program gathers into one ResourceModule and hands to the framework when it starts (the
// application object gives it to CWinApp, whose entry point passes it on; a tool or a test
// that needs resources sets it itself). Frames, dialogs and the application look their
// resources up here when they load. Images are XPM data (16 colours), so this header needs no
// window system.

#include <span>

#include "platform/framework/dialog_template.h"
#include "platform/gdi/text.h"
#include "platform/gdi/types.h"

using WORD = uint16_t;

// One item of a pop-up menu: text null makes a separator. The text holds '&' before the
// mnemonic and, after a tab, the name of the item's keys ("&Copy\tCtrl+C").
struct MenuItemData {
    const char* text;
    UINT id;
};

// One item of the menu bar: a pop-up with items, or (items empty) a command of its own.
struct MenuPopupData {
    const char* text;
    UINT id;  // the command of a bar item without pop-up, 0 for a pop-up
    std::span<const MenuItemData> items;
};

struct MenuData {
    UINT id;
    std::span<const MenuPopupData> bar;
};

// Accelerator flags and the virtual keys the bench uses. Letters and digits are their
// upper-case ASCII codes.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F24

struct AccelData {
    BYTE flags;  // FVIRTKEY plus any of FSHIFT, FCONTROL, FALT
    WORD key;
    UINT cmd;
};

struct AccelTableData {
    UINT id;
    std::span<const AccelData> entries;
};

struct StringData {
    UINT id;
    const char* text;
};

// A toolbar: its buttons, left to right, each a command id or 0 for a separator, and one
// bitmap with the images of the buttons side by side in button order (separators take no
// image), each buttonWidth x buttonHeight pixels.
struct ToolBarData {
    UINT id;
    int buttonWidth;
    int buttonHeight;
    std::span<const UINT> items;
    const char* const* bitmap;  // XPM
};

// An icon: the same picture in several sizes (XPM each).
struct IconData {
    UINT id;
    std::span<const char* const* const> images;
};

struct VersionString {
    const char* key;
    const char* value;
};

// The version record: binary versions (most significant part first) and one block of
// strings for one language and code page ("040904B0": U.S. English, Unicode).
struct VersionData {
    WORD fileVersion[4];
    WORD productVersion[4];
    const char* block;
    std::span<const VersionString> strings;
};

// The program's resource tables. Each is searched front to back and the first entry with an id
// wins, so ids should be unique within a table. Dialog templates are listed by address: each
// lives beside its controls. Any table may be left empty and the version record out, so a
// tool's or a test's module holds only what it needs.
struct ResourceModule {
    std::span<const StringData> strings = {};
    std::span<const MenuData> menus = {};
    std::span<const AccelTableData> accelerators = {};
    std::span<const ToolBarData> toolbars = {};
    std::span<const IconData> icons = {};
    std::span<const DialogTemplate* const> dialogs = {};
    const VersionData* version = nullptr;
};

// The module resources are looked up in; null until the program hands one over. The caller
// keeps the module alive while it is set; tests may swap in a module of their own and put the
// old one back.
void SetResourceModule(const ResourceModule* module);
const ResourceModule* GetResourceModule();

// Lookups in the module that is set; each returns null when there is no module or no resource
// with that id.
const char* FindString(UINT id);
const MenuData* FindMenu(UINT id);
const AccelTableData* FindAccelerators(UINT id);
const ToolBarData* FindToolBar(UINT id);
const IconData* FindIcon(UINT id);
const DialogTemplate* FindDialogTemplate(UINT id);
const char* FindVersionString(const char* key);

// The file version of the module's version record as four dotted numbers, most significant
// first ("1.0.0.1"); empty without a module or a version record.
CString FileVersionText();
