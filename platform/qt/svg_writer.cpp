/*
 * Turns the calls of a QPainter into SVG markup and sends it to an output device while painting
 * goes on. SvgWriter is the paint device, and it hands the painter an SvgPaintEngine that does the
 * writing. begin() writes the head of the document, updateState() opens a group for each new
 * state, the draw methods add elements to that group, and end() closes everything. All markup
 * passes through the Put family into one block, which Flush() hands to the device when it is full.
 * Title and ground must be set before begin(), and ok() gives its final answer only after end().
 */
#include "platform/qt/svg_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "platform/gdi/utf8.h"

namespace {

// Written out in blocks of this many bytes.
constexpr qsizetype kBlock = 64 * 1024;

// What the painter draws itself, through the features it has (images): everything but brushes
// other than solid colours, perspective and the compositions SVG Tiny has no form for.
constexpr QPaintEngine::PaintEngineFeatures kFeatures(
    QPaintEngine::AllFeatures & ~QPaintEngine::PatternBrush & ~QPaintEngine::PatternTransform &
    ~QPaintEngine::LinearGradientFill & ~QPaintEngine::RadialGradientFill &
    ~QPaintEngine::ConicalGradientFill & ~QPaintEngine::ObjectBoundingModeGradients &
    ~QPaintEngine::MaskedBrush & ~QPaintEngine::BrushStroke & ~QPaintEngine::PerspectiveTransform &
    ~QPaintEngine::PorterDuff & ~QPaintEngine::BlendModes & ~QPaintEngine::RasterOpModes);

// Whether XML can hold the character: not the control characters other than tab and line ends,
// not the non-characters U+FFFE and U+FFFF.
bool XmlCanHold(char32_t c) {
    // Surrogates (D800 to DFFF) would pass this test; PutText gets none, because toUcs4() has
    // already replaced them.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xFFFE) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// The using declarations keep the base class's integer overloads visible, which the overrides of
// the same names would otherwise hide.
class SvgPaintEngine : public QPaintEngine {
public:
    SvgPaintEngine(QIODevice* out, QSize size, int resolution)
        : QPaintEngine(kFeatures), m_out(out), m_size(size), m_resolution(resolution) {}

    // No value means no title element; an empty string still gives an empty one.
    std::optional<QString> title;
    bool whiteGround = false;
    // Set by Flush() and never reset, so one failed write silences the engine for good.
    bool failed = false;

    bool begin(QPaintDevice*) override;
    bool end() override;
    void updateState(const QPaintEngineState& now) override;

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawRects(const QRectF* rects, int count) override;
    void drawEllipse(const QRectF& r) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    Type type() const override { return QPaintEngine::SVG; }

private:
    void Put(std::string_view text);
    void Put(double value);
    void Put(QPointF point);
    void Put(const char* name, double value);  // the attribute name="value", after a space
    void PutBox(const QRectF& r);              // its x, y, width and height attributes
    void PutRounded(double value);  // six significant digits, for the sizes in millimetres
    void PutColor(const char* name, const QColor& color);
    void PutText(const QString& text);  // escaped for XML
    void PutFont(const QFont& font);
    void PutPathData(const QPainterPath& path);
    const char* Effect() const;
    void Flush();

    // Not owned: it must stay alive and open until end() has flushed the last block.
    QIODevice* m_out;
    QSize m_size;
    int m_resolution;
    QByteArray m_block;
    // The pen of the current group, kept because Effect() and drawTextItem() need it after
    // updateState() has returned.
    QPen m_pen;
    bool m_inGroup = false;
    // Counts up through the whole document, so that each clip path gets an id of its own.
    int m_clips = 0;
};

bool SvgPaintEngine::begin(QPaintDevice*) {
    m_block.reserve(kBlock + 4096);
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"");
    // Units divided by units per inch give inches, and 25.4 turns those into millimetres: 800
    // units at 96 per inch are written as 211.667mm.
    PutRounded(m_size.width() * 25.4 / m_resolution);
    Put("mm\" height=\"");
    PutRounded(m_size.height() * 25.4 / m_resolution);
    Put("mm\"\n viewBox=\"0 0 ");
    Put(m_size.width());
    Put(" ");
    Put(m_size.height());
    Put("\"\n xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "version=\"1.2\" baseProfile=\"tiny\">\n");
    if (title) {
        Put("<title>");
        PutText(*title);
        Put("</title>\n");
    }
    // Written before the first group, so it lies under everything and no transform, clip or
    // opacity touches it.
    if (whiteGround) {
        Put("<rect x=\"0\" y=\"0\" width=\"");
        Put(m_size.width());
        Put("\" height=\"");
        Put(m_size.height());
        Put("\" fill=\"#ffffff\" stroke=\"none\"/>\n");
    }
    return true;
}

// The result is true even when writing failed; the failure shows in SvgWriter::ok(). The flush is
// needed because the last block is usually not full.
bool SvgPaintEngine::end() {
    if (m_inGroup) Put("</g>\n");
    m_inGroup = false;
    Put("</svg>\n");
    Flush();
    return true;
}

void SvgPaintEngine::updateState(const QPaintEngineState& now) {
    // Every state change closes the group of the last state and opens one with the whole new
    // state: a group never depends on the one before it.
    if (m_inGroup) Put("</g>\n");
    QPainter* p = painter();
    const bool clipped = p != nullptr && p->hasClipping();
    // The clip path is defined ahead of the group that refers to it. The painter gives the path in
    // logical coordinates, and SVG reads it in the user space of the referring group, so that
    // group's transform applies to the clip as well.
    if (clipped) {
        Put("<clipPath id=\"clip");
        Put(++m_clips);
        Put("\"><path d=\"");
        PutPathData(p->clipPath());
        Put("\"/></clipPath>\n");
    }
    Put("<g");
    const QBrush brush = now.brush();
    // The colour is enough for the other brushes: kFeatures leaves out gradients and patterns, so
    // the painter does not pass them on as brushes.
    if (brush.style() == Qt::NoBrush) {
        Put(" fill=\"none\"");
    } else {
        PutColor("fill", brush.color());
    }
    m_pen = now.pen();
    if (m_pen.style() == Qt::NoPen) {
        Put(" stroke=\"none\"");
    } else {
        PutColor("stroke", m_pen.color());
        // A cosmetic pen gets width 1 whatever its own width is; Effect() then keeps that one unit
        // from being scaled by the transform.
        const double width = m_pen.isCosmetic() || m_pen.widthF() == 0 ? 1 : m_pen.widthF();
        Put(" stroke-width=\"");
        Put(width);
        Put(m_pen.capStyle() == Qt::FlatCap    ? "\" stroke-linecap=\"butt"
            : m_pen.capStyle() == Qt::RoundCap ? "\" stroke-linecap=\"round"
                                               : "\" stroke-linecap=\"square");
        Put(m_pen.joinStyle() == Qt::RoundJoin   ? "\" stroke-linejoin=\"round\""
            : m_pen.joinStyle() == Qt::BevelJoin ? "\" stroke-linejoin=\"bevel\""
                                                 : "\" stroke-linejoin=\"miter\"");
        if (m_pen.style() != Qt::SolidLine) {
            // A dash pattern is in pen widths; SVG's in units.
            Put(" stroke-dasharray=\"");
            // Multiplied by the width written above, not by the pen's own, so that dashes fit a
            // cosmetic pen too. A pattern of 4 and 2 with a pen 3 wide becomes "12,6", and an
            // offset of 1 becomes 3.
            const QList<qreal> dashes = m_pen.dashPattern();
            for (qsizetype i = 0; i < dashes.size(); ++i) {
                if (i > 0) Put(",");
                Put(dashes[i] * width);
            }
            Put("\" stroke-dashoffset=\"");
            Put(m_pen.dashOffset() * width);
            Put("\"");
        }
    }
    const QTransform t = now.transform();
    // The order SVG's matrix() expects. Moving by (10, 20) and then scaling by 2 gives
    // matrix(2,0,0,2,10,20). The perspective terms are left out, as kFeatures does not offer
    // perspective.
    const double matrix[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    Put(" transform=\"matrix(");
    for (int i = 0; i < 6; ++i) {
        if (i > 0) Put(",");
        Put(matrix[i]);
    }
    Put(")\"");
    PutFont(now.font());
    if (now.opacity() < 1) {
        Put(" opacity=\"");
        Put(now.opacity());
        Put("\"");
    }
    if (clipped) {
        Put(" clip-path=\"url(#clip");
        // The same number as in the id above, since m_clips is raised only there.
        Put(m_clips);
        Put(")\"");
    }
    Put(">\n");
    m_inGroup = true;
}

void SvgPaintEngine::drawRects(const QRectF* rects, int count) {
    for (int i = 0; i < count; ++i) {
        // SVG does not allow negative sizes: a rectangle at x 10 with width -4 is written with x 6
        // and width 4.
        const QRectF r = rects[i].normalized();
        Put("<rect");
        Put(Effect());
        PutBox(r);
        Put("/>\n");
    }
}

void SvgPaintEngine::drawEllipse(const QRectF& r) {
    const QPointF c = r.center();
    Put(r.width() == r.height() ? "<circle" : "<ellipse");
    Put(Effect());
    Put("cx", c.x());
    Put("cy", c.y());
    if (r.width() == r.height()) {
        Put("r", r.width() / 2);
    } else {
        Put("rx", r.width() / 2);
        Put("ry", r.height() / 2);
    }
    Put("/>\n");
}

void SvgPaintEngine::drawPath(const QPainterPath& path) {
    Put("<path");
    Put(Effect());
    Put(path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\" d=\""
                                           : " fill-rule=\"nonzero\" d=\"");
    PutPathData(path);
    Put("\"/>\n");
}

void SvgPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    // A polyline needs its own fill="none", or it would inherit the brush of the group and be
    // filled.
    if (mode == PolylineMode) {
        Put("<polyline fill=\"none\"");
    } else {
        Put(mode == OddEvenMode ? "<polygon fill-rule=\"evenodd\""
                                : "<polygon fill-rule=\"nonzero\"");
    }
    Put(Effect());
    Put(" points=\"");
    for (int i = 0; i < count; ++i) {
        if (i > 0) Put(" ");
        Put(points[i]);
    }
    Put("\"/>\n");
}

void SvgPaintEngine::drawTextItem(const QPointF& p, const QTextItem& item) {
    // Text takes its colour from the pen, so without a pen there is nothing to draw.
    if (m_pen.style() == Qt::NoPen) return;
    Put("<text");
    PutColor("fill", m_pen.color());
    // Turns off the stroke inherited from the group, which would outline the letters; xml:space
    // keeps leading and repeated blanks.
    Put(" stroke=\"none\" xml:space=\"preserve\"");
    Put("x", p.x());
    Put("y", p.y());
    // The item's font can differ from the font of the state, so it is written again here and
    // overrides the group's.
    PutFont(item.font());
    Put(">");
    PutText(item.text());
    Put("</text>\n");
}

void SvgPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) {
    drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
}

void SvgPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags) {
    // PNG holds whole pixels only, so the source is widened to whole ones: x 0.5 with width 10
    // becomes x 0 with width 11. The image is copied only when a part of it is wanted.
    const QRect part = source.toAlignedRect();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    (part == image.rect() ? image : image.copy(part)).save(&buffer, "PNG");
    Put("<image");
    PutBox(r);
    // Without "none" the viewer would keep the proportions of the image instead of stretching it
    // to fill the box.
    Put(" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,");
    const QByteArray base64 = png.toBase64();
    // Base64 has no characters that XML reserves, so it needs no escaping. It goes in as one
    // piece, so a block can grow well beyond kBlock before it is flushed.
    Put(std::string_view(base64.constData(), static_cast<size_t>(base64.size())));
    Put("\"/>\n");
}

// Starts with a space or is empty, so callers can put it straight after the element's name or an
// attribute.
const char* SvgPaintEngine::Effect() const {
    return m_pen.style() != Qt::NoPen && m_pen.isCosmetic()
               ? " vector-effect=\"non-scaling-stroke\""
               : "";
}

void SvgPaintEngine::Put(const char* name, double value) {
    Put(" ");
    Put(name);
    Put("=\"");
    Put(value);
    Put("\"");
}

void SvgPaintEngine::PutBox(const QRectF& r) {
    Put("x", r.x());
    Put("y", r.y());
    Put("width", r.width());
    Put("height", r.height());
}

// pixelSize() is -1 for a font sized in points, which selects the conversion: 12 points at 96
// units per inch give 16. The family is escaped because it stands inside an attribute.
void SvgPaintEngine::PutFont(const QFont& font) {
    Put(" font-family=\"");
    PutText(font.family());
    Put("\" font-size=\"");
    // In units: a size in points at the device's resolution.
    Put(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_resolution / 72);
    Put("\" font-weight=\"");
    Put(font.weight());
    Put(font.italic() ? "\" font-style=\"italic\"" : "\" font-style=\"normal\"");
}

void SvgPaintEngine::PutPathData(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (i > 0) Put(" ");
        switch (e.type) {
            case QPainterPath::MoveToElement: Put("M"); break;
            case QPainterPath::LineToElement: Put("L"); break;
            case QPainterPath::CurveToElement: Put("C"); break;
            // The second and third points of a curve follow its C without a letter, as in "M0,0
            // C1,2 3,4 5,6".
            case QPainterPath::CurveToDataElement: break;
        }
        Put(QPointF(e));
    }
}

void SvgPaintEngine::PutColor(const char* name, const QColor& color) {
    static constexpr char kHex[] = "0123456789abcdef";
    char rgb[8] = {'#'};
    int at = 1;
    for (const int c : {color.red(), color.green(), color.blue()}) {
        // Two hex digits per channel, high half first: 255, 128, 0 gives "#ff8000". This form has
        // no place for alpha, which therefore goes into a separate opacity attribute.
        rgb[at++] = kHex[c >> 4];
        rgb[at++] = kHex[c & 15];
    }
    Put(" ");
    Put(name);
    Put("=\"");
    Put(std::string_view(rgb, 7));
    Put("\" ");
    Put(name);
    Put("-opacity=\"");
    Put(color.alphaF());
    Put("\"");
}

void SvgPaintEngine::PutText(const QString& text) {
    for (char32_t c : text.toUcs4()) {  // a lone surrogate comes as U+FFFD
        if (!XmlCanHold(c)) c = 0xFFFD;
        switch (c) {
            // In these cases continue moves on to the next character of the text, past the UTF-8
            // output below. Quotes are escaped too because the text may stand in an attribute.
            case '&': Put("&amp;"); continue;
            case '<': Put("&lt;"); continue;
            case '>': Put("&gt;"); continue;
            case '"': Put("&quot;"); continue;
            default: break;
        }
        // UTF-8 takes at most four bytes for a character.
        char utf8[4];
        Put(std::string_view(utf8, EncodeUtf8(c, utf8)));
    }
}

void SvgPaintEngine::Put(std::string_view text) {
    if (failed) return;
    m_block.append(text.data(), static_cast<qsizetype>(text.size()));
    // Checked after appending, so a piece of markup is never split between two blocks.
    if (m_block.size() >= kBlock) Flush();
}

void SvgPaintEngine::Put(double value) {
    if (!std::isfinite(value)) value = 0;
    if (value == 0) value = 0;  // -0 as 0
    char digits[32];
    // to_chars ignores the locale, so the decimal separator is always a point, as SVG requires.
    // The shortest form of a double has at most 24 characters, so the buffer cannot run out.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

void SvgPaintEngine::Put(QPointF point) {
    Put(point.x());
    Put(",");
    Put(point.y());
}

void SvgPaintEngine::PutRounded(double value) {
    char digits[32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    Put(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

void SvgPaintEngine::Flush() {
    if (failed || m_block.isEmpty()) return;
    // A short write counts as a failure too. The block is dropped either way, so nothing is sent
    // twice.
    failed = m_out->write(m_block) != m_block.size();
    m_block.clear();
}

SvgWriter::SvgWriter(QIODevice* out, QSize size, int resolution)
    : m_engine(std::make_unique<SvgPaintEngine>(out, size, resolution)),
      m_size(size),
      m_resolution(resolution) {}

// Defined here because the unique_ptr needs the complete SvgPaintEngine to delete it, and the
// header only declares that class.
SvgWriter::~SvgWriter() = default;

// begin() reads the title, so a later change does not reach the document being written.
void SvgWriter::setTitle(const std::optional<QString>& title) { m_engine->title = title; }

void SvgWriter::setWhiteGround(bool white) { m_engine->whiteGround = white; }

// Markup still waiting in the block has not been tried yet, so true during painting covers only
// the blocks already flushed.
bool SvgWriter::ok() const { return !m_engine->failed; }

QPaintEngine* SvgWriter::paintEngine() const { return m_engine.get(); }

int SvgWriter::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // Whole millimetres, as the interface returns int: 800 units at 96 per inch give 212 here,
        // while the document itself says 211.667.
        case PdmWidthMM: return qRound(m_size.width() * 25.4 / m_resolution);
        case PdmHeightMM: return qRound(m_size.height() * 25.4 / m_resolution);
        // The number of 32-bit colours does not fit in an int.
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_resolution;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}
