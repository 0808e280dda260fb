// korrin-render as its users run it: a trace in, a PNG out, exit statuses and one-line messages
// for faults, and output files that are replaced whole or not at all.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/occurrences.h"
#include "tool_run.h"

namespace {

ToolRun Render(const QStringList& args, const QStringList& environment = {}) {
    return RunRender(args, environment);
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
    for (const char* option : {"--click PX,PY",
                               "--trace OUT.trace",
                               "--world XMIN,YMIN,XMAX,YMAX",
                               "--percent L,T,R,B",
                               "--ticks XN,YN,XPCT,YPCT,XDIG,YDIG",
                               "--title TEXT",
                               "the box's title, at most 64 characters\n",
                               "--round",
                               "--no-round",
                               "--ticks-on",
                               "--ticks-off",
                               "--labels",
                               "--no-labels",
                               "--fat",
                               "--no-fat",
                               "--visible",
                               "--hidden",
                               "-h, --help",
                               "--version",
                               "apply in this order",
                               "Examples:",
                               "korrin-render --size 800x600 -o scene.png",
                               ".svg",
                               ".pdf",
                               "Exit status"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

// A refused command line is one line on standard error and status 2, and the picture named by
// -o is neither made nor touched: an existing one keeps its bytes.
TEST_F(KorrinRender, BadArgumentsGiveOneLineAndLeaveTheOutputAlone) {
    const FaultCase cases[] = {
        {"UnknownOption", {"--size", "8x8", "--shiny", "-o", "OUT"}, 2, "unknown option '--shiny'"},
        {"MalformedNumber",
         {"--size", "8x8", "--world", "0,0,1,1O", "-o", "OUT"},
         2,
         "'1O' is not a number"},
        {"NaN",
         {"--size", "8x8", "--world", "NaN,0,1,1", "-o", "OUT"},
         2,
         "'NaN' is not a finite number"},
        {"SizeZero", {"--size", "8x0", "-o", "OUT"}, 2, "--size wants"},
        {"SizeAbove16384", {"--size", "16385x2", "-o", "OUT"}, 2, "from 1 to 16384"},
        {"OtherFormat", {"--size", "8x8", "-o", "OUT.bmp"}, 2, "ending in .png, .svg or .pdf"},
        {"TraceIsThePicture",
         {"--size", "8x8", "-o", "OUT", "--trace", "OUT"},
         2,
         "-o and --trace name the same file"},
        {"TitleOver64",
         {"--size", "8x8", "--title", QString(65, QChar('t')), "-o", "OUT"},
         2,
         "--title takes at most 64 characters, not 65"},
        {"TitleOver64AsLatin1",
         {"--size", "8x8", "--title",
          QString(63, QChar('t')) + QString::fromUtf8("\xC3\xA4\xC3\xA4"), "-o", "OUT"},
         2,
         "not 65"},
    };
    const QByteArray before = "an older picture";
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* kept : {"", "old.png"}) {
            QString out = Path(*kept ? kept : "new.png");
            if (*kept) {
                QFile file(out);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(before);
            }
            QStringList args = c.args;
            args.replaceInStrings(QStringLiteral("OUT"), out);
            const ToolRun run = Render(args);
            EXPECT_EQ(run.status, c.status);
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            if (*kept) {
                QFile file(out);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), before);
            } else {
                EXPECT_FALSE(QFile::exists(out));
            }
        }
    }
    // Only the pictures of the cases were named; no temporary file is left beside them.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"old.png"});
}

// A picture replaces an existing file whole, in each format, and leaves nothing else behind.
TEST_F(KorrinRender, APictureReplacesAnExistingFileWhole) {
    for (const char* name : {"p.png", "p.svg", "p.pdf"}) {
        SCOPED_TRACE(name);
        const QString out = Path(name);
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        const ToolRun run = Render({"--size", "64x48", "-o", out});
        ASSERT_EQ(run.status, 0) << run.err;
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains("xxxx"));
        EXPECT_TRUE(bytes.startsWith("\x89PNG") || bytes.startsWith("<?xml") ||
                    bytes.startsWith("%PDF-"));
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"p.pdf", "p.png", "p.svg"}));
}

// A link to the picture is the picture: writing the trace there would replace it.
TEST_F(KorrinRender, TraceThroughALinkToThePictureIsRefused) {
    const QString picture = Write("old.png", "an older picture");
    ASSERT_TRUE(QFile::link(picture, Path("link.trace")));
    const ToolRun run = Render({"--size", "8x8", "-o", picture, "--trace", Path("link.trace")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("-o and --trace name the same file"), std::string::npos) << run.err;
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("an older picture"));
}

// A dangling link to the trace's name is that name too: the picture written through it would
// replace the trace just written.
TEST_F(KorrinRender, PictureThroughADanglingLinkToTheTraceIsRefused) {
    ASSERT_TRUE(QFile::link(Path("b.trace"), Path("a.png")));
    const ToolRun run = Render({"--size", "8x8", "-o", Path("a.png"), "--trace", Path("b.trace")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("-o and --trace name the same file"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(Path("b.trace")));
    EXPECT_EQ(QFileInfo(Path("a.png")).symLinkTarget(), Path("b.trace"));
}

TEST_F(KorrinRender, VersionIsThatOfTheVersionRecord) {
    const ToolRun run = Render({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "korrin-render 1.0.0.1\n");
    EXPECT_EQ(run.err, "");
}

// A command-line tool prints its own messages only: a successful run prints nothing, even where
// Qt would have a note to make (no XDG_RUNTIME_DIR, as under a bare service or a container).
TEST_F(KorrinRender, ASuccessfulRunPrintsNothing) {
    for (const char* name : {"p.png", "p.svg", "p.pdf"}) {
        SCOPED_TRACE(name);
        const ToolRun run =
            Render({"--size", "64x48", "-o", Path(name), "--trace", Path("p.trace")},
                   {"XDG_RUNTIME_DIR="});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
}

// The examples users copy: every korrin-render command of the README's "Pictures without a
// display" and of the --help text, run as written (in that order, in a scratch folder), succeeds
// and writes the pictures and traces it names; a click in an example lands inside the box, so
// the readout of the picture's trace shows it.
std::vector<QString> ExampleCommands(const QString& text, const QString& program) {
    std::vector<QString> commands;
    QString command;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (command.isEmpty() && !line.startsWith(program + QLatin1Char(' '))) continue;
        command += line;
        if (command.endsWith(QLatin1Char('\\'))) {
            command.chop(1);
            continue;
        }
        commands.push_back(command);
        command.clear();
    }
    return commands;
}

QStringList NamesAfter(const QString& command, const QStringList& options) {
    QStringList names;
    const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (options.contains(words[i])) names << words[i + 1];
    }
    return names;
}

TEST_F(KorrinRender, TheExamplesOfTheReadmeAndTheHelpWork) {
    QFile readme(QStringLiteral(KORRIN_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const QString section = text.mid(text.indexOf(QStringLiteral("## Pictures without a display")));
    std::vector<QString> examples =
        ExampleCommands(section, QStringLiteral("build/normal/tools/korrin-render"));
    ASSERT_GE(examples.size(), 3u) << "the README's examples were not found";
    const ToolRun help = Render({"--help"});
    const QString helpText = QString::fromStdString(help.out);
    for (const QString& example :
         ExampleCommands(helpText.mid(helpText.indexOf(QStringLiteral("Examples:"))),
                         QStringLiteral("korrin-render"))) {
        examples.push_back(example);
    }

    for (QString command : examples) {
        SCOPED_TRACE(command.toStdString());
        const qsizetype space = command.indexOf(QLatin1Char(' '));
        // A click is checked on the trace of its picture; one is asked for where none is.
        const bool click = command.contains(QStringLiteral(" --click "));
        if (click && !command.contains(QStringLiteral(" --trace "))) {
            command += QStringLiteral(" --trace readme-check.trace");
        }
        QProcess shell;
        shell.setWorkingDirectory(m_dir.path());
        shell.start(QStringLiteral("sh"),
                    {QStringLiteral("-c"), QStringLiteral("'%1'%2").arg(
                                               QStringLiteral(KORRIN_RENDER), command.mid(space))});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
        for (const QString& name : NamesAfter(command, {"-o", "--output", "--trace"})) {
            EXPECT_GT(QFileInfo(m_dir.filePath(name)).size(), 0) << name.toStdString();
        }
        if (click) {
            const QStringList traces = NamesAfter(command, {"--trace"});
            ASSERT_EQ(traces.size(), 1);
            QFile trace(m_dir.filePath(traces[0]));
            ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
            EXPECT_FALSE(trace.readAll().contains("\"Px=0     Py=0\""))
                << "the click misses the box";
        }
    }
}

// With the font files missing (the font folder empty), each file of the family the scene draws
// in is named once on standard error with the texts it is used for, and the picture is still
// drawn, in a substitute face. The scene's texts are all Times New Roman: the files of the other
// families are not even read.
TEST_F(KorrinRender, MissingFontFilesAreNamedOnceAndThePictureIsStillDrawn) {
    QTemporaryDir fonts;
    const ToolRun run =
        Render({"--size", "320x200", "-o", Path("s.png")}, {"KORRIN_FONT_DIR=" + fonts.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(QImage(Path("s.png")).size(), QSize(320, 200));
    EXPECT_EQ(Occurrences(run.err, "korrin: cannot load the font file "), 4) << run.err;
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
        SCOPED_TRACE(style);
        const std::string file = QDir(fonts.path())
                                     .filePath(QStringLiteral("LiberationSerif-%1.ttf").arg(style))
                                     .toStdString();
        EXPECT_EQ(Occurrences(run.err, file + ", used for "), 1) << run.err;
    }
    EXPECT_NE(run.err.find(", used for italic serif texts (Times New Roman): "), std::string::npos)
        << run.err;
}

// A FIFO named like a font file (nothing ever writes to it) is named as not a regular file and
// skipped; the run neither waits on it nor fails.
TEST_F(KorrinRender, AFontFileThatIsNoRegularFileIsSkipped) {
    QTemporaryDir fonts;
    const QString fifo = QDir(fonts.path()).filePath(QStringLiteral("LiberationSerif-Regular.ttf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ToolRun run =
        Render({"--size", "320x200", "-o", Path("s.png")}, {"KORRIN_FONT_DIR=" + fonts.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(QImage(Path("s.png")).size(), QSize(320, 200));
    EXPECT_EQ(Occurrences(run.err, fifo.toStdString() + ", used for regular serif texts (Times "
                                                        "New Roman): it is not a regular file;"),
              1)
        << run.err;
}

}  // namespace
