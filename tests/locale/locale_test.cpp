// The system's numbers under a comma-decimal locale. The program starts as a user's session in
// Germany would start it, with LC_ALL=de_DE.UTF-8 (the locale generated into the build tree and
// found through LOCPATH), and its QApplication sets the process locale from the environment, as
// every Qt program's does. Tick labels, the caption, the click readout, the settings dialog's
// fields and korrin-render's trace must still read as the C rules write them ("-0.50", not
// "-0,50").

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/scene.h"
#include "dialogs/dlggbox.h"
#include "gbox/gbox.h"
#include "platform/gdi/recording_surface.h"
#include "platform/ui/platform_services.h"
#include "res/dlg_gbox_ids.h"
#include "res/resource_module.h"
#include "tests/support/dialog_driver.h"
#include "tests/tools/tool_run.h"

namespace {

class CommaLocale : public testing::Test {
protected:
    // Without the comma locale in force nothing here would be tested, so that is a failure.
    void SetUp() override {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 0.5);
        ASSERT_STREQ(text, "0,50") << "the comma-decimal locale is not in force: is there a "
                                      "de_DE.UTF-8 locale in " KORRIN_TEST_LOCALE_DIR "?";
    }

    static bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(CommaLocale, LabelsReadoutAndCaptionUseADecimalPoint) {
    GBox box;
    ClickReadout readout{POINT{0, 0}, 0.25, -0.5};
    RecordingSurface surface;
    DrawScene(surface.hdc(), RECT{0, 0, 800, 600}, box, readout);
    const std::string trace = surface.trace();
    EXPECT_TRUE(Contains(trace, "TextOutA 380 556 \"-0.50\"\n")) << trace;  // the first x label
    EXPECT_TRUE(Contains(trace, "\"1.00\"\n")) << trace;
    EXPECT_TRUE(Contains(trace, "TextOutA 10 10 \"x =0.2500 y=-0.5000\"\n")) << trace;

    int x = 0, y = 0;
    CString caption;
    box.GetCaption(0, 0, &x, &y, &caption);
    EXPECT_STREQ(caption.c_str(), "tobrel> X(-0.500,-1.000)Y(1.000,1.000)");
}

TEST_F(CommaLocale, DialogShowsAndReadsADecimalPoint) {
    InstallPlatformServices(kKorrinResources);  // the dialog's template
    MessageRecorder messages;
    GBox box;
    box.m_roundScales = 0;
    CDlgGBox dialog;
    QString shown;
    WhenOpen(dialog, [&] {
        shown = EditOf(dialog, IDC_WORLD_XMIN)->text();
        Type(dialog, IDC_WORLD_XMAX, QStringLiteral("2.75"));
        Click(dialog, IDOK);
    });
    dialog.EditBox(&box);
    EXPECT_EQ(shown.toStdString(), "-0.5");
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    box.GetWorld(&xMin, &yMin, &xMax, &yMax);
    EXPECT_EQ(xMax, 2.75);
}

TEST_F(CommaLocale, RenderTraceUsesADecimalPoint) {
    QTemporaryDir dir;
    const QString trace = dir.filePath("s.trace");
    const ToolRun run =
        RunRender({"--size", "800x600", "-o", dir.filePath("s.png"), "--trace", trace});
    ASSERT_EQ(run.status, 0) << run.err;
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    EXPECT_TRUE(Contains(text, "TextOutA 380 556 \"-0.50\"\n")) << text;
    EXPECT_TRUE(Contains(text, "TextOutA 10 10 \"x =0.0000 y=0.0000\"\n")) << text;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LOCPATH", KORRIN_TEST_LOCALE_DIR, 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
