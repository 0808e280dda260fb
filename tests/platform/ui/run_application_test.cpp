// The entry point's work with Qt's own options on the command line: the program takes no
// options, so none of them reaches Qt, while Qt's environment variables still do. The program
// has no application object of its own; the one here records what Qt made of the start and ends
// the run from its start-up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <cstdlib>

#include "platform/ui/winapp.h"

namespace {

class ProbeApp : public CWinApp {
public:
    BOOL InitInstance() override {
        arguments = QCoreApplication::arguments();
        rightToLeft = QGuiApplication::isRightToLeft();
        platform = QGuiApplication::platformName();
        style = QApplication::style()->name();
        return FALSE;
    }
    QStringList arguments;
    bool rightToLeft = true;
    QString platform;
    QString style;
};

TEST(RunApplication, GivesQtNoneOfTheCommandLine) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    char program[] = "korrin";
    char reverse[] = "-reverse";
    char styleOption[] = "-style";
    char styleName[] = "windows";
    char platformOption[] = "-platform";
    char platformName[] = "minimal";
    char* argv[] = {program, reverse, styleOption, styleName, platformOption, platformName,
                    nullptr};

    ProbeApp app;
    EXPECT_EQ(RunApplication(6, argv), EXIT_FAILURE);  // its start-up said no
    EXPECT_EQ(app.arguments, QStringList{QStringLiteral("korrin")});
    EXPECT_FALSE(app.rightToLeft);
    EXPECT_EQ(app.platform.toStdString(), "offscreen");  // from the environment
    EXPECT_NE(app.style.toStdString(), "windows");
}

}  // namespace
