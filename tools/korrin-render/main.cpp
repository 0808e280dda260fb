// korrin-render: replays a trace of surface calls onto a white picture and writes it as PNG.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qt_surface.h"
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
    if (options.replay.empty() || options.width == 0 || options.output.empty()) {
        return Fail(kBadInput,
                    "--replay, --size and -o are all needed\nTry 'korrin-render --help'.");
    }

    QGuiApplication app(argc, argv);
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

    QImage image(options.width, options.height, QImage::Format_RGB32);
    if (image.isNull()) return Fail(kNotWritten, "no memory for a picture of that size");
    image.fill(Qt::white);
    {
        QtSurface surface(&image);
        trace.Replay(surface.hdc());
    }

    // Written to a temporary file and renamed, so a failure leaves no partial picture behind.
    QSaveFile out(QString::fromLocal8Bit(options.output.c_str()));
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
        return Fail(kNotWritten,
                    "cannot write " + options.output + ": " + out.errorString().toStdString());
    }
    return kWritten;
}
