#pragma once
// QtCursorBackend: shows the cursor service's current cursor (platform/gdi/cursor.h) in a Qt
// application. The wait cursor becomes the application's override cursor, shown over all its
// windows; the arrow removes it again, so the windows show their own cursors. At most one override
// cursor is ever set by it, however often the wait cursor is made current.
//
// The object installs itself for its lifetime: construct one after the application object, and
// it shows the cursor that is current already; destroying it removes it and takes away any wait
// cursor it shows. Without a Qt GUI application it does nothing.

#include "platform/gdi/cursor.h"
#include "platform/qt/qt_export.h"

class KORRIN_QT_EXPORT QtCursorBackend final : public CursorBackend {
public:
    QtCursorBackend();
    ~QtCursorBackend() override;
    QtCursorBackend(const QtCursorBackend&) = delete;
    QtCursorBackend& operator=(const QtCursorBackend&) = delete;

    void Show(int id) override;

private:
    bool m_waiting = false;  // our override cursor is set
};
