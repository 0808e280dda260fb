// The Qt cursor backend in a program without a GUI application: every call is a no-op.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/qt/qt_cursor.h"

namespace {

TEST(QtCursorBackend, DoesNothingWithoutAGuiApplication) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QtCursorBackend backend;
    SetCursor(LoadStandardCursor(IDC_WAIT));
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_WAIT));
    SetCursor(LoadStandardCursor(IDC_ARROW));
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_ARROW));
}

}  // namespace
