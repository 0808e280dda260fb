// Box settings on korrin-render's command line reach the box as the settings dialog stores them:
// each picture equals the scene painted here on a box that went through the dialog's store with
// the members the option names, and a few traces show the repair and rounding worked by hand.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "app/scene.h"
#include "dialogs/gbox_settings.h"
#include "platform/qt/qt_surface.h"
#include "tool_run.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

using DialogEdit = std::function<void(GBoxSettings&)>;

// The scene of a new box after the stores the command line makes: optionally one with only the
// round-scales check changed, then one with edit applied to the loaded members.
QImage ExpectedScene(int roundFirst, const DialogEdit& edit) {
    GBox box;
    GBoxSettings settings;
    if (roundFirst >= 0) {
        settings.LoadFromBox(box);
        settings.m_checkRoundScales = roundFirst;
        settings.StoreToBox(&box);
    }
    settings.LoadFromBox(box);
    edit(settings);
    settings.StoreToBox(&box);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QtSurface surface(&image);
        DrawScene(surface.hdc(), RECT{0, 0, kWidth, kHeight}, box, ClickReadout{{0, 0}, 0.0, 0.0});
    }
    return image;
}

struct SettingCase {
    const char* name;
    QStringList args;
    int roundFirst;  // the check of a first store, -1 for none
    DialogEdit edit;
};

TEST(RenderSettings, EachSettingIsStoredAsTheDialogStoresIt) {
    const SettingCase cases[] = {
        {"Percent",
         {"--percent", "10,20,70,95"},
         -1,
         [](GBoxSettings& d) {
             d.m_pctLeft = 10;
             d.m_pctTop = 20;
             d.m_pctRight = 70;
             d.m_pctBottom = 95;
         }},
        {"World",
         {"--world", "-3.7,-0.2,8.2,1.3"},
         -1,
         [](GBoxSettings& d) {
             d.m_worldXMin = -3.7;
             d.m_worldYMin = -0.2;
             d.m_worldXMax = 8.2;
             d.m_worldYMax = 1.3;
         }},
        {"WorldUnrounded",
         {"--world", "-3.7,-0.2,8.2,1.3", "--no-round"},
         0,
         [](GBoxSettings& d) {
             d.m_worldXMin = -3.7;
             d.m_worldYMin = -0.2;
             d.m_worldXMax = 8.2;
             d.m_worldYMax = 1.3;
         }},
        {"Ticks",
         {"--ticks", "10,4,2,8,1,3"},
         -1,
         [](GBoxSettings& d) {
             d.m_tickXNumber = 10;
             d.m_tickYNumber = 4;
             d.m_tickXWidth = 2;
             d.m_tickYWidth = 8;
             d.m_tickXDigits = 1;
             d.m_tickYDigits = 3;
         }},
        {"Title",
         {"--title",
          "Gr\xC3\xB6\xC3\x9F"
          "e \xE2\x82\xAC"},
         -1,
         [](GBoxSettings& d) {
             d.m_titleText =
                 "Gr\xF6\xDF"
                 "e ?";
         }},
        {"TicksOff", {"--ticks-off"}, -1, [](GBoxSettings& d) { d.m_checkShowTicks = 0; }},
        {"NoLabels", {"--no-labels"}, -1, [](GBoxSettings& d) { d.m_checkShowLabels = 0; }},
        {"NoFat", {"--no-fat"}, -1, [](GBoxSettings& d) { d.m_checkFatBorder = 0; }},
        {"Hidden", {"--hidden"}, -1, [](GBoxSettings& d) { d.m_checkVisible = 0; }},
        {"AllOn",
         {"--hidden", "--visible", "--round", "--ticks-on", "--labels", "--fat"},
         1,
         [](GBoxSettings&) {}},
    };
    QTemporaryDir dir;
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.filePath(QStringLiteral("%1.png").arg(c.name));
        const ToolRun run = RunRender(QStringList{"--size", "400x300", "-o", out} + c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage actual = QImage(out).convertToFormat(QImage::Format_RGB32);
        const QImage expected = ExpectedScene(c.roundFirst, c.edit);
        if (actual != expected) expected.save(out + ".expected.png");
        EXPECT_TRUE(actual == expected)
            << "compare " << out.toStdString() << " with its .expected.png";
    }
}

struct TraceCase {
    const char* name;
    QStringList args;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

// The default scene at 800 x 600 frames 400..720 by 60..540 (Rectangle 400 60 720 540, the fat
// border 399 59 721 541) and labels every second tick with two decimals.
TEST(RenderSettings, TracesShowRepairRoundingAndFlags) {
    const TraceCase cases[] = {
        // Left 60 is not below right 40, so it becomes 1: the frame starts at 8 of 800.
        {"PercentRepaired", {"--percent", "60,10,40,90"}, {"Rectangle 8 60 320 540\n"}, {}},
        // 0.03..9.97 rounds to 0..10 in steps of 1; the labels say so.
        {"WorldRounded", {"--world", "0.03,-1,9.97,1"}, {"\"0.00\"", "\"10.00\""}, {"\"9.97\""}},
        // --no-round is stored first whatever its place, so the window stays as given.
        {"WorldKeptWhenRoundOffComesLater",
         {"--world", "0.03,-1,9.97,1", "--no-round"},
         {"\"0.03\"", "\"9.97\""},
         {"\"10.00\""}},
        {"DigitsAndCounts",
         {"--ticks", "2,2,4,4,0,1"},
         {"\"1\"", "\"-1.0\"", "\"1.0\""},
         {"\"0.25\"", "\"0.50\""}},
        {"NoLabelsKeepsTicks", {"--no-labels"}, {"Rectangle 400 60 720 540\n"}, {"\"0.50\""}},
        {"SingleFrame", {"--no-fat"}, {"Rectangle 400 60 720 540\n"}, {"Rectangle 399 59"}},
        {"HiddenKeepsTheReadout", {"--hidden"}, {"\"Px=0     Py=0\""}, {"Rectangle", "\"0.50\""}},
        // The click uses the mapping of the settings: 0..8 over 0..800 puts pixel 300 at 3.
        {"ClickWithTheNewMapping",
         {"--percent", "0,0,100,100", "--world", "0,0,8,6", "--no-round", "--click", "300,150"},
         {"\"x =3.0000 y=4.5000\"", "\"Px=300     Py=150\""},
         {}},
    };
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("s.trace"));
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunRender(
            QStringList{"--size", "800x600", "-o", dir.filePath("s.png"), "--trace", trace} +
            c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        QFile file(trace);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string text = file.readAll().toStdString();
        for (const char* p : c.present) EXPECT_NE(text.find(p), std::string::npos) << p;
        for (const char* a : c.absent) EXPECT_EQ(text.find(a), std::string::npos) << a;
    }
}

}  // namespace
