/*
 * Remembers the cursor last set, null until the first SetCursor, and has the backend, if one is
 * set, show it by id.
 */
#include "platform/gdi/cursor.h"

namespace {

constexpr CursorHandle kArrow{IDC_ARROW};
constexpr CursorHandle kWait{IDC_WAIT};

HCURSOR g_current = nullptr;
CursorBackend* g_backend = nullptr;

}  // namespace

HCURSOR LoadStandardCursor(int id) {
    switch (id) {
        case IDC_ARROW: return &kArrow;
        case IDC_WAIT: return &kWait;
        default: return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = g_current;
    // Null leaves the cursor as it is, so this call only queries it.
    if (cursor == nullptr) return previous;
    g_current = cursor;
    if (g_backend != nullptr) g_backend->Show(cursor->id);
    return previous;
}

HCURSOR GetCursor() { return g_current; }

void CursorBackend::Show(int) {}

// A new backend is not told the current cursor; it hears of the next SetCursor.
void SetCursorBackend(CursorBackend* backend) { g_backend = backend; }

CursorBackend* GetCursorBackend() { return g_backend; }
