// korrin-render painting the demo scene: the picture is the view's, a click goes through the
// view's click handling with the mapping of a first paint, and --trace writes the calls.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "tests/support/golden_image.h"
#include "tests/tools/tool_run.h"

namespace {

ToolRun Render(const QStringList& args) { return RunRender(args); }

// GoogleTest builds a new fixture for each test, so each has its own temporary directory, which is
// removed with its files when the test ends. Cases within one test share it and overwrite each
// other's files.
class RenderScene : public testing::Test {
protected:
    QString Path(const char* name) const { return m_dir.filePath(name); }
    std::string ReadAll(const char* name) const {
        QFile file(Path(name));
        // ASSERT_TRUE cannot be used in a function that returns a value. If the file does not
        // open, the failure is recorded and the caller gets an empty string.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }

    QTemporaryDir m_dir;
};

TEST_F(RenderScene, PaintsTheViewsPictureAndItsTrace) {
    const ToolRun run =
        Render({"--size", "800x600", "-o", Path("s.png"), "--trace", Path("s.trace")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(MatchesGolden(QImage(Path("s.png")), KORRIN_SCENE_GOLDEN, KORRIN_TEST_OUTPUT_DIR,
                              "scene-800x600"));
    const std::string trace = ReadAll("s.trace");
    // Searching backwards from position 0 can match only at the start, so this requires the trace
    // to begin with the font selection.
    EXPECT_EQ(trace.rfind("SelectFont 18 400 1 0 \"Times New Roman\"\n", 0), 0u);
    // One string spans two calls, so the Origin label must come directly after the readout's
    // second line.
    EXPECT_NE(trace.find("TextOutA 10 30 \"Px=0     Py=0\"\nTextOutA 507 300 \"Origin\"\n"),
              std::string::npos);
}

TEST_F(RenderScene, ClickIsTakenWithTheFirstPaintsMapping) {
    // The Inside values fit a window of -0.5..1 by -1..1: x is -0.5 + 1.5 * (600-400)/320 = 0.4375
    // and y is -1 + 2 * (540-120)/480 = 0.75. With the 400 x 300 frame the same click would fall
    // outside and read zero.
    struct Case {
        const char* name;
        const char* click;
        const char* line1;
        const char* line2;
    };
    // In 800 x 600 the box spans 400..720 by 60..540; at 400 x 300 it spans 200..360 by 30..270.
    const Case cases[] = {
        {"Inside", "600,120", "x =0.4375 y=0.7500", "Px=600     Py=120"},
        {"Outside", "100,300", "x =0.0000 y=0.0000", "Px=0     Py=0"},
        {"LeftOfThePicture", "-5,300", "x =0.0000 y=0.0000", "Px=0     Py=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = Render({"--size", "800x600", "--click", c.click, "-o", Path("c.png"),
                                    "--trace", Path("c.trace")});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string trace = ReadAll("c.trace");
        // The closing quote and line feed make the whole text match, not just its beginning.
        EXPECT_NE(trace.find(std::string("TextOutA 10 10 \"") + c.line1 + "\"\n"),
                  std::string::npos);
        EXPECT_NE(trace.find(std::string("TextOutA 10 30 \"") + c.line2 + "\"\n"),
                  std::string::npos);
    }
}

TEST_F(RenderScene, WrongClickOrMixedModesAreRefused) {
    struct Case {
        const char* name;
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {"NoComma", {"--size", "80x60", "--click", "5", "-o", "OUT"}, "--click wants PX,PY"},
        {"NotANumber", {"--size", "80x60", "--click", "5,y", "-o", "OUT"}, "--click wants"},
        {"ClickWithReplay",
         {"--replay", "t", "--size", "8x8", "--click", "1,1", "-o", "OUT"},
         "belong to the scene"},
        {"NoSize", {"-o", "OUT"}, "--size and -o are all needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args = c.args;
        // The temporary path is known only at run time, so the table writes OUT in its place. The
        // replacement works on substrings, so no other argument may contain OUT.
        args.replaceInStrings(QStringLiteral("OUT"), Path("out.png"));
        const ToolRun run = Render(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A refusal must come before any picture is written. The cases share this path, so a file
        // left by one would fail the later ones too.
        EXPECT_FALSE(QFile::exists(Path("out.png")));
    }
}

}  // namespace
