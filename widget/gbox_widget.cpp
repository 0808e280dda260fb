#include "widget/gbox_widget.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <limits>

#include "gbox/box_fonts.h"
#include "gbox/legend.h"
#include "gbox/plot_layout.h"
#include "gbox/series.h"
#include "platform/files/output_file.h"
#include "platform/gdi/gdi.h"
#include "platform/qt/output_file_device.h"
#include "platform/qt/picture_output.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"

namespace {

constexpr double kZoomStep = 1.25;   // per notch of the wheel and per key
constexpr double kNotch = 120.0;     // units of angle delta in one notch
constexpr int kClickSlack = 3;       // a press and release this close are a click
constexpr int kSmallestBand = 3;     // a rubber band narrower or lower does nothing
constexpr int kLargestSide = 32768;  // of a saved picture, in pixels

}  // namespace

struct GBoxWidget::Series {
    int id;
    std::vector<double> x;
    std::vector<double> y;
    SeriesStyle style;
    QString name;
};

struct GBoxWidget::Drag {
    Qt::MouseButton button;
    QPoint press;
    WorldWindow window;     // at the press
    GBox::Mapping mapping;  // at the press
    bool panning;           // the cursor has left the click's slack
};

namespace {

// The common length of x and y, with a warning when they differ.
size_t PointCount(const char* what, std::span<const double> x, std::span<const double> y) {
    if (x.size() != y.size()) {
        qWarning("GBoxWidget::%s: x has %zu values and y %zu; the series takes the first %zu", what,
                 x.size(), y.size(), std::min(x.size(), y.size()));
    }
    return std::min(x.size(), y.size());
}

}  // namespace

GBoxWidget::GBoxWidget(QWidget* parent)
    : QWidget(parent), m_home(GetWindow(m_box)), m_shown(m_home) {
    m_box.m_title = "";  // the widget's own title is empty unless set
    m_box.SetNiceTicks(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every paint sets every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

GBoxWidget::~GBoxWidget() = default;

GBox& GBoxWidget::box() { return m_box; }
const GBox& GBoxWidget::box() const { return m_box; }

int GBoxWidget::addSeries(std::span<const double> x, std::span<const double> y,
                          const SeriesStyle& style) {
    return addSeries(QString(), x, y, style);
}

int GBoxWidget::addSeries(const QString& name, std::span<const double> x, std::span<const double> y,
                          const SeriesStyle& style) {
    const size_t n = PointCount("addSeries", x, y);
    const std::span<const double> xs = x.first(n), ys = y.first(n);
    m_series.push_back(Series{m_nextId, std::vector<double>(xs.begin(), xs.end()),
                              std::vector<double>(ys.begin(), ys.end()), style, name});
    update();
    return m_nextId++;
}

void GBoxWidget::setTitle(const QString& title) {
    m_title = title;
    m_box.m_title = ToCString(title);  // for the box's own calls (its caption)
    m_shown = GetWindow(m_box);
    update();
}

void GBoxWidget::setAxisTitles(const QString& x, const QString& y) {
    m_xTitle = x;
    m_yTitle = y;
    update();
}

void GBoxWidget::setAxisScales(AxisScale x, AxisScale y) {
    m_box.SetAxisScales(x, y);
    Prepare();
    WorldWindow window = GetWindow(m_box);
    // A window the new scales cannot show: a decade to start with, until there is data.
    if (!IsShowable(window.x, x)) window.x = AxisRange{1.0, 10.0};
    if (!IsShowable(window.y, y)) window.y = AxisRange{1.0, 10.0};
    m_home = window;
    Show(window);
    if (!m_series.empty()) fitToData();
    update();
}

void GBoxWidget::setGridVisible(bool visible) {
    m_grid = visible;
    update();
}

void GBoxWidget::setLegendCorner(Qt::Corner corner) {
    m_legendCorner = corner;
    update();
}

void GBoxWidget::setLegendVisible(bool visible) {
    m_legend = visible;
    update();
}

void GBoxWidget::setSeriesClipping(bool clip) {
    m_clip = clip;
    update();
}

PlotTexts GBoxWidget::Texts() const {
    const QString title = m_title.isEmpty() ? ToQString(m_box.m_title) : m_title;
    return PlotTexts{title.toStdU16String(), m_xTitle.toStdU16String(), m_yTitle.toStdU16String()};
}

SeriesStyle GBoxWidget::lineStyle(const QColor& color, int width, int penStyle) {
    return SeriesStyle::Line(ToColorRef(color), width, penStyle);
}

SeriesStyle GBoxWidget::markerStyle(int halfSize, const QColor& color) {
    return SeriesStyle::Markers(halfSize, ToColorRef(color));
}

void GBoxWidget::setSeriesData(int id, std::span<const double> x, std::span<const double> y) {
    const auto series = std::find_if(m_series.begin(), m_series.end(),
                                     [id](const Series& s) { return s.id == id; });
    if (series == m_series.end()) {
        qWarning("GBoxWidget::setSeriesData: no series has the id %d", id);
        return;
    }
    const size_t n = PointCount("setSeriesData", x, y);
    series->x.assign(x.first(n).begin(), x.first(n).end());
    series->y.assign(y.first(n).begin(), y.first(n).end());
    update();
}

void GBoxWidget::clearSeries() {
    m_series.clear();
    update();
}

void GBoxWidget::fitToData() {
    Prepare();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    WorldWindow bounds{{kInf, -kInf}, {kInf, -kInf}};
    const AxisScale xScale = m_box.XAxisScale(), yScale = m_box.YAxisScale();
    const auto onAxis = [](double v, AxisScale scale) {
        return std::isfinite(v) && (scale == AxisScale::kLinear || v > 0.0);
    };
    for (const Series& s : m_series) {
        for (size_t i = 0; i < s.x.size(); ++i) {
            if (!onAxis(s.x[i], xScale) || !onAxis(s.y[i], yScale)) continue;
            bounds.x = AxisRange{std::min(bounds.x.min, s.x[i]), std::max(bounds.x.max, s.x[i])};
            bounds.y = AxisRange{std::min(bounds.y.min, s.y[i]), std::max(bounds.y.max, s.y[i])};
        }
    }
    if (!(bounds.x.min <= bounds.x.max)) return;  // no point with finite coordinates
    m_home = WorldWindow{FitRange(m_box, bounds.x.min, bounds.x.max, xScale),
                         FitRange(m_box, bounds.y.min, bounds.y.max, yScale)};
    Show(m_home);
}

void GBoxWidget::resetView() {
    Prepare();
    Show(m_home);
}

QSize GBoxWidget::sizeHint() const { return QSize(640, 480); }

void GBoxWidget::Prepare() {
    const WorldWindow now = GetWindow(m_box);
    if (!(now == m_shown)) {
        m_home = now;
        m_shown = now;
    }
    LayOut();
}

void GBoxWidget::LayOut() {
    // The frame from the texts, measured at the widget's own pixels: the same as a paint at a
    // device pixel ratio of 1 lays it out.
    QImage probe(1, 1, QImage::Format_RGB32);
    QtSurface surface(&probe);
    LayOutOn(surface.hdc(), m_box, size());
}

void GBoxWidget::LayOutOn(HDC hdc, GBox& box, QSize size) const {
    if (m_frameLayout == FrameLayout::kFromTexts) {
        LayOutPlot(hdc, box, SIZE{size.width(), size.height()}, Texts());
    } else {
        box.Layout(RECT{0, 0, size.width(), size.height()});
    }
}

void GBoxWidget::setFrameLayout(FrameLayout layout) {
    m_frameLayout = layout;
    update();
}

void GBoxWidget::Show(const WorldWindow& window) {
    m_shown = window;
    if (window == GetWindow(m_box)) return;
    SetWindowExactly(m_box, window);
    LayOut();
    update();
    emit viewChanged(window.x.min, window.y.min, window.x.max, window.y.max);
}

void GBoxWidget::Zoom(double x, double y, double factor, bool xAxis, bool yAxis) {
    WorldWindow window = GetWindow(m_box);
    if (xAxis) window.x = ZoomRange(window.x, x, factor, m_box.XAxisScale());
    if (yAxis) window.y = ZoomRange(window.y, y, factor, m_box.YAxisScale());
    Show(window);
}

void GBoxWidget::PanTo(QPoint at) {
    // From the press, so the world point under the press pixel follows the cursor exactly: a
    // column further right is xScale further left in the world.
    WorldWindow window = m_drag->window;
    // On the axes' own scales: a pixel is 1 / scale of a world unit, or of a decade.
    window.x = PanRange(window.x, -(at.x() - m_drag->press.x()) / m_drag->mapping.xScale,
                        m_box.XAxisScale());
    window.y = PanRange(window.y, -(at.y() - m_drag->press.y()) / m_drag->mapping.yScale,
                        m_box.YAxisScale());
    Show(window);
}

void GBoxWidget::Paint(HDC hdc, GBox& box, QSize size) const {
    SetPixelBlock(hdc, 0, 0, size.width() - 1, size.height() - 1, RGB(255, 255, 255));
    const PlotTexts texts = Texts();
    const SIZE client{size.width(), size.height()};
    LayOutOn(hdc, box, size);
    {
        BoxFontSelection fonts(hdc);
        fonts.Select(kFrameFont);
        box.DrawFrame(hdc);
    }
    if (m_grid) {
        CPen light;
        light.CreatePen(PS_SOLID, 1, RGB(224, 224, 224));
        const CPen* previous = SelectPen(hdc, &light);
        box.DrawGrid(hdc);
        SelectPen(hdc, previous);
    }
    std::vector<LegendEntry> legend;
    for (const Series& s : m_series) {
        SeriesStyle style = s.style;
        style.clip = style.clip || m_clip;
        PlotSeries(hdc, box, s.x, s.y, style);
        if (m_legend) legend.push_back(LegendEntry{s.name.toStdU16String(), style});
    }
    if (m_legend) {
        const LegendCorner corner =
            m_legendCorner == Qt::TopLeftCorner       ? LegendCorner::kTopLeft
            : m_legendCorner == Qt::BottomLeftCorner  ? LegendCorner::kBottomLeft
            : m_legendCorner == Qt::BottomRightCorner ? LegendCorner::kBottomRight
                                                      : LegendCorner::kTopRight;
        DrawLegend(hdc, box, legend, corner);
    }
    DrawPlotTitles(hdc, box, client, texts);
}

void GBoxWidget::paintEvent(QPaintEvent*) {
    QtSurface surface(this);
    Paint(surface.hdc(), m_box, size());
}

void GBoxWidget::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0) {
        event->ignore();
        return;
    }
    Prepare();
    const QPoint at = event->position().toPoint();
    double x = 0.0;
    double y = 0.0;
    m_box.PixelToWorld(at.x(), at.y(), &x, &y);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    Zoom(x, y, std::pow(kZoomStep, delta / kNotch), !shift || ctrl, !ctrl || shift);
    event->accept();
}

void GBoxWidget::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (m_drag || (button != Qt::LeftButton && button != Qt::RightButton)) {
        QWidget::mousePressEvent(event);
        return;
    }
    Prepare();
    const QPoint at = event->position().toPoint();
    m_drag = std::make_unique<Drag>(Drag{button, at, GetWindow(m_box), m_box.GetMapping(), false});
    if (button == Qt::RightButton) {
        if (m_band == nullptr) m_band = new QRubberBand(QRubberBand::Rectangle, this);
        m_band->setGeometry(QRect(at, QSize()));
        m_band->show();
    }
}

void GBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (m_drag->button == Qt::RightButton) {
        m_band->setGeometry(QRect(m_drag->press, at).normalized());
        return;
    }
    const QPoint moved = at - m_drag->press;
    if (!m_drag->panning && std::abs(moved.x()) <= kClickSlack &&
        std::abs(moved.y()) <= kClickSlack) {
        return;
    }
    m_drag->panning = true;
    Prepare();
    PanTo(at);
}

void GBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_drag || event->button() != m_drag->button) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const QPoint press = m_drag->press;
    Prepare();
    if (m_drag->button == Qt::LeftButton) {
        const QPoint moved = at - press;
        if (m_drag->panning || std::abs(moved.x()) > kClickSlack ||
            std::abs(moved.y()) > kClickSlack) {
            PanTo(at);
            m_drag.reset();
            return;
        }
        m_drag.reset();
        double x = 0.0;
        double y = 0.0;
        if (m_box.PixelToWorld(press.x(), press.y(), &x, &y) != 0) emit clicked(x, y);
        return;
    }
    m_drag.reset();
    m_band->hide();
    if (std::abs(at.x() - press.x()) < kSmallestBand ||
        std::abs(at.y() - press.y()) < kSmallestBand) {
        return;
    }
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    m_box.PixelToWorld(press.x(), press.y(), &x0, &y0);
    m_box.PixelToWorld(at.x(), at.y(), &x1, &y1);
    WorldWindow window = GetWindow(m_box);
    window.x = SpanRange(window.x, x0, x1, m_box.XAxisScale());
    window.y = SpanRange(window.y, y0, y1, m_box.YAxisScale());
    Show(window);
}

void GBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || (m_drag && m_drag->button != Qt::LeftButton)) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_drag.reset();  // the release that follows is no click
    resetView();
}

void GBoxWidget::keyPressEvent(QKeyEvent* event) {
    Prepare();
    const WorldWindow window = GetWindow(m_box);
    // A tenth of the window and its centre, on the axes' own scales.
    const AxisMap xAxis = m_box.XAxis(), yAxis = m_box.YAxis();
    const double uxMin = xAxis.ToAxis(window.x.min), uxMax = xAxis.ToAxis(window.x.max);
    const double uyMin = yAxis.ToAxis(window.y.min), uyMax = yAxis.ToAxis(window.y.max);
    const double tenthX = (uxMax - uxMin) / 10;
    const double tenthY = (uyMax - uyMin) / 10;
    const double centreX = xAxis.FromAxis(uxMin / 2 + uxMax / 2);
    const double centreY = yAxis.FromAxis(uyMin / 2 + uyMax / 2);
    auto pan = [&](double dx, double dy) {
        Show(WorldWindow{PanRange(window.x, dx, xAxis.kind), PanRange(window.y, dy, yAxis.kind)});
    };
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: Zoom(centreX, centreY, kZoomStep, true, true); break;
        case Qt::Key_Minus: Zoom(centreX, centreY, 1 / kZoomStep, true, true); break;
        case Qt::Key_Left: pan(-tenthX, 0); break;
        case Qt::Key_Right: pan(tenthX, 0); break;
        case Qt::Key_Up: pan(0, tenthY); break;
        case Qt::Key_Down: pan(0, -tenthY); break;
        case Qt::Key_Home: resetView(); break;
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

bool GBoxWidget::save(const QString& path, QSize size) const {
    const auto refuse = [&path](const QString& why) {
        qWarning("GBoxWidget::save: %s: %s", qUtf8Printable(path), qUtf8Printable(why));
        return false;
    };
    if (size == QSize()) size = this->size();
    if (size.width() < 1 || size.height() < 1 || size.width() > kLargestSide ||
        size.height() > kLargestSide) {
        return refuse(QStringLiteral("a picture of %1x%2 pixels cannot be made")
                          .arg(size.width())
                          .arg(size.height()));
    }
    PictureSettings picture;
    picture.size = size;
    picture.title = ToQString(m_box.m_title);  // of the SVG and the PDF
    const QString format = QFileInfo(path).suffix().toLower();
    if (format == QLatin1String("png")) {
        picture.format = PictureSettings::Format::kPng;
    } else if (format == QLatin1String("svg")) {
        picture.format = PictureSettings::Format::kSvg;
    } else if (format == QLatin1String("pdf")) {
        picture.format = PictureSettings::Format::kPdf;
    } else {
        return refuse(QStringLiteral("the name ends in neither .png, .svg nor .pdf"));
    }
    // Into a temporary file beside the target, renamed over it once the picture is complete and
    // on the disk (platform/files/output_file.h): a full disk, a special file or a failed
    // encoder leaves a file already there as it was.
    OutputFile file;
    if (!file.Open(QFile::encodeName(path).toStdString())) {
        return refuse(QString::fromLocal8Bit(file.Error()));
    }
    GBox box = m_box;  // the widget's own box keeps the mapping of the screen
    // Paint sets every pixel itself, so the picture needs no white ground of its own.
    const auto paint = [&](HDC hdc) { Paint(hdc, box, size); };
    OutputFileDevice device(&file);
    const PictureResult result = WritePicture(picture, paint, &device);
    if (result == PictureResult::kNoImage) return refuse(QStringLiteral("no memory for the image"));
    if (!file.Error().empty()) return refuse(QString::fromLocal8Bit(file.Error()));
    if (result == PictureResult::kNotEncoded) {
        return refuse(QStringLiteral("the picture could not be encoded"));
    }
    if (!file.Commit()) return refuse(QString::fromLocal8Bit(file.Error()));
    return true;
}
