#include "platform/qt/picture_output.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <cmath>

#include "platform/qt/qt_surface.h"
#include "platform/qt/svg_writer.h"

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
    const QImage image = PaintImage(settings, paint);
    if (image.isNull()) return PictureResult::kNoImage;
    // Encoded in memory first, then written: a failed write is then the caller's to report, not
    // libpng's, which prints its own "libpng error" on standard error. The encoded file is a
    // fraction of the image already held.
    QByteArray file;
    QBuffer buffer(&file);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return PictureResult::kNotEncoded;
    }
    return out->write(file) == file.size() ? PictureResult::kWritten : PictureResult::kNotEncoded;
}

PictureResult WriteSvg(const PictureSettings& settings, const PicturePaint& paint, QIODevice* out) {
    SvgWriter svg(out, settings.size, kSvgResolution);
    svg.setTitle(settings.title);
    svg.setWhiteGround(settings.onWhite);
    PaintOn(&svg, paint);
    return svg.ok() ? PictureResult::kWritten : PictureResult::kNotEncoded;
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

QImage PaintImage(const PictureSettings& settings, const PicturePaint& paint) {
    if (settings.scale == 1.0) {
        QImage image(settings.size, QImage::Format_RGB32);
        if (image.isNull()) return image;
        if (settings.onWhite) image.fill(Qt::white);
        PaintOn(&image, paint);
        return image;
    }
    // A pixmap at the device pixel ratio: its painter draws as a widget's on such a screen does.
    if (!(settings.scale > 0.0) || !std::isfinite(settings.scale)) return QImage();
    const QSize pixels(static_cast<int>(std::lround(settings.size.width() * settings.scale)),
                       static_cast<int>(std::lround(settings.size.height() * settings.scale)));
    QPixmap pixmap(pixels);
    if (pixmap.isNull()) return QImage();
    pixmap.setDevicePixelRatio(settings.scale);
    if (settings.onWhite) pixmap.fill(Qt::white);
    PaintOn(&pixmap, paint);
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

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
