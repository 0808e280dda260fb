// The entry point's work: with Qt's own options on the command line, none of which reaches Qt
// (the program takes no options) while Qt's environment variables still do; and with the
// application object's resources, which are in place before the start-up. The program has no
// application object of its own; the one here records what it found at its start-up and ends
// the run there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <cstdlib>

#include "platform/framework/framework_ids.h"
#include "platform/framework/resources.h"
#include "platform/ui/winapp.h"

namespace {

constexpr StringData kProbeStrings[] = {{IDS_APP_TITLE, "probe"}};
constexpr VersionData kProbeVersion{{3, 1, 4, 1}, {3, 1, 4, 1}, "040904B0", {}};
constexpr ResourceModule kProbeResources{.strings = kProbeStrings, .version = &kProbeVersion};

class ProbeApp : public CWinApp {
public:
    ProbeApp() : CWinApp(kProbeResources) {}

    BOOL InitInstance() override {
        module = GetResourceModule();
        name = QCoreApplication::applicationName();
        version = QCoreApplication::applicationVersion();
        arguments = QCoreApplication::arguments();
        rightToLeft = QGuiApplication::isRightToLeft();
        platform = QGuiApplication::platformName();
        style = QApplication::style()->name();
        return FALSE;
    }
    const ResourceModule* module = nullptr;
    QString name;
    QString version;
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
    char* argv[] = {program,        reverse,      styleOption, styleName,
                    platformOption, platformName, nullptr};

    ProbeApp app;
    EXPECT_EQ(RunApplication(6, argv), EXIT_FAILURE);  // its start-up said no
    EXPECT_EQ(app.arguments, QStringList{QStringLiteral("korrin")});
    EXPECT_FALSE(app.rightToLeft);
    EXPECT_EQ(app.platform.toStdString(), "offscreen");  // from the environment
    EXPECT_NE(app.style.toStdString(), "windows");
}

TEST(RunApplication, HandsTheApplicationsResourcesOverBeforeItsStartUp) {
    char program[] = "korrin";
    char* argv[] = {program, nullptr};
    ProbeApp app;
    EXPECT_EQ(RunApplication(1, argv), EXIT_FAILURE);
    EXPECT_EQ(app.module, &kProbeResources);
    EXPECT_EQ(app.name.toStdString(), "probe");  // IDS_APP_TITLE of the module
    EXPECT_EQ(app.version.toStdString(), "3.1.4.1");
    SetResourceModule(nullptr);
}

}  // namespace
