// Entry point of the test programs that need Qt: one QApplication for all their tests, on the
// platform that QT_QPA_PLATFORM names, offscreen when it names none (as when the build lists
// the tests of a program, with no display at hand).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
