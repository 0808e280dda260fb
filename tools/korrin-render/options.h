#pragma once
// The command line of korrin-render. Options are rows of one table (options.cpp): each names
// its long form, an optional short form, its argument and help text, and stores its value into
// RenderOptions. A new option is a new field, a new row and a line in RenderArguments.
//
// This part needs no Qt, so the parser can be fuzzed on its own.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/types.h"

// The kind of picture, chosen by --format or else by the extension of the output's name (.png,
// .svg, .pdf, in any letter case).
enum class PictureFormat { Png, Svg, Pdf };

// Settings for the scene's box. An option not given leaves the box's own value (the defaults of
// a new box). How they reach the box is box_settings.h's business.
struct BoxOptions {
    std::optional<std::array<int, 4>> percent;   // --percent L,T,R,B
    std::optional<std::array<double, 4>> world;  // --world XMIN,YMIN,XMAX,YMAX
    std::optional<std::array<int, 6>> ticks;     // --ticks XN,YN,XPCT,YPCT,XDIG,YDIG
    std::optional<std::string> title;            // --title TEXT, the bytes as given
    std::optional<bool> roundScales;             // --round / --no-round
    std::optional<bool> showTicks;               // --ticks-on / --ticks-off
    std::optional<bool> showLabels;              // --labels / --no-labels
    std::optional<bool> fatBorder;               // --fat / --no-fat
    std::optional<bool> visible;                 // --visible / --hidden

    bool Any() const { return *this != BoxOptions{}; }
    bool operator==(const BoxOptions&) const = default;
};

// Without --replay the picture is the view's demo scene of a box with the BoxOptions.
struct RenderOptions {
    std::string replay;  // --replay TRACE
    int width = 0;       // --size WxH
    int height = 0;
    std::string output;                         // -o / --output OUT.png|OUT.svg|OUT.pdf
    std::optional<PictureFormat> chosenFormat;  // --format png|svg|pdf
    PictureFormat format = PictureFormat::Png;  // chosenFormat, else the output name's
    bool click = false;                         // --click PX,PY (scene only)
    POINT clickPoint{0, 0};
    std::string trace;     // --trace OUT.trace (scene only)
    BoxOptions box;        // scene only
    bool help = false;     // --help
    bool version = false;  // --version

    bool operator==(const RenderOptions& other) const;
};

// Reads the arguments after the program name. Options take their argument as the next word or
// after '=' (--size=64x48); given twice, the later one counts. Without --help or --version the
// whole line must make sense: --size and -o given, -o's name ending in .png, .svg or .pdf unless
// --format is given, nothing of the scene mixed with --replay, and the picture, the trace
// written and the trace replayed three different files with every link followed (a.png and
// ./a.png, a link and the file it points to, a link to a name not yet written and that name,
// two hard links of one file are one file). On a fault returns false with a one-line message
// that names the option; options is then unspecified.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions* options,
                        std::string* error);

// The arguments that give these options (without the program name), one option and its value
// per pair of words; reading them back gives options equal to these.
std::vector<std::string> RenderArguments(const RenderOptions& options);

// A word of the command line as messages show it: in single quotes, with the bytes outside
// printable ASCII (a line feed among them) as \xHH, so a message stays on one line.
std::string ShownArgument(std::string_view word);

// The --help text: synopsis, one line per option, the order in which box settings apply,
// examples and exit statuses.
std::string RenderUsage();
