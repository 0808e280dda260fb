#pragma once
// An SVG drawing written as it is painted: a paint device whose painter writes each drawing
// call's element to an output device as the call is made, so what it holds does not grow with
// the drawing. (Qt's own generator keeps the whole document as UTF-16 text until its painter
// ends, and copies it once more to write it out.)
//
// The document, for a device of W x H units at R units per inch:
//   <?xml version="1.0" encoding="UTF-8" standalone="no"?>
//   <svg width="(W*25.4/R)mm" height="(H*25.4/R)mm" viewBox="0 0 W H"
//        xmlns="http://www.w3.org/2000/svg" ... version="1.2" baseProfile="tiny">
//   <title>TITLE</title>                          when a title is set
//   <rect x="0" y="0" width="W" height="H" fill="#ffffff" stroke="none"/>
//                                                  with a white ground: under everything
//   <g fill=... stroke=... transform=... font-...>  one group for each state the painter draws
//     <polyline .../> <polygon .../> <rect .../>    in: its brush (a solid colour or none), pen
//     <ellipse .../> <path .../> <text ...>...</text>  (colour, width, caps, joins, dashes), the
//     <image .../>                                 transform, the font, the opacity and the clip
//   </g>                                           path, and the elements drawn in that state
//   </svg>
// Lines and polylines are <polyline fill="none">; a cosmetic pen (width 0, or set cosmetic)
// strokes one unit whatever the transform (vector-effect="non-scaling-stroke"). Texts are real
// text in the pen's colour and the item's font (family, size in units, weight, style). Images
// are embedded as PNG. Brushes other than solid colours (gradients, patterns) are drawn by Qt's
// painter as images, since the device says it has none.
//
// Coordinates are the shortest decimals that read back as the painter's doubles (a value that is
// not finite is written as 0). Texts and the title are escaped for XML, and characters XML cannot
// hold (control characters other than tab, line feed and carriage return) become U+FFFD, so the
// document is well-formed whatever the texts are.
//
// The elements go out in blocks of 64 KiB. ok() is false once a write to the output device has
// failed; nothing more is written after that. The output device must be open for writing.

#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "platform/qt/qt_export.h"

class QIODevice;
class SvgPaintEngine;

class KORRIN_QT_TEST_EXPORT SvgWriter : public QPaintDevice {
public:
    // Both sides of size at least 1; resolution in units per inch, at least 1.
    SvgWriter(QIODevice* out, QSize size, int resolution);
    ~SvgWriter() override;

    // Before the painter begins.
    void setTitle(const std::optional<QString>& title);
    void setWhiteGround(bool white);

    // Whether every byte so far reached the output device.
    bool ok() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<SvgPaintEngine> m_engine;
    QSize m_size;
    int m_resolution;
};
