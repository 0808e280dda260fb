// korrin-render as its users run it: a trace in, a PNG out, and exit statuses for faults.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun Render(const QStringList& args) {
    QProcess process;
    process.start(KORRIN_RENDER, args);
    EXPECT_TRUE(process.waitForFinished(30000));
    return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput().toStdString(),
                   process.readAllStandardError().toStdString()};
}

class KorrinRender : public testing::Test {
protected:
    QString Write(const char* name, const char* text) {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    QString Path(const char* name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(KorrinRender, ReplaysATraceOntoAWhitePicture) {
    const QString trace = Write("t.txt",
                                "# a 2 x 2 ring, a red pixel and a line\n"
                                "Rectangle 1 1 3 3\nSetPixel 5 0 0x0000FF\n"
                                "MoveToEx 0 5\nLineTo 3 5\n");
    const ToolRun run = Render({"--replay", trace, "--size", "6x6", "-o", Path("out.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(Path("out.png"));
    ASSERT_EQ(image.size(), QSize(6, 6));
    std::string changed;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const QRgb v = image.pixel(x, y) & 0xFFFFFFu;
            if (v == 0xFFFFFFu) continue;
            changed += std::to_string(x) + "," + std::to_string(y) + ":" +
                       QString::number(v, 16).toStdString() + " ";
        }
    }
    EXPECT_EQ(changed, "5,0:ff0000 1,1:0 2,1:0 1,2:0 2,2:0 0,5:0 1,5:0 2,5:0 ");
}

struct FaultCase {
    const char* name;
    QStringList args;  // TRACE stands for a trace with a malformed third line, OUT for the output
    int status;
    const char* message;
};

TEST_F(KorrinRender, FaultsAreReportedAndNothingIsWritten) {
    const QString bad = Write("bad.txt", "MoveToEx 0 0\nLineTo 3 3\nLineTo 3\n");
    const QString good = Write("good.txt", "LineTo 3 3\n");
    const FaultCase cases[] = {
        {"MalformedLine",
         {"--replay", bad, "--size", "8x8", "-o", "OUT"},
         2,
         ":3: expected an integer, found the end of the line (LineTo X Y)"},
        {"MissingTrace",
         {"--replay", Path("none.txt"), "--size", "8x8", "-o", "OUT"},
         2,
         "cannot read"},
        {"BadSize", {"--replay", good, "--size", "8by8", "-o", "OUT"}, 2, "--size wants"},
        {"ZeroSize", {"--replay", good, "--size=0x8", "-o", "OUT"}, 2, "--size wants"},
        {"TooManyPixels",
         {"--replay", good, "--size", "16384x16384", "-o", "OUT"},
         2,
         "at most 67108864 pixels"},
        {"UnknownOption",
         {"--replay", good, "--size", "8x8", "--fast", "-o", "OUT"},
         2,
         "unknown option '--fast'"},
        {"MissingArgument",
         {"--replay", good, "--size", "8x8", "-o"},
         2,
         "-o needs an argument OUT.png"},
        {"NoOutput", {"--replay", good, "--size", "8x8"}, 2, "are all needed"},
        {"UnwritableOutput",
         {"--replay", good, "--size", "8x8", "-o", Path("no/dir/x.png")},
         1,
         "cannot write"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args = c.args;
        args.replaceInStrings(QStringLiteral("OUT"), Path("out.png"));
        const ToolRun run = Render(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(Path("out.png")));
    }
}

TEST_F(KorrinRender, HelpListsTheOptions) {
    const ToolRun run = Render({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--replay TRACE", "--size WxH", "-o, --output OUT.png"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
