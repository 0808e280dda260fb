// korrin-render: replays a trace of surface calls onto a white picture, or paints the demo
// view's scene there with the view's own paint and click code, and writes it as PNG, SVG or PDF.

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <string>
#include <vector>

#include "app/demo_state.h"
#include "platform/framework/resources.h"
#include "platform/framework/toolkit_arguments.h"
#include "platform/gdi/recording_surface.h"
#include "platform/gdi/trace_replay.h"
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

// Written to a temporary file beside the target and renamed over it, so a failure leaves no
// partial file behind and an existing one keeps its contents.
bool WriteFile(const std::string& path, const QByteArray& bytes, std::string* error) {
    QSaveFile out(QString::fromLocal8Bit(path.c_str()));
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit()) {
        return true;
    }
    *error = "cannot write " + ShownArgument(path) + ": " + out.errorString().toStdString();
    return false;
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
QByteArray SceneTrace(DemoState& demo, const RenderOptions& options) {
    RecordingSurface recording;
    demo.Paint(recording.hdc(), RECT{0, 0, options.width, options.height});
    const std::string& text = recording.trace();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int main(int argc, char** argv) {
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
        QFile file(QString::fromLocal8Bit(options.replay.c_str()));
        if (!file.open(QIODevice::ReadOnly)) {
            return Fail(kBadInput, "cannot read " + ShownArgument(options.replay) + ": " +
                                       file.errorString().toStdString());
        }
        const QByteArray text = file.readAll();
        TraceError traceError;
        if (!Trace::Parse(std::string_view(text.constData(), static_cast<size_t>(text.size())),
                          &trace, &traceError)) {
            const std::string shown = ShownArgument(options.replay);  // 'TRACE', escaped
            return Fail(kBadInput, shown.substr(1, shown.size() - 2) + ":" +
                                       std::to_string(traceError.line) + ": " + traceError.message);
        }
        paint = [&trace](HDC hdc) { trace.Replay(hdc); };
    }

    // Qt gets none of the arguments: a word such as -reverse among them (a title, say) must not
    // change the picture.
    ToolkitArguments qtArgs(argv);
    qInstallMessageHandler(QtMessage);
    QGuiApplication app(qtArgs.argc(), qtArgs.argv());
    QByteArray picture;
    if (!RenderPicture(options.format, options.width, options.height, paint, &picture, &error)) {
        return Fail(kNotWritten, error);
    }
    if (!options.trace.empty() && !WriteFile(options.trace, SceneTrace(demo, options), &error)) {
        return Fail(kNotWritten, error);
    }
    if (!WriteFile(options.output, picture, &error)) return Fail(kNotWritten, error);
    return kWritten;
}
