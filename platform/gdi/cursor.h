#pragma once
// The cursor service: standard cursors by id and the current cursor. Without a window system
// (tests, off-screen rendering) the service only remembers the current cursor; a window system
// installs a CursorBackend that really shows it.

#include <cstdint>

#include "platform/gdi/gdi_export.h"

constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;

// A loaded cursor. Standard cursors live for the whole run; nobody releases them.
struct CursorHandle {
    int id;
};
using HCURSOR = const CursorHandle*;

// Returns the standard cursor with that id, or nullptr for an id that is not a standard cursor.
KORRIN_GDI_EXPORT HCURSOR LoadStandardCursor(int id);

// Makes the cursor current and returns the previous one (nullptr at first). A null cursor
// hides nothing and changes nothing: it is ignored and the current one is returned.
KORRIN_GDI_EXPORT HCURSOR SetCursor(HCURSOR cursor);

// The cursor made current last, or nullptr before the first SetCursor.
KORRIN_GDI_EXPORT HCURSOR GetCursor();

class KORRIN_GDI_EXPORT CursorBackend {
public:
    virtual ~CursorBackend() = default;
    // Shows the standard cursor with that id while the pointer is over the program's windows.
    // The base shows nothing: without a window system there is nothing to show it on.
    virtual void Show(int id);
};

// Installs the backend that shows cursors (nullptr removes it). The caller keeps ownership and
// removes it before destroying it.
KORRIN_GDI_EXPORT void SetCursorBackend(CursorBackend* backend);

// The backend installed now, or nullptr.
KORRIN_GDI_EXPORT CursorBackend* GetCursorBackend();
