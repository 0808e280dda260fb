// korrin-render: replays a trace of surface calls onto a white picture and writes it as PNG,
// or paints the demo view's scene there, with the view's own paint and click code.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>
#include <string>
#include <vector>

#include "app/childview.h"
#include "platform/qt_surface.h"
#include "platform/recording_surface.h"
#include "platform/trace_replay.h"
#include "tools/korrin-render/options.h"

namespace {

constexpr int kWritten = 0;
constexpr int kNotWritten = 1;
constexpr int kBadInput = 2;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "korrin-render: %s\n", message.c_str());
    return status;
}

// Written to a temporary file and renamed, so a failure leaves no partial picture behind.
int WriteImage(const RenderOptions& options, const QImage& image) {
    QSaveFile out(QString::fromLocal8Bit(options.output.c_str()));
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
        return Fail(kNotWritten,
                    "cannot write " + options.output + ": " + out.errorString().toStdString());
    }
    return kWritten;
}

// Paints the picture as the view does: on the window colour, the scene of g_box with the click
// readout. A click is taken as the view takes it, after a first paint gave the box the mapping
// of this client area; then the picture is erased and painted again.
void PaintScene(const RenderOptions& options, QImage& image) {
    const RECT client{0, 0, options.width, options.height};
    image.fill(Qt::white);
    if (options.click) {
        {
            QtSurface first(&image);
            PaintDemoScene(first.hdc(), client);
        }
        TakeDemoClick(options.clickPoint);
        image.fill(Qt::white);
    }
    QtSurface surface(&image);
    PaintDemoScene(surface.hdc(), client);
}

// The surface calls of the picture's paint: the same scene again, on a recording.
std::string SceneTrace(const RenderOptions& options) {
    RecordingSurface recording;
    PaintDemoScene(recording.hdc(), RECT{0, 0, options.width, options.height});
    return recording.trace();
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
    QSaveFile out(QString::fromLocal8Bit(path.c_str()));
    if (out.open(QIODevice::WriteOnly) &&
        out.write(text.data(), static_cast<qint64>(text.size())) ==
            static_cast<qint64>(text.size()) &&
        out.commit()) {
        return true;
    }
    *error = "cannot write " + path + ": " + out.errorString().toStdString();
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // A command-line tool needs no display: draw off screen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
        return Fail(kBadInput, error + "\nTry 'korrin-render --help'.");
    }
    if (options.help) {
        std::fputs(RenderUsage().c_str(), stdout);
        return kWritten;
    }
    const bool scene = options.replay.empty();
    if (options.width == 0 || options.output.empty()) {
        return Fail(kBadInput, std::string(scene ? "--size and -o" : "--replay, --size and -o") +
                                   " are all needed\nTry 'korrin-render --help'.");
    }
    if (!scene && (options.click || !options.trace.empty())) {
        return Fail(kBadInput, "--click and --trace belong to the scene, not to --replay");
    }

    QGuiApplication app(argc, argv);
    QImage image(options.width, options.height, QImage::Format_RGB32);
    if (image.isNull()) return Fail(kNotWritten, "no memory for a picture of that size");
    if (scene) {
        PaintScene(options, image);
        if (!options.trace.empty() && !WriteText(options.trace, SceneTrace(options), &error)) {
            return Fail(kNotWritten, error);
        }
        return WriteImage(options, image);
    }

    QFile file(QString::fromLocal8Bit(options.replay.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(kBadInput,
                    "cannot read " + options.replay + ": " + file.errorString().toStdString());
    }
    const QByteArray text = file.readAll();
    Trace trace;
    TraceError traceError;
    if (!Trace::Parse(std::string_view(text.constData(), static_cast<size_t>(text.size())), &trace,
                      &traceError)) {
        return Fail(kBadInput, options.replay + ":" + std::to_string(traceError.line) + ": " +
                                   traceError.message);
    }

    image.fill(Qt::white);
    {
        QtSurface surface(&image);
        trace.Replay(surface.hdc());
    }
    return WriteImage(options, image);
}
