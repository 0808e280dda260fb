#include "platform/qt/qt_surface.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gdi/pen.h"
#include "platform/gdi/pixel_target.h"
#include "platform/gdi/raster_pen.h"
#include "platform/gdi/vector_state.h"
#include "platform/qt/painted_pixels.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_text_font.h"
#include "platform/qt/raster_image_pixels.h"
#include "platform/text/code_page.h"
#include "platform/text/sized_font.h"
#include "platform/text/text_pixels.h"

namespace {

// Vector devices without a size of their own still get a clip box, large enough for any picture
// and small enough that Qt's coordinates keep their precision.
constexpr int kUnsizedDevice = 1 << 20;

}  // namespace

// Everything that needs Qt: the painter (for texts, and for all drawing on devices without
// pixels of their own), the font in use (made at the first text after a selection), the 32-bit
// copy of an image of another format, and the pixel target with what it draws on. As a member of
// the exported QtSurface it would be exported with it; it stays inside the shared library.
struct KORRIN_QT_NO_EXPORT QtSurface::Painting {
    // Where lines, rectangles and pixels go.
    enum class Route {
        kPixels,       // a pixel target on the image or its copy, in place
        kRasterImage,  // the pixels of the 32-bit image a raster painter draws on
                       // (raster_image_pixels.h), on the image or through a back buffer
        kPainted,      // an image of the device's pixels painted over it (painted_pixels.h)
        kVector,       // segments and boxes through the painter
    };
    Route route = Route::kPainted;
    QImage* target = nullptr;  // an image of another format, written back at the end
    QImage copy;
    std::optional<PixelTarget> pixels;            // kPixels
    std::unique_ptr<RasterImagePixels> onRaster;  // kRasterImage
    std::unique_ptr<PaintedPixels> painted;       // kPainted
    QPainter painter;
    bool active = false;
    int width = 0;
    int height = 0;
    PixelTarget::Order order = PixelTarget::Order::kArgb;  // kPixels
    std::optional<QtFont> font;                            // kVector
    const SizedFont* textFont = nullptr;                   // every other route
    bool textFontMade = false;

    // The row scale of the image the rasteriser draws on: its device pixel ratio, or 1.
    qreal RowScale() const { return onRaster ? onRaster->RowScale() : 1.0; }
    // The rasteriser's font for the surface's font, made at the first text after a selection;
    // null on vector devices and where the font files are missing.
    const SizedFont* TextFont(const LogicalFont& selected) {
        if (!textFontMade && route != Route::kVector) {
            textFontMade = true;
            textFont = TextFontFor(selected, RowScale());
        }
        return textFont;
    }
    // After the font changed (a selection, or a saved state put back): both fonts made anew by
    // the next text.
    void ForgetFonts() {
        font.reset();
        textFont = nullptr;
        textFontMade = false;
    }

    void FillBox(const RECT& box, const QColor& color) {
        painter.fillRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top),
                         color);
    }
    // The box from (left, top) to before (right, bottom), clipped to the device.
    void FillClipped(int64_t left, int64_t top, int64_t right, int64_t bottom,
                     const QColor& color) {
        left = std::max<int64_t>(left, 0);
        top = std::max<int64_t>(top, 0);
        right = std::min<int64_t>(right, width);
        bottom = std::min<int64_t>(bottom, height);
        if (left >= right || top >= bottom) return;
        FillBox(RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                     static_cast<LONG>(bottom)},
                color);
    }

    // In an SVG drawing, pixels and blocks of one colour set one after another (a series'
    // markers, the single pixels of its line) are gathered into one path, filled when something
    // of another colour or a rectangle or a text is drawn, the clip changes or the surface ends:
    // one element for them all instead of one for each. Every colour is opaque, so what is drawn
    // in the same colour meanwhile may come first. A path holds at most kMostGathered boxes, so
    // its memory stays bounded whatever the series' length. A PDF keeps a rectangle for each,
    // which its viewers fit to their pixels where they smooth the edges of a path.
    static constexpr int kMostGathered = 65536;
    bool gathers = false;
    QPainterPath gathered;
    QColor gatheredColor;
    int gatheredCount = 0;
    void Gather(const QRect& box, const QColor& color) {
        if (!gathers) {
            painter.fillRect(box, color);
            return;
        }
        if (gatheredCount > 0 && (color != gatheredColor || gatheredCount == kMostGathered)) {
            FillGathered();
        }
        if (gatheredCount == 0) {
            gathered = QPainterPath();
            gathered.setFillRule(Qt::WindingFill);  // overlapping boxes stay filled
            gatheredColor = color;
        }
        gathered.addRect(box);
        ++gatheredCount;
    }
    void FillGatheredUnless(const QColor& color) {
        if (gatheredCount > 0 && color != gatheredColor) FillGathered();
    }
    void FillGathered() {
        if (gatheredCount == 0) return;
        painter.fillPath(gathered, gatheredColor);
        gathered = QPainterPath();
        gatheredCount = 0;
    }

    void ThinLine(POINT from, POINT to, const LogicalPen& pen, int64_t firstStep, COLORREF gap,
                  bool fillsGaps);
    void WideLine(double x0, double y0, double x1, double y1, const LogicalPen& pen);

    bool DrawOnRasterImage();
};

// A raster painter on a widget (in its paint, in a grab or a render) or a pixmap draws on a
// 32-bit image: the backing store, the pixmap's pixels, the picture grabbed into. The surface
// then writes the pixels itself, as on an image, where the painter would: through its device
// transform, and only inside the paint's clip region. Other painters (a clip of the painter's
// own, a transform that turns or shrinks, an image of another format) get the pixels painted
// over them (painted_pixels.h).
bool QtSurface::Painting::DrawOnRasterImage() {
    QPaintDevice* drawn = painter.paintEngine()->paintDevice();
    if (drawn == nullptr || drawn->devType() != QInternal::Image || painter.hasClipping()) {
        return false;
    }
    onRaster = RasterImagePixels::Make(*static_cast<QImage*>(drawn), painter.deviceTransform(),
                                       QSize(width, height), painter.paintEngine()->systemClip());
    if (onRaster == nullptr) return false;
    route = Route::kRasterImage;
    return true;
}

QtSurface::QtSurface(QPaintDevice* device) : m_painting(std::make_unique<Painting>()) {
    Painting& p = *m_painting;
    if (device == nullptr) return;
    QPaintDevice* paintOn = device;
    if (device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        if (image->isNull()) return;
        std::optional<PixelTarget::Order> order = PixelOrderOf(image->format());
        if (!order) {
            p.target = image;
            p.copy = image->convertToFormat(image->hasAlphaChannel()
                                                ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
            image = &p.copy;
            paintOn = image;
            order = PixelTarget::Order::kArgb;  // both formats of the copy
        }
        // Painting begins first: from then on a copy of the image is a deep one, so the bits
        // taken below stay this image's own.
        p.active = p.painter.begin(image);
        // The painter of an image with a device pixel ratio works in scaled units; undo that, so
        // texts use the same image pixels as everything else.
        if (p.active && image->devicePixelRatio() != 1.0) {
            const qreal ratio = image->devicePixelRatio();
            p.painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        }
        p.order = *order;
        p.pixels.emplace(PixelBuffer{reinterpret_cast<uint32_t*>(image->bits()), image->width(),
                                     image->height(), image->bytesPerLine() / 4},
                         *order);
        // Pixels, lines and the clip box then go straight into the image from the seam's front.
        DrawPixelsWith(*p.pixels);
        p.route = Painting::Route::kPixels;
    } else {
        p.active = p.painter.begin(device);
        if (!p.active) return;
        if (p.painter.paintEngine()->type() != QPaintEngine::Raster) {
            p.route = Painting::Route::kVector;
            p.gathers = p.painter.paintEngine()->type() == QPaintEngine::SVG;
        }
    }
    QSize size(paintOn->width(), paintOn->height());
    // A pixmap counts its pixels; its painter, like a widget's, draws in units of the device
    // pixel ratio.
    if (paintOn->devType() == QInternal::Pixmap) {
        size = static_cast<QPixmap*>(paintOn)->deviceIndependentSize().toSize();
    }
    p.width = size.width() > 0 ? size.width() : kUnsizedDevice;
    p.height = size.height() > 0 ? size.height() : kUnsizedDevice;
    if (p.active && p.route == Painting::Route::kPainted) {
        if (p.DrawOnRasterImage()) {
            DrawPixelsWith(p.onRaster->Target());
        } else {
            // Without memory for the image, lines and boxes go through the painter as on vector
            // devices.
            p.painted = PaintedPixels::Make(QSize(p.width, p.height));
            if (p.painted) DrawPixelsWith(p.painted->Target());
        }
    }
    if (p.active) {
        p.painter.setRenderHint(QPainter::Antialiasing, false);
        p.painter.setPen(QPen(Qt::black, 0));  // width 0: cosmetic, one pixel
        p.painter.setBrush(Qt::white);
        p.painter.setBackgroundMode(Qt::TransparentMode);  // texts fill their cell themselves
    }
    // Qt's painting before (a widget's backing store) may have used AVX; the caller's plotting
    // loops that follow are SSE (vector_state.h).
    LeaveWideVectorState();
}

QtSurface::~QtSurface() {
    Painting& p = *m_painting;
    // Every pixel on the device before the painter ends; on the copy before it is written back.
    p.pixels.reset();
    p.onRaster.reset();
    if (p.painted) p.painted->PaintOn(p.painter);
    p.FillGathered();
    if (p.active) p.painter.end();
    if (p.target == nullptr) return;
    // Back to the image's own format; an indexed image keeps its colour table, each colour drawn
    // becoming its nearest entry, so untouched pixels keep their indices.
    if (p.target->colorCount() > 0) {
        *p.target =
            p.copy.convertToFormat(p.target->format(), p.target->colorTable(), Qt::ThresholdDither);
    } else {
        *p.target = p.copy.convertToFormat(p.target->format(), Qt::ThresholdDither);
    }
}

RECT QtSurface::ClipBox() const {
    const Painting& p = *m_painting;
    return p.active ? RECT{0, 0, p.width, p.height} : RECT{0, 0, 0, 0};
}

// On vector devices (the only ones that reach the hooks of lines and rectangles): a one-pixel
// line is a segment from the centre of the first pixel the rule sets inside the device to the
// centre of the last one, in a cosmetic pen of the pen's colour; a styled one is such a segment
// for every dash, and with an OPAQUE background for every gap in the background colour, so the
// dashes lie where the pixel rule puts them. A wide line is a stroke of the pen's width with
// round ends, between the centres of the dots at its ends (a pixel's centre for an odd width,
// its corner for an even one). Rectangles fill their inside and draw their outline alike.
void QtSurface::Painting::ThinLine(POINT from, POINT to, const LogicalPen& pen, int64_t firstStep,
                                   COLORREF gap, bool fillsGaps) {
    const LineWalk walk = ClipLine(from, to, width, height);
    if (walk.count == 0) return;
    const DashPattern pattern = DashPatternOf(pen.style);
    const QColor penColor = ToQColor(pen.color);
    const QColor gapColor = ToQColor(gap);
    // Runs of pixels of one kind (dash or gap), each one segment.
    POINT first{0, 0}, last{0, 0};
    bool open = false;
    bool onDash = true;
    const auto flush = [&] {
        if (!open || (!onDash && !fillsGaps)) return;
        const QColor& color = onDash ? penColor : gapColor;
        if (first == last) {
            Gather(QRect(first.x, first.y, 1, 1), color);
            return;
        }
        FillGatheredUnless(color);
        painter.setPen(QPen(color, 0));
        painter.drawLine(QPointF(first.x + 0.5, first.y + 0.5),
                         QPointF(last.x + 0.5, last.y + 0.5));
    };
    int64_t step = firstStep + walk.first;
    ForEachLinePixel(walk, [&](int x, int y) {
        const bool dash = OnDash(pattern, step++);
        if (!open || dash != onDash) {
            flush();
            open = true;
            onDash = dash;
            first = POINT{x, y};
        }
        last = POINT{x, y};
    });
    flush();
}

void QtSurface::Painting::WideLine(double x0, double y0, double x1, double y1,
                                   const LogicalPen& pen) {
    const double w = pen.width;
    // Only the part that can reach the device goes to Qt, which keeps far ends away from its
    // coordinates: the segment clipped to the device widened by the pen (Liang and Barsky).
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double bounds[4][2] = {
        {-dx, x0 + w}, {dx, width + w - x0}, {-dy, y0 + w}, {dy, height + w - y0}};
    for (const auto& [p, q] : bounds) {
        if (p == 0) {
            if (q < 0) return;
            continue;
        }
        const double t = q / p;
        if (p < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return;
    }
    const QPointF a(x0 + t0 * dx, y0 + t0 * dy), b(x0 + t1 * dx, y0 + t1 * dy);
    const QColor color = ToQColor(pen.color);
    FillGatheredUnless(color);
    if (a == b) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(a, w / 2, w / 2);
        return;
    }
    painter.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(a, b);
}

void QtSurface::OnRectangle(const RECT& asCalled) {
    Painting& p = *m_painting;
    if (!p.active) return;
    p.FillGathered();
    const LogicalPen& pen = CurrentPen();
    const LogicalBrush& brush = CurrentBrush();
    const PenRectangle g = LayOutPenRectangle(asCalled, pen.style, pen.width);
    if (g.empty) return;
    const int64_t l = g.left, t = g.top, r = g.right, b = g.bottom;
    if (brush.style != BS_NULL) {
        p.FillClipped(g.fillLeft, g.fillTop, g.fillRight, g.fillBottom, ToQColor(brush.color));
    }
    if (pen.style == PS_NULL) return;
    if (pen.width > 1) {
        const double o = pen.width % 2 == 1 ? 0.5 : 0.0;
        const auto d = [o](int64_t v) { return static_cast<double>(v) + o; };
        const double corner[5][2] = {
            {d(l), d(t)}, {d(r - 1), d(t)}, {d(r - 1), d(b - 1)}, {d(l), d(b - 1)}, {d(l), d(t)}};
        for (int k = 0; k < 4; ++k) {
            p.WideLine(corner[k][0], corner[k][1], corner[k + 1][0], corner[k + 1][1], pen);
        }
        return;
    }
    if (DashPatternOf(pen.style).count == 0) {
        const RectangleBoxes boxes = ClipRectangle(asCalled, p.width, p.height);
        for (int i = 0; i < boxes.outlineCount; ++i)
            p.FillBox(boxes.outline[i], ToQColor(pen.color));
        return;
    }
    // The ring as four lines from the top right corner, anticlockwise, the pattern going on
    // (raster_pen.h); its corners lie within the rectangle as called.
    const auto at = [](int64_t x, int64_t y) {
        return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    };
    const POINT corner[5] = {at(r - 1, t), at(l, t), at(l, b - 1), at(r - 1, b - 1), at(r - 1, t)};
    int64_t step = 0;
    for (int k = 0; k < 4; ++k) {
        p.ThinLine(corner[k], corner[k + 1], pen, step, BkColor(), BkMode() == OPAQUE);
        step += AxesOf(corner[k], corner[k + 1]).n;
    }
}

void QtSurface::OnLineTo(POINT from, POINT to) {
    Painting& p = *m_painting;
    if (!p.active) return;
    const LogicalPen& pen = CurrentPen();
    if (pen.style == PS_NULL) return;
    if (pen.width > 1) {
        const double o = pen.width % 2 == 1 ? 0.5 : 0.0;
        p.WideLine(from.x + o, from.y + o, to.x + o, to.y + o, pen);  // exact: 32-bit values
        return;
    }
    p.ThinLine(from, to, pen, 0, BkColor(), BkMode() == OPAQUE);
}

void QtSurface::OnSetPixel(int x, int y, COLORREF color) {
    Painting& p = *m_painting;
    if (!p.active || x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    p.Gather(QRect(x, y, 1, 1), ToQColor(color));
}

void QtSurface::OnSetPixelBlock(const RECT& block, COLORREF color) {
    // One box for the visible part: the same pixels as the single calls, gathered with the
    // boxes of the same colour around it.
    Painting& p = *m_painting;
    if (!p.active) return;
    const int64_t left = std::max<int64_t>(block.left, 0);
    const int64_t top = std::max<int64_t>(block.top, 0);
    const int64_t right = std::min<int64_t>(block.right, int64_t{p.width} - 1);
    const int64_t bottom = std::min<int64_t>(block.bottom, int64_t{p.height} - 1);
    if (right < left || bottom < top) return;
    p.Gather(QRect(static_cast<int>(left), static_cast<int>(top),
                   static_cast<int>(right - left + 1), static_cast<int>(bottom - top + 1)),
             ToQColor(color));
}

void QtSurface::OnTextOut(int x, int y, std::string_view text) {
    if (!text.empty()) DrawText(x, y, WideFromCodePage1252(text));
}

void QtSurface::OnTextOutW(int x, int y, std::u16string_view text) {
    if (!text.empty()) DrawText(x, y, text);
}

void QtSurface::DrawText(int x, int y, std::u16string_view text) {
    Painting& p = *m_painting;
    if (!p.active) return;
    p.FillGathered();
    p.TextFont(CurrentFont());
    // Without the font files Qt draws the text in a substitute face, and without a
    // QGuiApplication not at all: lines and pixels still are.
    if (p.textFont == nullptr) {
        DrawQtText(x, y, text);
        return;
    }
    const TextPaint paint{TextColor(), BkColor(), BkMode() == OPAQUE};
    switch (p.route) {
        case Painting::Route::kPixels:
            DrawTextPixels(p.pixels->ClippedPixels(), p.order, *p.textFont, x, y, text, paint);
            break;
        case Painting::Route::kPainted:
            DrawTextPixels(p.painted->Target().ClippedPixels(), PixelTarget::Order::kArgb,
                           *p.textFont, x, y, text, paint);
            break;
        case Painting::Route::kRasterImage: {
            // At the image's own resolution: the device's box that the text may cover first (its
            // cell with the glyphs' reach around it, in any turn the square it turns in), then
            // the text on the image's pixels.
            const SizedFont& font = *p.textFont;
            const qreal scale = p.onRaster->RowScale();
            const int64_t margin =
                static_cast<int64_t>(std::ceil(static_cast<double>(GlyphReach(font)) / scale));
            const int64_t reach =
                static_cast<int64_t>(std::ceil(static_cast<double>(font.CellWidth(text)) / scale)) +
                margin;
            const auto device = [](int64_t v, int size) {
                return static_cast<int>(std::clamp<int64_t>(v, -1, size));
            };
            p.onRaster->Complete(
                QRect(QPoint(device(x - reach, p.width), device(y - reach, p.height)),
                      QPoint(device(x + reach, p.width), device(y + reach, p.height))));
            p.onRaster->DrawOnImage(x, y, Clip(),
                                    [&](const PixelBuffer& pixels, PixelTarget::Order order,
                                        int64_t originX, int64_t originY) {
                                        DrawTextPixels(pixels, order, font, originX, originY, text,
                                                       paint);
                                    });
            break;
        }
        case Painting::Route::kVector: break;
    }
}

SIZE QtSurface::OnTextExtent(std::string_view text) {
    return TextExtent(WideFromCodePage1252(text));
}

SIZE QtSurface::OnTextExtentW(std::u16string_view text) { return TextExtent(text); }

// The cell the text fills, measured as it is drawn: by the text rasteriser's font where the
// surface draws with it, else by Qt's.
SIZE QtSurface::TextExtent(std::u16string_view text) {
    Painting& p = *m_painting;
    if (!p.active) return Surface::OnTextExtentW(text);
    p.TextFont(CurrentFont());
    if (p.textFont != nullptr) {
        // At a device pixel ratio the rasteriser's font is the image's: back in device pixels.
        const qreal scale = p.RowScale();
        return SIZE{static_cast<LONG>(
                        std::lround(static_cast<double>(p.textFont->CellWidth(text)) / scale)),
                    static_cast<LONG>(std::lround(p.textFont->CellHeight() / scale))};
    }
    if (!p.font) p.font = MakeQtFont(CurrentFont(), p.painter.device());
    // Without a font (no QGuiApplication) the estimate of a surface without glyphs.
    if (!p.font) return Surface::OnTextExtentW(text);
    const int64_t width = p.font->text != nullptr
                              ? p.font->text->CellWidth(text)
                              : int64_t{p.font->metrics.horizontalAdvance(QString::fromUtf16(
                                    text.data(), static_cast<qsizetype>(text.size())))};
    return SIZE{static_cast<LONG>(std::min<int64_t>(width, INT32_MAX)), p.font->cellHeight};
}

// On vector devices a text stays text: Qt draws it in the Qt font of the same face and em, on
// its cell of the text rasteriser's size in the background colour when the mode is OPAQUE. On
// other devices Qt draws it only without the font files, over every pixel drawn before it.
void QtSurface::DrawQtText(int x, int y, std::u16string_view text) {
    Painting& p = *m_painting;
    if (!p.font) p.font = MakeQtFont(CurrentFont(), p.painter.device());
    if (!p.font) return;
    QFont font = p.font->font;
    // An SVG file names its text's family for the program that shows it, which has the
    // Liberation fonts under their own names at best, not the program's (its glyphs are not in
    // the file, as a PDF's are).
    if (p.painter.paintEngine()->type() == QPaintEngine::SVG) {
        font.setFamily(QtPortableFamily(CurrentFont().faceName));
    }
    // Every time: a measurement (TextExtent) may have made the font without setting it.
    p.painter.setFont(font);
    const QtFont& f = *p.font;
    const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    // Unturned text runs right and down from (x, y): from beyond the right or the bottom edge,
    // or from more than a cell above the top, none of it reaches the device, however long it
    // is. Such texts are not even measured.
    const int64_t margin = std::max(f.cellHeight, 1);
    if (f.angle == 0 && (int64_t{x} - margin >= p.width || int64_t{y} - margin >= p.height ||
                         int64_t{y} + 2 * margin <= 0)) {
        return;
    }
    const int64_t advance =
        f.text != nullptr ? f.text->CellWidth(text) : int64_t{f.metrics.horizontalAdvance(s)};
    // A cell that cannot reach the device in any rotation is skipped, which also keeps huge
    // coordinates away from Qt.
    const int64_t reach = advance + f.cellHeight;
    if (int64_t{x} + reach < 0 || int64_t{x} - reach > p.width || int64_t{y} + reach < 0 ||
        int64_t{y} - reach > p.height) {
        return;
    }
    const int width = static_cast<int>(std::min<int64_t>(advance, 1 << 24));
    if (p.pixels) p.pixels->Complete();
    if (p.onRaster) p.onRaster->Complete();
    if (p.painted) p.painted->PaintOn(p.painter);
    const bool cell = BkMode() == OPAQUE;
    const QColor background = ToQColor(BkColor());
    p.painter.setPen(QPen(ToQColor(TextColor()), 0));
    if (f.angle == 0) {
        if (cell) p.painter.fillRect(QRect(x, y, width, f.cellHeight), background);
        p.painter.drawText(x, y + f.ascent, s);
        LeaveWideVectorState();  // after Qt's text drawing, for the drawing that follows
        return;
    }
    p.painter.save();
    p.painter.translate(x, y);
    p.painter.rotate(-f.angle);  // Qt turns clockwise on a y-down device
    if (cell) p.painter.fillRect(QRect(0, 0, width, f.cellHeight), background);
    p.painter.drawText(0, f.ascent, s);
    p.painter.restore();
    LeaveWideVectorState();
}

void QtSurface::OnSelectFont(const LogicalFont&) { m_painting->ForgetFonts(); }

void QtSurface::OnIntersectClipRect(const RECT&) { ApplyClip(); }

void QtSurface::OnRestoreDC(int) {
    m_painting->ForgetFonts();  // the font put back, made by the next text
    ApplyClip();
}

void QtSurface::ApplyClip() {
    Painting& p = *m_painting;
    if (!p.active) return;
    p.FillGathered();  // in the clip they were drawn in
    const RECT* clip = Clip();
    if (clip == nullptr) {
        p.painter.setClipping(false);
        return;
    }
    // Within the device's coordinates, which Qt's keep exactly.
    const auto device = [](LONG v, int size) {
        return static_cast<int>(std::clamp<int64_t>(v, -1, int64_t{size} + 1));
    };
    p.painter.setClipRect(
        QRect(QPoint(device(clip->left, p.width), device(clip->top, p.height)),
              QPoint(device(clip->right, p.width) - 1, device(clip->bottom, p.height) - 1)));
}
