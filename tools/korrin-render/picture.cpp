#include "tools/korrin-render/picture.h"

#include <QBuffer>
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

bool RenderPng(int width, int height, const PaintFn& paint, QByteArray* file) {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return false;
    image.fill(Qt::white);
    {
        QtSurface surface(&image);
        paint(surface.hdc());
    }
    QBuffer buffer(file);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG");
}

// The generator leaves the drawing transparent; the view's picture sits on the window colour.
// Puts a white rectangle of the whole drawing into the root element, after its title,
// description and definitions and before any drawing, so it lies under everything and takes the
// root's namespace (SVG's).
bool WithWhiteBackground(const QByteArray& svg, int width, int height, QByteArray* file) {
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
                     .arg(width)
                     .arg(height)
                     .toLatin1());
    return true;
}

bool RenderSvg(int width, int height, const PaintFn& paint, QByteArray* file) {
    QByteArray drawn;
    QBuffer buffer(&drawn);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(kSvgResolution);
    generator.setTitle(QStringLiteral("korrin-render picture"));
    {
        QtSurface surface(&generator);
        paint(surface.hdc());
    }
    return WithWhiteBackground(drawn, width, height, file);
}

bool RenderPdf(int width, int height, const PaintFn& paint, QByteArray* file) {
    QBuffer buffer(file);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setPageSize(
        QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("korrin-render"));
    {
        QtSurface surface(&writer);
        paint(surface.hdc());
    }
    return !file->isEmpty();
}

}  // namespace

bool RenderPicture(PictureFormat format, int width, int height, const PaintFn& paint,
                   QByteArray* file, std::string* error) {
    file->clear();
    bool done = false;
    switch (format) {
        case PictureFormat::Png: done = RenderPng(width, height, paint, file); break;
        case PictureFormat::Svg: done = RenderSvg(width, height, paint, file); break;
        case PictureFormat::Pdf: done = RenderPdf(width, height, paint, file); break;
    }
    if (!done)
        *error = "cannot make a picture of " + std::to_string(width) + "x" +
                 std::to_string(height) + " pixels";
    return done;
}
