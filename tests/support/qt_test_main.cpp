// Entry point of the test programs that need Qt: one QApplication for all their tests, on the
// platform that QT_QPA_PLATFORM names (offscreen under ctest).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // The build lists the tests by running the program outside ctest, where no platform is
    // named; without a display that would abort.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
