#include "platform/qt/picture_output.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QXmlStreamReader>

#include "platform/qt/qt_surface.h"

namespace {

// SVG units per inch: the CSS pixel, so viewers show one picture pixel as one screen pixel.
constexpr int kSvgResolution = 96;
// PDF units per inch: the point, so one picture pixel is one point.
constexpr int kPdfResolution = 72;

void PaintOn(QPaintDevice* device, const PicturePaint& paint) {
    QtSurface surface(device);
    paint(surface.hdc());
}  // the surface ends its painter here: the device's picture is complete

PictureResult WritePng(const PictureSettings& settings, const PicturePaint& paint, QIODevice* out) {
    QImage image(settings.size, QImage::Format_RGB32);
    if (image.isNull()) return PictureResult::kNoImage;
    if (settings.onWhite) image.fill(Qt::white);
    PaintOn(&image, paint);
    return image.save(out, "PNG") ? PictureResult::kWritten : PictureResult::kNotEncoded;
}

// The generator leaves the drawing transparent. Puts a white rectangle of the whole drawing into
// the root element, after its title, description and definitions and before any drawing, so it
// lies under everything and takes the root's namespace (SVG's).
bool WithWhiteBackground(const QByteArray& svg, QSize size, QByteArray* file) {
    QXmlStreamReader reader(svg);
    qint64 insertAt = -1;  // a character offset; the generator writes ASCII, so bytes as well
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (++depth == 1) {
                if (reader.name() != QLatin1String("svg")) return false;
                insertAt = reader.characterOffset();
            }
        } else if (reader.isEndElement()) {
            const bool preamble = reader.name() == QLatin1String("title") ||
                                  reader.name() == QLatin1String("desc") ||
                                  reader.name() == QLatin1String("defs");
            if (depth-- == 2 && preamble) insertAt = reader.characterOffset();
        }
    }
    if (reader.hasError() || insertAt < 0) return false;
    *file = svg;
    file->insert(static_cast<qsizetype>(insertAt),
                 QStringLiteral("\n<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" "
                                "fill=\"#ffffff\" stroke=\"none\"/>")
                     .arg(size.width())
                     .arg(size.height())
                     .toLatin1());
    return true;
}

PictureResult WriteSvg(const PictureSettings& settings, const PicturePaint& paint, QIODevice* out) {
    // With a background the drawing is made in memory first, to have the rectangle put in.
    QByteArray drawn;
    QBuffer inMemory(&drawn);
    QSvgGenerator generator;
    generator.setOutputDevice(settings.onWhite ? &inMemory : out);
    generator.setSize(settings.size);
    generator.setViewBox(QRect(QPoint(0, 0), settings.size));
    generator.setResolution(kSvgResolution);
    if (settings.title) generator.setTitle(*settings.title);
    PaintOn(&generator, paint);
    if (!settings.onWhite) return PictureResult::kWritten;
    QByteArray file;
    if (!WithWhiteBackground(drawn, settings.size, &file) || out->write(file) != file.size()) {
        return PictureResult::kNotEncoded;
    }
    return PictureResult::kWritten;
}

PictureResult WritePdf(const PictureSettings& settings, const PicturePaint& paint, QIODevice* out) {
    QPdfWriter writer(out);
    writer.setResolution(kPdfResolution);
    writer.setPageSize(
        QPageSize(QSizeF(settings.size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (settings.title) writer.setTitle(*settings.title);
    if (settings.creator) writer.setCreator(*settings.creator);
    PaintOn(&writer, paint);
    return PictureResult::kWritten;
}

}  // namespace

PictureResult WritePicture(const PictureSettings& settings, const PicturePaint& paint,
                           QIODevice* out) {
    switch (settings.format) {
        case PictureSettings::Format::kPng: return WritePng(settings, paint, out);
        case PictureSettings::Format::kSvg: return WriteSvg(settings, paint, out);
        case PictureSettings::Format::kPdf: return WritePdf(settings, paint, out);
    }
    return PictureResult::kNotEncoded;
}

PictureResult EncodePicture(const PictureSettings& settings, const PicturePaint& paint,
                            QByteArray* file) {
    file->clear();
    PictureResult result = PictureResult::kNotEncoded;
    {
        QBuffer buffer(file);
        if (buffer.open(QIODevice::WriteOnly)) result = WritePicture(settings, paint, &buffer);
    }
    if (result == PictureResult::kWritten && file->isEmpty()) result = PictureResult::kNotEncoded;
    if (result != PictureResult::kWritten) file->clear();
    return result;
}
