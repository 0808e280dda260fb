/*
 * Maps the current cursor id onto Qt's application-wide override cursor, with m_waiting keeping
 * each set paired with one restore.
 */
#include "platform/qt/qt_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool HaveGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

}  // namespace

QtCursorBackend::QtCursorBackend() {
    SetCursorBackend(this);
    if (GetCursor() != nullptr) Show(GetCursor()->id);
}

QtCursorBackend::~QtCursorBackend() {
    Show(IDC_ARROW);
    // A backend installed after this one stays in place.
    if (GetCursorBackend() == this) SetCursorBackend(nullptr);
}

void QtCursorBackend::Show(int id) {
    const bool wait = id == IDC_WAIT;
    // Qt stacks override cursors, so a repeated wait must not push another.
    if (wait == m_waiting || !HaveGuiApplication()) return;
    if (wait) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
    m_waiting = wait;
}
