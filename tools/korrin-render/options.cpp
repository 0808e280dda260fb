/*
 * Turns the command line into RenderOptions, and back again, around one table of options. Parsing
 * looks each word up in the table, finds its value and hands it to the row's store function, which
 * checks it and fills one part of the options. Once all words are read, a last check looks at what
 * they mean together and settles the picture's format, unless help or the version was asked for.
 * The usage text lists the same table, while the way back to arguments spells the option names
 * itself and so has to be kept in step by hand.
 */
#include "tools/korrin-render/options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "dialogs/gbox_settings.h"
#include "platform/files/file_names.h"
#include "platform/framework/number_text.h"
#include "platform/gdi/trace_format.h"
#include "platform/gdi/trace_replay.h"

namespace {

// The largest picture: up to 16384 pixels a side and 2^26 pixels (256 MiB) in all.
constexpr int kLargestSide = 16384;
// This binds before the side limit does: 16384x4096 is exactly 2^26 and passes, 16384x4097 is
// refused though both sides are allowed.
constexpr int64_t kLargestArea = int64_t{1} << 26;

// Declared ahead because the row holds a StoreFn and a StoreFn takes the row.
struct OptionRow;
using StoreFn = bool (*)(const OptionRow& row, std::string_view value, RenderOptions& options,
                         std::string* error);

// One option. A null argument makes it a flag, which the parser relies on to decide whether to
// take a value. The store function gets its own row so that shared code can name the option in a
// message; it returns false only after setting the error.
struct OptionRow {
    const char* name;       // "--replay"
    const char* shortName;  // "-o", or nullptr
    const char* argument;   // "TRACE", or nullptr for a flag
    const char* help;
    StoreFn store;
};

// A whole word as a decimal int, nothing around it.
bool WholeInt(std::string_view text, int* out) {
    // from_chars stops at the first character that does not fit, so "12px" ends before the text
    // does and is refused. It takes a leading '-' but no '+' and no blanks, unlike the lists read
    // by StoreList.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool StoreSize(const OptionRow&, std::string_view value, RenderOptions& options,
               std::string* error) {
    // Splitting at the first 'x' is enough: "640x480x2" leaves "480x2" as the height, which
    // WholeInt refuses. The sizes go into locals, so a refused value leaves the options as they
    // were.
    const size_t x = value.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !WholeInt(value.substr(0, x), &w) ||
        !WholeInt(value.substr(x + 1), &h) || w < 1 || h < 1 || w > kLargestSide ||
        h > kLargestSide || int64_t{w} * h > kLargestArea) {
        *error = "--size wants WIDTHxHEIGHT with each side from 1 to " +
                 std::to_string(kLargestSide) + " and at most " + std::to_string(kLargestArea) +
                 " pixels, not " + ShownArgument(value);
        return false;
    }
    options.width = w;
    options.height = h;
    return true;
}

// "PX,PY": two integers, either may be negative (a click left of or above the picture).
bool StoreClick(const OptionRow&, std::string_view value, RenderOptions& options,
                std::string* error) {
    // "10,-5" gives x 10 and y -5. A third number stays in the second part, "1,2,3" leaving "2,3",
    // and is refused there.
    const size_t comma = value.find(',');
    int x = 0, y = 0;
    if (comma == std::string_view::npos || !WholeInt(value.substr(0, comma), &x) ||
        !WholeInt(value.substr(comma + 1), &y)) {
        *error = "--click wants PX,PY in client pixels, not " + ShownArgument(value);
        return false;
    }
    // The flag is needed beside the point because 0,0 is a valid click and cannot stand for none.
    options.click = true;
    options.clickPoint = POINT{x, y};
    return true;
}

// Judges a name by its last four characters, so ".png" alone counts as a PNG name. Letters are
// lowered by hand for ASCII only ('P' is 80, plus 32 is 112, 'p'), which keeps the result
// independent of the locale. The format is written only on a match.
bool FormatOfName(std::string_view name, PictureFormat* format) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (tail == ".png")
        *format = PictureFormat::Png;
    else if (tail == ".svg")
        *format = PictureFormat::Svg;
    else if (tail == ".pdf")
        *format = PictureFormat::Pdf;
    else
        return false;
    return true;
}

bool StoreFormat(const OptionRow&, std::string_view value, RenderOptions& options,
                 std::string* error) {
    PictureFormat format = PictureFormat::Png;
    // "png" as a whole, in any letter case: the rule of the extensions, on the name ".png".
    std::string name(1, '.');
    // The length test below is what makes this a whole-word match: "a.png" would become ".a.png",
    // whose last four characters are a valid extension.
    name.append(value);
    if (value.size() != 3 || !FormatOfName(name, &format)) {
        *error = "--format wants png, svg or pdf, not " + ShownArgument(value);
        return false;
    }
    options.chosenFormat = format;
    return true;
}

// The field is a template argument, so each text option gets a plain function that fits StoreFn.
// An empty value, as in "--output=", is stored without complaint and then counts as not given in
// CheckCombination.
template <std::string RenderOptions::*field>
bool StoreText(const OptionRow&, std::string_view value, RenderOptions& options, std::string*) {
    options.*field = value;
    return true;
}

// Separate from StoreText because the title is optional: an empty one is still a given title and
// replaces the box's.
bool StoreTitle(const OptionRow&, std::string_view value, RenderOptions& options, std::string*) {
    options.box.title = std::string(value);
    return true;
}

// Both words of a pair, such as --fat and --no-fat, write the same optional, so the later one
// wins. With neither given it stays unset, which is different from false: the box's own setting is
// then kept.
template <std::optional<bool> BoxOptions::*flag, bool on>
bool StoreFlag(const OptionRow&, std::string_view, RenderOptions& options, std::string*) {
    options.box.*flag = on;
    return true;
}

// The text for Empty stands by itself in the message; the others follow the quoted word, as in
// "'abc' is not a number".
const char* Problem(NumberParse result) {
    switch (result) {
        case NumberParse::Ok: break;
        case NumberParse::Empty: return "a number is missing";
        case NumberParse::Invalid: return "is not a number";
        case NumberParse::OutOfRange: return "is out of range";
        case NumberParse::NotFinite: return "is not a finite number";
    }
    return "";
}

// A list of exactly N numbers separated by commas, each read as the dialog reads its fields
// (blanks around a number and a leading '+' allowed; NaN, infinities and overflow refused).
template <typename T, size_t N, std::optional<std::array<T, N>> BoxOptions::*field>
bool StoreList(const OptionRow& row, std::string_view value, RenderOptions& options,
               std::string* error) {
    // Collected here and copied to the options only when the whole list is good, so a bad fifth
    // number does not leave four new ones behind.
    std::array<T, N> numbers{};
    std::string_view rest = value;
    for (size_t i = 0; i < N; ++i) {
        const size_t comma = rest.find(',');
        const bool last = i + 1 == N;
        // A comma must follow every number but the last. With N = 4, "1,2,3" fails at i = 2, where
        // a comma is due and none is left; "1,2,3,4,5" fails at i = 3, where one is left over.
        if (last != (comma == std::string_view::npos)) {
            *error = std::string(row.name) + " wants " + row.argument + " (" + std::to_string(N) +
                     " numbers), not " + ShownArgument(value);
            return false;
        }
        const std::string_view part = last ? rest : rest.substr(0, comma);
        if (const NumberParse result = ParseNumber(part, numbers[i]); result != NumberParse::Ok) {
            *error = std::string(row.name) + " wants " + row.argument + ": " +
                     (result == NumberParse::Empty ? std::string(Problem(result))
                                                   : ShownArgument(part) + " " + Problem(result)) +
                     (std::is_same_v<T, int> ? " (whole numbers)" : "");
            return false;
        }
        // Not done after the last number, where comma is npos and there is nothing to step over.
        if (!last) rest = rest.substr(comma + 1);
    }
    options.box.*field = numbers;
    return true;
}

// The help of --title, "scene: the box's title, at most 64 characters", with the dialog's limit
// written in.
constexpr auto kTitleHelp = [] {
    // Built at compile time because an OptionRow keeps only a pointer to its help: the array has
    // static storage and its final zero makes it a C string.
    constexpr std::string_view head = "scene: the box's title, at most ";
    constexpr std::string_view tail = " characters";
    constexpr int limit = GBoxSettings::kTitleChars;
    static_assert(limit > 0 && limit < 1000);
    // The assertion above keeps this count right; a limit of four digits would need another case
    // here.
    constexpr size_t digits = limit < 10 ? 1 : limit < 100 ? 2 : 3;
    std::array<char, head.size() + digits + tail.size() + 1> text{};  // ends in a zero
    char* out = std::copy(head.begin(), head.end(), text.data());
    // Digits are filled from the right. For 64, i = 1 writes '4' and n becomes 6, then i = 0
    // writes '6' and the loop ends.
    for (int n = limit, i = static_cast<int>(digits) - 1; i >= 0; n /= 10, --i) {
        out[i] = static_cast<char>('0' + n % 10);
    }
    std::copy(tail.begin(), tail.end(), out + digits);
    return text;
}();

// The order of the rows is the order of the help and has no effect on parsing. A new row is parsed
// and listed at once, but RenderArguments needs its own line for it.
constexpr OptionRow kOptions[] = {
    {"--replay", nullptr, "TRACE", "replay the surface calls of the trace file TRACE",
     StoreText<&RenderOptions::replay>},
    {"--size", nullptr, "WxH", "size of the picture in pixels, e.g. 640x480", StoreSize},
    {"--output", "-o", "OUT.png", "the picture, as PNG, SVG or PDF by the extension",
     StoreText<&RenderOptions::output>},
    {"--format", nullptr, "FORMAT", "png, svg or pdf, for any name of -o (-o /dev/stdout)",
     StoreFormat},
    {"--click", nullptr, "PX,PY", "scene: a click at client pixel PX,PY (see below)", StoreClick},
    {"--trace", nullptr, "OUT.trace", "scene: also write the paint's calls as a trace",
     StoreText<&RenderOptions::trace>},
    {"--world", nullptr, "XMIN,YMIN,XMAX,YMAX", "scene: the box's world window",
     StoreList<double, 4, &BoxOptions::world>},
    {"--percent", nullptr, "L,T,R,B", "scene: the box's edges in percent of the client area",
     StoreList<int, 4, &BoxOptions::percent>},
    {"--ticks", nullptr, "XN,YN,XPCT,YPCT,XDIG,YDIG", "scene: intervals, lengths (%), decimals",
     StoreList<int, 6, &BoxOptions::ticks>},
    {"--title", nullptr, "TEXT", kTitleHelp.data(), StoreTitle},
    {"--round", nullptr, nullptr, "scene: round world windows to a grid (the default)",
     StoreFlag<&BoxOptions::roundScales, true>},
    {"--no-round", nullptr, nullptr, "scene: store world windows as given",
     StoreFlag<&BoxOptions::roundScales, false>},
    {"--ticks-on", nullptr, nullptr, "scene: draw ticks on the frame (the default)",
     StoreFlag<&BoxOptions::showTicks, true>},
    {"--ticks-off", nullptr, nullptr, "scene: no ticks, and so no labels",
     StoreFlag<&BoxOptions::showTicks, false>},
    {"--labels", nullptr, nullptr, "scene: number the ticks (the default)",
     StoreFlag<&BoxOptions::showLabels, true>},
    {"--no-labels", nullptr, nullptr, "scene: ticks without numbers",
     StoreFlag<&BoxOptions::showLabels, false>},
    {"--fat", nullptr, nullptr, "scene: a second frame one pixel outside (the default)",
     StoreFlag<&BoxOptions::fatBorder, true>},
    {"--no-fat", nullptr, nullptr, "scene: a single frame",
     StoreFlag<&BoxOptions::fatBorder, false>},
    {"--visible", nullptr, nullptr, "scene: the box draws (the default)",
     StoreFlag<&BoxOptions::visible, true>},
    {"--hidden", nullptr, nullptr, "scene: the box is hidden (no frame, no curve)",
     StoreFlag<&BoxOptions::visible, false>},
    {"--help", "-h", nullptr, "show this help and exit",
     [](const OptionRow&, std::string_view, RenderOptions& o, std::string*) {
         // Only noted here, so the words after it are still read: "--help --bogus" is an error,
         // not a request for help.
         o.help = true;
         return true;
     }},
    {"--version", nullptr, nullptr, "show the version and exit",
     [](const OptionRow&, std::string_view, RenderOptions& o, std::string*) {
         o.version = true;
         return true;
     }},
};

// What the whole line must hold once every option is read; sets the picture's format.
bool CheckCombination(RenderOptions& options, std::string* error) {
    // The scene is the default; a stored trace name is the only thing that switches to replaying.
    const bool scene = options.replay.empty();
    // A width of 0 can mean "no --size" because StoreSize accepts nothing below 1.
    if (options.width == 0 || options.output.empty()) {
        *error =
            std::string(scene ? "--size and -o" : "--replay, --size and -o") + " are all needed";
        return false;
    }
    // A chosen format wins over the extension: "-o a.png --format svg" writes SVG into a.png. The
    // name is judged only when none was chosen, which is what lets a name without an extension
    // through.
    if (options.chosenFormat) {
        options.format = *options.chosenFormat;
    } else if (!FormatOfName(options.output, &options.format)) {
        *error = "-o wants a file name ending in .png, .svg or .pdf, or --format, not " +
                 ShownArgument(options.output);
        return false;
    }
    if (!scene && (options.click || !options.trace.empty() || options.box.Any())) {
        *error = "--click, --trace and the box settings belong to the scene, not to --replay";
        return false;
    }
    // One file written twice would keep only the later contents; the replayed trace would be
    // lost under the picture. Every link is followed, a dangling one too: "a.png", a link to a
    // trace "b" not yet written, names b.
    if (!options.trace.empty() && NameOneFile(options.output, options.trace)) {
        *error = "-o and --trace name the same file " + ShownArgument(options.output) +
                 "; give each its own";
        return false;
    }
    // The scene has no trace to read, so this comparison is made only when replaying.
    if (!scene && NameOneFile(options.output, options.replay)) {
        *error = "-o names the trace that --replay reads, " + ShownArgument(options.replay) +
                 "; give the picture a file of its own";
        return false;
    }
    return true;
}

// Writes the form that StoreList reads back: commas between the numbers and none at the ends. An
// empty result marks the first number, so no index is needed.
template <typename T, size_t N>
std::string JoinNumbers(const std::array<T, N>& numbers) {
    std::string out;
    for (const T& n : numbers) {
        if (!out.empty()) out += ',';
        out += FormatNumber(n).c_str();
    }
    return out;
}

}  // namespace

std::string ShownArgument(std::string_view word) { return ShownText(word); }

// Compares member by member, so a new field must be added here or differences in it go unnoticed.
// The click's point counts even when no click is set.
bool RenderOptions::operator==(const RenderOptions& o) const {
    return replay == o.replay && width == o.width && height == o.height && output == o.output &&
           format == o.format && chosenFormat == o.chosenFormat && click == o.click &&
           clickPoint.x == o.clickPoint.x && clickPoint.y == o.clickPoint.y && trace == o.trace &&
           box == o.box && help == o.help && version == o.version;
}

// Expects the words without the program's name. Options are stored as they are read, so after a
// failure the earlier ones are already in place and the caller should not use the result.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions* options,
                        std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        std::string_view value;
        bool hasValue = false;
        // Only long options are split, and at the first '=': "--title=a=b" gives the value "a=b",
        // while "-o=x.png" stays whole and is reported as unknown.
        if (const size_t eq = word.find('='); word.starts_with("--") && eq != word.npos) {
            value = word.substr(eq + 1);
            word = word.substr(0, eq);
            hasValue = true;
        }
        const OptionRow* row = nullptr;
        // Names must match in full; a shortened one such as "--rep" is unknown.
        for (const OptionRow& r : kOptions) {
            if (word == r.name || (r.shortName != nullptr && word == r.shortName)) row = &r;
        }
        if (row == nullptr) {
            *error = "unknown option " + ShownArgument(word);
            return false;
        }
        // Tests hasValue, not the value's length, so "--fat=" is refused just as "--fat=1" is.
        if (row->argument == nullptr && hasValue) {
            *error = std::string(word) + " takes no argument";
            return false;
        }
        // The next word is taken whatever it looks like. That lets "--world -1,-1,1,1" start with
        // a minus, and it also means that "--title --fat" sets the title to "--fat". "--title="
        // has an empty value and takes no further word.
        if (row->argument != nullptr && !hasValue) {
            if (i + 1 == args.size()) {
                *error = std::string(word) + " needs an argument " + row->argument;
                return false;
            }
            value = args[++i];
        }
        // The first bad value ends the parse, so the error describes one problem, the leftmost.
        if (!row->store(*row, value, *options, error)) return false;
    }
    // Help and version need no picture, so "--help" alone succeeds without --size and -o. The
    // format is then left unsettled, and the caller must deal with these two before drawing.
    return options->help || options->version || CheckCombination(*options, error);
}

// Writes the options as words that ParseRenderOptions reads, in a fixed order whatever order they
// were given in.
std::vector<std::string> RenderArguments(const RenderOptions& o) {
    std::vector<std::string> args;
    // Name and value are separate words, never joined by '=', so a value is read back as it is
    // even if it holds '=' or begins with dashes.
    auto add = [&args](const char* name, std::string value) {
        args.emplace_back(name);
        args.push_back(std::move(value));
    };
    // An unset flag writes nothing; writing its off word instead would turn "keep the box's
    // setting" into a change.
    auto flag = [&args](const std::optional<bool>& value, const char* on, const char* off) {
        if (value) args.emplace_back(*value ? on : off);
    };
    if (!o.replay.empty()) add("--replay", o.replay);
    if (o.width != 0) add("--size", std::to_string(o.width) + "x" + std::to_string(o.height));
    if (!o.output.empty()) add("--output", o.output);
    // Only a chosen format is written. One taken from the extension is found again from the output
    // name, and writing it would make chosenFormat differ after parsing.
    if (o.chosenFormat) {
        add("--format", o.chosenFormat == PictureFormat::Png   ? "png"
                        : o.chosenFormat == PictureFormat::Svg ? "svg"
                                                               : "pdf");
    }
    if (o.click) {
        add("--click", std::to_string(o.clickPoint.x) + "," + std::to_string(o.clickPoint.y));
    }
    if (!o.trace.empty()) add("--trace", o.trace);
    if (o.box.world) add("--world", JoinNumbers(*o.box.world));
    if (o.box.percent) add("--percent", JoinNumbers(*o.box.percent));
    if (o.box.ticks) add("--ticks", JoinNumbers(*o.box.ticks));
    // Tests whether a title was given, not whether it has text, so an empty one comes back as an
    // empty word.
    if (o.box.title) add("--title", *o.box.title);
    flag(o.box.roundScales, "--round", "--no-round");
    flag(o.box.showTicks, "--ticks-on", "--ticks-off");
    flag(o.box.showLabels, "--labels", "--no-labels");
    flag(o.box.fatBorder, "--fat", "--no-fat");
    flag(o.box.visible, "--visible", "--hidden");
    if (o.help) args.emplace_back("--help");
    if (o.version) args.emplace_back("--version");
    return args;
}

// Lists the options from the table and takes the trace limits from their constants, so those parts
// follow the code. The rules and examples in the text are fixed and must be changed by hand along
// with the behaviour.
std::string RenderUsage() {
    std::string out =
        "Usage: korrin-render --replay TRACE --size WxH -o OUT.png|OUT.svg|OUT.pdf\n"
        "       korrin-render --size WxH [box settings] [--click PX,PY] -o "
        "OUT.png|OUT.svg|OUT.pdf\n"
        "                     [--trace OUT.trace]\n"
        "Draws surface calls onto a white picture of WxH pixels: those of a trace, or the demo\n"
        "view's scene (the view's own paint and click code) of a box, by default a new one.\n"
        "PNG pictures hold the pixels; SVG and PDF ones one-pixel lines and real text, with one\n"
        "pixel as one unit (a PDF point).\n\nOptions:\n";
    for (const OptionRow& r : kOptions) {
        std::string names = std::string("  ") +
                            (r.shortName ? std::string(r.shortName) + ", " : "") + r.name +
                            (r.argument ? std::string(" ") + r.argument : "");
        // The help texts start in column 34, and at least two blanks always separate them from the
        // names. "  --size WxH" is 12 characters and is padded to 34; the --ticks entry is 35
        // long, so its help starts at 37 instead of being cut.
        names.resize(std::max<size_t>(names.size() + 2, 34), ' ');
        out += names + r.help + "\n";
    }
    out +=
        "\nOptions given twice count as given last; the order of different options does not\n"
        "matter. Numbers are read as the settings dialog reads them; NaN and infinities are\n"
        "refused. Box settings reach the box as the settings dialog stores them, so percentages\n"
        "out of range or order are repaired (60,10,40,90 becomes 1,10,40,90) and world windows\n"
        "rounded. They apply in this order:\n"
        "  1. --round or --no-round, as if the dialog were closed once with only \"Round\n"
        "     Scales\" changed;\n"
        "  2. then all other settings in one store: --percent, --world (rounded by the flag of\n"
        "     step 1), --title, the other flags, --ticks;\n"
        "  3. then the scene is painted once, --click is taken with that paint's mapping, and\n"
        "     the picture is painted.\n"
        "\nExamples:\n"
        "  korrin-render --size 800x600 -o scene.png\n"
        "  korrin-render --size 800x600 --world 0,-1.2,2,1.2 --title \"sin squared\" -o s.svg\n"
        "  korrin-render --size 640x480 --no-round --world 0.03,-1,1.97,1 --no-fat -o s.pdf\n"
        "  korrin-render --size 400x300 --percent 10,10,90,90 --ticks 10,4,2,2,1,1 -o s.png\n"
        "  korrin-render --size 800x600 --click 600,120 -o clicked.png --trace clicked.trace\n"
        "  korrin-render --replay clicked.trace --size 800x600 -o replayed.png\n"
        "\nFiles: the picture and the trace are written whole or not at all, both or neither. A\n"
        "file is replaced only once its new contents are complete and on the disk; on any\n"
        "failure (a full disk, a signal) an existing file keeps its old contents and no\n"
        "temporary file is left. A link is followed to the file it names. A device, FIFO or\n"
        "socket is written to directly, never replaced (--format svg -o /dev/stdout writes to\n"
        "standard output); a loop of links or a link to nothing is refused. A trace to replay\n"
        "holds at most " +
        std::to_string(kLargestTrace) + " bytes in lines of at most " +
        std::to_string(kLongestTraceLine) +
        " bytes.\n"
        "\nExit status: 0 when the picture was written, 1 when it could not be written (one\n"
        "line names the file and the reason), 2 for a wrong command line, an unreadable or\n"
        "too large trace or a malformed trace line (reported as TRACE:LINE: message).\n";
    return out;
}
