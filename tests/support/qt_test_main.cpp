// Entry point of the test programs that need Qt: one QApplication for all their tests, on the
// platform that QT_QPA_PLATFORM names (offscreen under ctest).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // Without a platform named, run offscreen: the build lists the tests (gtest discovery)
    // outside ctest's environment, often where there is no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
