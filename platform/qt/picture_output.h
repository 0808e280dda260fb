#pragma once
// Picture output: the picture of a paint as a PNG, SVG or PDF file. The paint runs on a
// QtSurface (qt_surface.h) on the format's device, of a size in pixels, and the encoded file is
// written to a QIODevice (an OutputFileDevice, output_file_device.h, for a file) or handed back
// as bytes.
//
// - PNG: a 32-bit image (RGB32) of width x height pixels, encoded by Qt's PNG writer: the exact
//   pixels the surface drew. At a scale other than 1 the image has scale times the pixels each
//   way (rounded), drawn as a screen at that device pixel ratio shows the picture: at 2 every
//   pixel a 2 x 2 block, the texts at twice their size (qt_surface.h).
// - SVG: a drawing width x height units large with the view box (0, 0, width, height), at 96
//   units per inch: the CSS pixel, so viewers show one pixel of the picture as one screen pixel.
//   Lines are one-pixel cosmetic strokes, texts real text. It is written as it is painted
//   (svg_writer.h), so it needs no memory of its own size.
// - PDF: one page width x height points large, without margins, at 72 units per inch, so one
//   pixel of the picture is one point; lines and texts as in SVG.
//
// What lies under the paint: with `onWhite` the PNG's image is filled white before the paint,
// and the SVG gets a white rectangle of its whole size under everything (in the root element,
// after its title, so it takes SVG's namespace); without it the
// image's pixels are undefined until the paint sets them (for a paint that sets every pixel
// itself) and the SVG drawing is transparent where nothing is drawn. A PDF page is white
// either way.

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "platform/gdi/surface.h"
#include "platform/qt/qt_export.h"

class QByteArray;
class QImage;
class QIODevice;

struct PictureSettings {
    enum class Format { kPng, kSvg, kPdf };

    Format format = Format::kPng;
    QSize size;            // in pixels; both sides at least 1 (callers set their own largest)
    qreal scale = 1.0;     // the PNG's, above; finite and above 0
    bool onWhite = false;  // above
    std::optional<QString> title;    // the SVG's and the PDF's title; none: the PDF's default
                                     // and no title in the SVG
    std::optional<QString> creator;  // the PDF's creator; none: Qt's. An SVG has none.
};

enum class PictureResult {
    kWritten,
    kNoImage,     // no memory for the PNG's image (nothing was painted or written)
    kNotEncoded,  // the PNG writer failed, a write of the SVG failed, or an encoded file came
                  // out empty
};

// Draws the picture: called once, with the surface's HDC.
using PicturePaint = std::function<void(HDC hdc)>;

// Runs paint on the picture's device and writes the file to `out`, which must be open for
// writing. On a failure `out` may have part of a file; the caller discards it (an OutputFile:
// by not committing). The PDF writer does not tell a failed write: a caller writing into a file
// checks the file itself before it commits (OutputFile::Finish).
KORRIN_QT_EXPORT PictureResult WritePicture(const PictureSettings& settings,
                                            const PicturePaint& paint, QIODevice* out);

// The PNG's image (of any format's settings), painted: a null image without memory for it.
KORRIN_QT_EXPORT QImage PaintImage(const PictureSettings& settings, const PicturePaint& paint);

// The same in memory: `file` becomes the whole encoded file, or empty on a failure (a file of no
// bytes is one: kNotEncoded).
KORRIN_QT_EXPORT PictureResult EncodePicture(const PictureSettings& settings,
                                             const PicturePaint& paint, QByteArray* file);
