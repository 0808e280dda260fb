// korrin-render: replays a trace of surface calls onto a white picture, or paints the demo
// view's scene there with the view's own paint and click code, and writes it as PNG, SVG or PDF.

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/demo_state.h"
#include "platform/files/input_file.h"
#include "platform/files/output_file.h"
#include "platform/files/temporary_files.h"
#include "platform/framework/resources.h"
#include "platform/framework/toolkit_arguments.h"
#include "platform/gdi/recording_surface.h"
#include "platform/gdi/trace_replay.h"
#include "platform/qt/output_file_device.h"
#include "res/resource_module.h"
#include "tools/korrin-render/box_settings.h"
#include "tools/korrin-render/options.h"
#include "tools/korrin-render/picture.h"

namespace {

constexpr int kWritten = 0;
constexpr int kNotWritten = 1;
constexpr int kBadInput = 2;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "korrin-render: %s\n", message.c_str());
    return status;
}

int BadInput(const std::string& message) {
    return Fail(kBadInput, message + " (see korrin-render --help)");
}

// Qt's own notes (that XDG_RUNTIME_DIR is not set, say) are not the tool's messages: the tool
// reports its failures itself. Only what ends the run reaches standard error, under the tool's
// name.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg || type == QtCriticalMsg) {
        std::fprintf(stderr, "korrin-render: %s\n", text.toLocal8Bit().constData());
    }
}

// "cannot write 'NAME': reason": the output file's first failure, or its refusal.
int NotWritten(const std::string& path, const OutputFile& file) {
    return Fail(kNotWritten, "cannot write " + ShownArgument(path) + ": " + file.Error());
}

// A trace that cannot be read, or is larger than a trace may be, or has a line too long.
int Unread(const std::string& path, const ReadFailure& why) {
    const std::string shown = ShownArgument(path);  // 'TRACE', escaped
    switch (why.kind) {
        case ReadFailure::Kind::kTooLarge:
            return Fail(kBadInput, "cannot read " + shown + ": it holds more than " +
                                       std::to_string(kLargestTrace) +
                                       " bytes, the most a trace may hold");
        case ReadFailure::Kind::kLineTooLong:
            return Fail(kBadInput, shown.substr(1, shown.size() - 2) + ":" +
                                       std::to_string(why.line) + ": the line is longer than " +
                                       std::to_string(kLongestTraceLine) + " bytes");
        case ReadFailure::Kind::kSystem:
        case ReadFailure::Kind::kNotRegular:
        case ReadFailure::Kind::kNone: break;
    }
    return Fail(kBadInput,
                "cannot read " + shown + ": " + std::system_category().message(why.error));
}

// The scene as the view shows it after the click: a first paint gives the box the mapping of
// this client area (only its Layout matters, so it paints nowhere), the click is taken as the
// view's click handler takes it, and the picture's paint follows.
void TakeClickAfterAPaint(DemoState& demo, const RenderOptions& options) {
    NullSurface first;
    demo.Paint(first.hdc(), RECT{0, 0, options.width, options.height});
    demo.Click(options.clickPoint);
}

// The surface calls of the picture's paint: the same scene again, on a recording.
std::string SceneTrace(DemoState& demo, const RenderOptions& options) {
    RecordingSurface recording;
    demo.Paint(recording.hdc(), RECT{0, 0, options.width, options.height});
    return recording.trace();
}

// Writes the outputs of the run: both or neither. Everything that can fail comes before the
// first output changes: a trace that replaces a file is written and synced before the picture is
// made; the picture is made (into its temporary file, or straight into a special file) and
// synced; a trace for a special file goes out once the picture is complete. Only then are the
// two committed, the picture first, so a picture that fails leaves the trace as it was.
int WriteOutputs(const RenderOptions& options, const PaintFn& paint, const std::string* traceText,
                 char** argv) {
    OutputFile trace;
    OutputFile picture;
    if (traceText != nullptr && !trace.Open(options.trace)) return NotWritten(options.trace, trace);
    if (!picture.Open(options.output)) return NotWritten(options.output, picture);
    if (traceText != nullptr && !trace.Direct() && !(trace.Write(*traceText) && trace.Finish())) {
        return NotWritten(options.trace, trace);
    }

    // Qt gets none of the arguments: a word such as -reverse among them (a title, say) must not
    // change the picture.
    ToolkitArguments qtArgs(argv);
    qInstallMessageHandler(QtMessage);
    QGuiApplication app(qtArgs.argc(), qtArgs.argv());
    std::string error;
    OutputFileDevice device(&picture);
    if (!RenderPicture(options.format, options.width, options.height, paint, &device, &error)) {
        return picture.Error().empty() ? Fail(kNotWritten, error)
                                       : NotWritten(options.output, picture);
    }
    if (!picture.Finish()) return NotWritten(options.output, picture);
    if (traceText != nullptr && trace.Direct() && !(trace.Write(*traceText) && trace.Finish())) {
        return NotWritten(options.trace, trace);
    }
    if (!picture.Commit()) return NotWritten(options.output, picture);
    if (traceText != nullptr && !trace.Commit()) return NotWritten(options.trace, trace);
    return kWritten;
}

int Run(int argc, char** argv) {
    // A command-line tool needs no display: draw off screen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bench's resources give the version record (--version).
    SetResourceModule(&kKorrinResources);

    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
        return BadInput(error);
    }
    if (options.help) {
        std::fputs(RenderUsage().c_str(), stdout);
        return kWritten;
    }
    if (options.version) {
        std::printf("korrin-render %s\n", FileVersionText().c_str());
        return kWritten;
    }

    // Everything that can refuse the input runs before Qt starts, so a refusal is the one line
    // above and nothing of Qt's.
    DemoState demo;  // the scene's box, as new, and its click readout
    PaintFn paint;
    Trace trace;
    if (options.replay.empty()) {
        if (!ApplyBoxOptions(options.box, demo.m_box, &error)) return BadInput(error);
        if (options.click) TakeClickAfterAPaint(demo, options);
        const RECT client{0, 0, options.width, options.height};
        paint = [&demo, client](HDC hdc) { demo.Paint(hdc, client); };
    } else {
        std::string text;
        ReadFailure why;
        if (!ReadWholeFile(options.replay, {kLargestTrace, kLongestTraceLine, false}, &text,
                           &why)) {
            return Unread(options.replay, why);
        }
        TraceError traceError;
        if (!Trace::Parse(text, &trace, &traceError)) {
            const std::string shown = ShownArgument(options.replay);  // 'TRACE', escaped
            return Fail(kBadInput, shown.substr(1, shown.size() - 2) + ":" +
                                       std::to_string(traceError.line) + ": " + traceError.message);
        }
        paint = [&trace](HDC hdc) { trace.Replay(hdc); };
    }

    // A signal that ends the run while it writes takes the temporary files with it; a reader
    // of a FIFO that goes away fails the write (EPIPE) instead of killing the run unreported.
    RemoveTemporaryFilesOnSignals();
    std::signal(SIGPIPE, SIG_IGN);
    std::string traceText;
    if (!options.trace.empty()) traceText = SceneTrace(demo, options);
    return WriteOutputs(options, paint, options.trace.empty() ? nullptr : &traceText, argv);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // The outputs were dropped on the way out: their targets are as they were.
        std::fputs("korrin-render: not enough memory; nothing was written\n", stderr);
        return kNotWritten;
    }
}
