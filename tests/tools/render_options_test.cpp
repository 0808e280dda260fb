// korrin-render's command line: what each option stores, that the stored options print back as
// a command line that reads the same, and the refusals with the option they name.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/korrin-render/options.h"

namespace {

using Args = std::vector<std::string>;

// The options of a minimal scene line (--size 80x60 -o p.png), changed by edit.
RenderOptions Scene(const std::function<void(RenderOptions&)>& edit) {
    // The format is left as RenderOptions sets it, so the SceneDefaults case also checks that
    // reading p.png gives that same format.
    RenderOptions o;
    o.width = 80;
    o.height = 60;
    o.output = "p.png";
    // The edit runs last so that it can replace the size or output set above. An edit that changes
    // the output's extension must set the format too, because nothing here derives it from the
    // name.
    edit(o);
    return o;
}

// The extra arguments go after the minimal line, so a case can override it: a second -o in more
// comes later than p.png and wins.
Args SceneArgs(Args more) {
    Args args{"--size", "80x60", "-o", "p.png"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// One accepted command line with the complete options it must produce. Fields the case does not
// set in expected must come out of the parser with their default values.
struct AcceptCase {
    const char* name;
    Args args;
    RenderOptions expected;
};

// Each line is parsed and compared with the expected options, then printed by RenderArguments and
// parsed again. Only the options are compared, never the printed text, so the printer may spell or
// order a setting differently as long as it reads back the same.
TEST(RenderOptions, EachOptionStoresItsValueAndPrintsBack) {
    const AcceptCase cases[] = {
        {"SceneDefaults", SceneArgs({}), Scene([](RenderOptions&) {})},
        {"ReplayWithEquals",
         {"--replay=t.trace", "--size=3x2", "--output=x.PDF"},
         [] {
             // Built from scratch because a replay line does not start from the scene's arguments.
             // The upper-case extension in x.PDF must still select Pdf.
             RenderOptions o;
             o.replay = "t.trace";
             o.width = 3;
             o.height = 2;
             o.output = "x.PDF";
             o.format = PictureFormat::Pdf;
             return o;
         }()},
        {"LargestSide",
         {"--size", "16384x4096", "-o", "w.svg"},
         [] {
             // 16384 is the largest side accepted; the refusal table below tries 16385.
             RenderOptions o;
             o.width = 16384;
             o.height = 4096;
             o.output = "w.svg";
             o.format = PictureFormat::Svg;
             return o;
         }()},
        {"ClickAndTrace", SceneArgs({"--click", "-5,700", "--trace", "s.trace"}),
         Scene([](RenderOptions& o) {
             // The point lies outside the 80x60 picture and is still stored unchanged. Its leading
             // minus must not make the parser take "-5,700" for an option.
             o.click = true;
             o.clickPoint = POINT{-5, 700};
             o.trace = "s.trace";
         })},
        // Numbers are read as the dialog reads them: blanks around and a '+' are fine.
        {"World", SceneArgs({"--world", "-0.25, 1e-3,+12.5,1E20"}), Scene([](RenderOptions& o) {
             // The four values keep the order of the command line: XMIN, YMIN, XMAX, YMAX.
             o.box.world = {-0.25, 0.001, 12.5, 1e20};
         })},
        {"PercentOutOfOrderIsTakenForTheSetterToRepair", SceneArgs({"--percent", "60,10,40,900"}),
         Scene([](RenderOptions& o) {
             // Left 60 exceeds right 40, and 900 is beyond 100 percent, yet the parser keeps all
             // four as typed. Reordering or clamping them in the parser would break this case.
             o.box.percent = {60, 10, 40, 900};
         })},
        {"Ticks", SceneArgs({"--ticks=10,-4,2,3,0,2147483647"}),
         Scene([](RenderOptions& o) { o.box.ticks = {10, -4, 2, 3, 0, 2147483647}; })},
        {"TitleThatLooksLikeAnOption", SceneArgs({"--title", "--fat"}),
         Scene([](RenderOptions& o) { o.box.title = "--fat"; })},
        {"EmptyTitle", SceneArgs({"--title="}), Scene([](RenderOptions& o) { o.box.title = ""; })},
        {"FlagsOff",
         SceneArgs({"--no-round", "--ticks-off", "--no-labels", "--no-fat", "--hidden"}),
         Scene([](RenderOptions& o) {
             o.box.roundScales = false;
             o.box.showTicks = false;
             o.box.showLabels = false;
             o.box.fatBorder = false;
             o.box.visible = false;
         })},
        {"FlagsOn", SceneArgs({"--round", "--ticks-on", "--labels", "--fat", "--visible"}),
         Scene([](RenderOptions& o) {
             o.box.roundScales = true;
             o.box.showTicks = true;
             o.box.showLabels = true;
             o.box.fatBorder = true;
             o.box.visible = true;
         })},
        {"LaterCounts",
         SceneArgs(
             {"--hidden", "--visible", "--world", "1,2,3,4", "--world", "5,6,7,8", "-o", "q.svg"}),
         Scene([](RenderOptions& o) {
             // The last use of a setting replaces the earlier one whole: 5,6,7,8 leaves nothing of
             // 1,2,3,4. The second -o also changes the format, from that of p.png to Svg.
             o.box.visible = true;
             o.box.world = {5, 6, 7, 8};
             o.output = "q.svg";
             o.format = PictureFormat::Svg;
         })},
        // --format gives the format whatever the name, one without an extension among them.
        {"FormatForAnyName",
         {"--size", "8x8", "-o", "/dev/stdout", "--format", "SVG"},
         [] {
             RenderOptions o;
             o.width = 8;
             o.height = 8;
             o.output = "/dev/stdout";
             // A given --format is recorded here as well as in format. Cases that take the format
             // from the extension set format alone, so the two fields tell a chosen format from a
             // derived one.
             o.chosenFormat = PictureFormat::Svg;
             o.format = PictureFormat::Svg;
             return o;
         }()},
        {"FormatBeforeTheNameOverItsExtension",
         {"--format=pdf", "--size", "80x60", "-o", "p.png"},
         Scene([](RenderOptions& o) {
             // The extension of p.png is read after --format and must not override it, so the
             // result does not depend on the order of the two options.
             o.chosenFormat = PictureFormat::Pdf;
             o.format = PictureFormat::Pdf;
         })},
        {"HelpNeedsNothingElse",
         {"-h"},
         [] {
             RenderOptions o;
             // Size and output stay unset: a help request is exempt from the check that refuses
             // other lines without them.
             o.help = true;
             return o;
         }()},
        {"VersionNeedsNothingElse",
         {"--version"},
         [] {
             RenderOptions o;
             o.version = true;
             return o;
         }()},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for every case, so no value parsed for an earlier one can carry over.
        RenderOptions parsed;
        std::string error;
        ASSERT_TRUE(ParseRenderOptions(c.args, &parsed, &error)) << error;
        EXPECT_TRUE(parsed == c.expected);

        // The second parse is compared with the first, not with c.expected, so a failure here
        // points to the printing or rereading rather than to the first reading.
        RenderOptions again;
        ASSERT_TRUE(ParseRenderOptions(RenderArguments(parsed), &again, &error)) << error;
        EXPECT_TRUE(again == parsed);
    }
}

// A double prints in its shortest form that reads back as the same value.
TEST(RenderOptions, WorldValuesPrintBackExactly) {
    // These values expose lost digits or a lost sign. For example, nextafter(1.0, 2.0) is 1 +
    // 2^-52, about 1.0000000000000002, which would become 1 if printed with 15 significant digits.
    RenderOptions o = Scene([](RenderOptions& s) {
        s.box.world = {0.1, -1.0 / 3.0, std::nextafter(1.0, 2.0), -0.0};
    });
    RenderOptions back;
    std::string error;
    ASSERT_TRUE(ParseRenderOptions(RenderArguments(o), &back, &error)) << error;
    // Tested before it is dereferenced below; the assertion ends the test if the printed line lost
    // the window.
    ASSERT_TRUE(back.box.world);
    // Exact equality is intended, since a tolerance would hide a printer that drops the last
    // digits.
    EXPECT_EQ((*back.box.world)[1], -1.0 / 3.0);
    EXPECT_EQ((*back.box.world)[2], std::nextafter(1.0, 2.0));
    // -0.0 == 0.0 is true, so only the sign bit can show that the minus survived.
    EXPECT_TRUE(std::signbit((*back.box.world)[3]));
}

// One refused command line. The message is a fragment that must occur somewhere in the error, so
// the wording around it may change freely.
struct RefuseCase {
    const char* name;
    Args args;
    const char* message;
};

TEST(RenderOptions, FaultsAreRefusedNamingTheOption) {
    // Some values sit just past a limit: 4294967296 is 2^32, one more than 32 bits can hold. The
    // path ./no/such/../../p.png comes back to p.png once its steps cancel, so comparing the two
    // names as plain text would miss the clash.
    const RefuseCase cases[] = {
        {"Unknown", SceneArgs({"--fast"}), "unknown option '--fast'"},
        {"UnknownWithValue", SceneArgs({"--fast=1"}), "unknown option '--fast'"},
        {"FlagWithValue", SceneArgs({"--fat=1"}), "--fat takes no argument"},
        {"MissingValue", SceneArgs({"--world"}), "--world needs an argument XMIN,YMIN,XMAX,YMAX"},
        {"SizeZero", {"--size", "0x10", "-o", "p.png"}, "--size wants"},
        {"SizeAboveLimit", {"--size", "16385x1", "-o", "p.png"}, "each side from 1 to 16384"},
        {"SizeNegative", {"--size", "-8x8", "-o", "p.png"}, "--size wants"},
        {"OtherExtension", {"--size", "8x8", "-o", "p.gif"}, "ending in .png, .svg or .pdf"},
        {"NoExtension",
         {"--size", "8x8", "-o", "png"},
         "ending in .png, .svg or .pdf, or --format"},
        {"UnknownFormat", SceneArgs({"--format", "gif"}),
         "--format wants png, svg or pdf, not 'gif'"},
        {"FormatWithAnExtension", SceneArgs({"--format", ".png"}), "--format wants png"},
        {"FormatEndingInOne", SceneArgs({"--format", "xpng"}), "--format wants png"},
        {"WorldNaN", SceneArgs({"--world", "nan,0,1,1"}), "'nan' is not a finite number"},
        {"WorldInfinity", SceneArgs({"--world", "0,0,inf,1"}), "'inf' is not a finite number"},
        {"WorldOverflow", SceneArgs({"--world", "0,0,1e999,1"}), "'1e999' is out of range"},
        {"WorldMalformed", SceneArgs({"--world", "0,0,1x,1"}), "'1x' is not a number"},
        {"WorldEmptyPart", SceneArgs({"--world", "0,,1,1"}), "a number is missing"},
        {"WorldTooFew", SceneArgs({"--world", "0,0,1"}), "(4 numbers), not '0,0,1'"},
        {"WorldTooMany", SceneArgs({"--world", "0,0,1,1,2"}), "(4 numbers)"},
        {"PercentFraction", SceneArgs({"--percent", "10,10,90.5,90"}),
         "'90.5' is not a number (whole numbers)"},
        {"PercentBeyond32Bits", SceneArgs({"--percent", "10,10,4294967296,90"}), "is out of range"},
        {"TicksTooFew", SceneArgs({"--ticks", "4,8,4,4,2"}),
         "--ticks wants XN,YN,XPCT,YPCT,XDIG,YDIG (6 numbers)"},
        {"ClickMalformed", SceneArgs({"--click", "5;5"}), "--click wants PX,PY"},
        {"LineFeedShownEscaped", SceneArgs({"--click", "1\n2"}), "not '1\\x0A2'"},
        {"NoOutput", {"--size", "8x8"}, "--size and -o are all needed"},
        {"ReplayNoSize", {"--replay", "t", "-o", "p.png"}, "--replay, --size and -o"},
        {"BoxSettingWithReplay",
         {"--replay", "t", "--size", "8x8", "-o", "p.png", "--no-fat"},
         "belong to the scene, not to --replay"},
        {"TraceIsThePicture", SceneArgs({"--trace", "p.png"}),
         "-o and --trace name the same file 'p.png'"},
        {"TraceIsThePictureByAnotherPath", SceneArgs({"--trace", "./no/such/../../p.png"}),
         "-o and --trace name the same file"},
        {"PictureOverTheReplayedTrace",
         {"--replay", "t.png", "--size", "8x8", "-o", "./t.png"},
         "-o names the trace that --replay reads, 't.png'"},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenderOptions parsed;
        std::string error;
        // A non-fatal check, so one line wrongly accepted does not keep the remaining cases from
        // running.
        EXPECT_FALSE(ParseRenderOptions(c.args, &parsed, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Checked for every case, but it matters most for LineFeedShownEscaped, whose argument
        // holds a real line feed that the message must show as \x0A.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

}  // namespace
