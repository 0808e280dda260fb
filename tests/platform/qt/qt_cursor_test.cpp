// The Qt cursor backend: the wait cursor as one override cursor, the arrow as none.

#include "platform/qt/qt_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

namespace {

// The override cursors the application shows now, counted by taking them off one by one and
// putting them back.
int OverrideDepth() {
    int depth = 0;
    while (QGuiApplication::overrideCursor() != nullptr) {
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    for (int i = 0; i < depth; ++i) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return depth;
}

TEST(QtCursorBackend, ShowsOneWaitCursorAndRestoresTheArrow) {
    SetCursor(LoadStandardCursor(IDC_ARROW));
    {
        QtCursorBackend backend;
        EXPECT_EQ(GetCursorBackend(), &backend);
        SetCursor(LoadStandardCursor(IDC_WAIT));
        SetCursor(LoadStandardCursor(IDC_WAIT));
        EXPECT_EQ(OverrideDepth(), 1);
        SetCursor(LoadStandardCursor(IDC_ARROW));
        EXPECT_EQ(OverrideDepth(), 0);
        SetCursor(LoadStandardCursor(IDC_ARROW));  // no override to take away: nothing happens
        EXPECT_EQ(OverrideDepth(), 0);
        SetCursor(LoadStandardCursor(IDC_WAIT));
    }
    // Destroyed while waiting: the wait cursor goes with it, and it is no longer installed.
    EXPECT_EQ(OverrideDepth(), 0);
    EXPECT_EQ(GetCursorBackend(), nullptr);
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_WAIT));
}

TEST(QtCursorBackend, ShowsTheCursorCurrentWhenInstalled) {
    SetCursor(LoadStandardCursor(IDC_WAIT));
    {
        QtCursorBackend backend;
        EXPECT_EQ(OverrideDepth(), 1);
    }
    EXPECT_EQ(OverrideDepth(), 0);
    SetCursor(LoadStandardCursor(IDC_ARROW));
}

}  // namespace
