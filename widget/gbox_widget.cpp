#include "widget/gbox_widget.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "gbox/box_fonts.h"
#include "gbox/legend.h"
#include "gbox/plot_layout.h"
#include "gbox/series.h"
#include "gbox/series_data.h"
#include "gbox/series_search.h"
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
constexpr size_t kHistory = 256;     // windows kept for back
constexpr qint64 kWheelTurn = 500;   // ms between notches of one turn of the wheel
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

struct GBoxWidget::Series {
    SeriesId id;
    SeriesData data;  // the points and their index, which draws them
    SeriesStyle style;
    QString name;
    double newest = -std::numeric_limits<double>::infinity();  // the largest finite x

    // Takes in the points from `from` on: the newest x.
    void Account(size_t from) {
        const std::span<const double> x = data.X();
        for (size_t i = from; i < x.size(); ++i) {
            const double v = x[i];
            if (std::isfinite(v)) newest = std::max(newest, v);
        }
    }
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
    m_box.m_title = "";       // the widget's own title is empty unless set
    m_box.m_roundScales = 0;  // the window set is the window shown
    m_box.SetNiceTicks(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // hovered
    // Every paint sets every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

GBoxWidget::~GBoxWidget() = default;

GBox& GBoxWidget::box() {
    m_laidOut = false;  // the program may change what the layout depends on
    return m_box;
}
const GBox& GBoxWidget::box() const { return m_box; }

// --- Series ------------------------------------------------------------------------------------

GBoxWidget::SeriesId GBoxWidget::addSeries(std::span<const double> x, std::span<const double> y,
                                           const SeriesStyle& style) {
    return addSeries(QString(), x, y, style);
}

GBoxWidget::SeriesId GBoxWidget::addSeries(const QString& name, std::span<const double> x,
                                           std::span<const double> y, const SeriesStyle& style) {
    PointCount("addSeries", x, y);
    Series series{m_nextId, SeriesData(x, y), style, name};
    series.Account(0);
    m_series.push_back(std::move(series));
    DataChanged();
    return m_nextId++;  // 2^63 series are not made in any program's life: ids never come again
}

GBoxWidget::Series* GBoxWidget::Find(SeriesId id, const char* what) {
    const auto series = std::find_if(m_series.begin(), m_series.end(),
                                     [id](const Series& s) { return s.id == id; });
    if (series == m_series.end()) {
        qWarning("GBoxWidget::%s: no series has the id %lld", what, static_cast<long long>(id));
        return nullptr;
    }
    return &*series;
}

void GBoxWidget::setSeriesData(SeriesId id, std::span<const double> x, std::span<const double> y) {
    Series* series = Find(id, "setSeriesData");
    if (series == nullptr) return;
    PointCount("setSeriesData", x, y);
    series->data.Assign(x, y);
    series->newest = -std::numeric_limits<double>::infinity();
    series->Account(0);
    DataChanged();
}

void GBoxWidget::appendData(SeriesId id, std::span<const double> x, std::span<const double> y) {
    Series* series = Find(id, "appendData");
    if (series == nullptr) return;
    PointCount("appendData", x, y);
    const size_t from = series->data.size();
    series->data.Append(x, y);
    series->Account(from);
    DataChanged();
}

bool GBoxWidget::removeSeries(SeriesId id) {
    const Series* series = Find(id, "removeSeries");
    if (series == nullptr) return false;
    m_series.erase(m_series.begin() + (series - m_series.data()));
    DataChanged();
    return true;
}

int GBoxWidget::seriesCount() const { return static_cast<int>(m_series.size()); }

void GBoxWidget::clearSeries() {
    m_series.clear();
    DataChanged();
}

void GBoxWidget::ForgetNearest() {
    if (m_nearest.id < 0) return;
    m_nearest = Nearest{};
    emit nearestPointChanged(-1, -1, kNaN, kNaN);
    update();
}

void GBoxWidget::DataChanged() {
    ForgetNearest();
    if (isFollowing()) {
        Prepare();
        Show(FollowWindow());
    }
    update();
}

SeriesStyle GBoxWidget::lineStyle(const QColor& color, int width, int penStyle) {
    return SeriesStyle::Line(ToColorRef(color), width, penStyle);
}

SeriesStyle GBoxWidget::markerStyle(int halfSize, const QColor& color) {
    return SeriesStyle::Markers(halfSize, ToColorRef(color));
}

// --- The world window -------------------------------------------------------------------------

void GBoxWidget::setWorld(const QRectF& world) {
    const WorldWindow window{AxisRange{world.left(), world.left() + world.width()},
                             AxisRange{world.top(), world.top() + world.height()}};
    if (!IsShowable(window.x, m_box.XAxisScale()) || !IsShowable(window.y, m_box.YAxisScale())) {
        qWarning("GBoxWidget::setWorld: x %g..%g, y %g..%g cannot be shown", window.x.min,
                 window.x.max, window.y.min, window.y.max);
        return;
    }
    m_box.SetWorld(window.x.min, window.y.min, window.x.max, window.y.max);
    Prepare();  // the program's window: the new home
    update();
}

QRectF GBoxWidget::world() const {
    const WorldWindow w = GetWindow(m_box);
    return QRectF(w.x.min, w.y.min, w.x.max - w.x.min, w.y.max - w.y.min);
}

void GBoxWidget::fitToData() {
    Prepare();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    WorldWindow bounds{{kInf, -kInf}, {kInf, -kInf}};
    const AxisScale xScale = m_box.XAxisScale(), yScale = m_box.YAxisScale();
    for (const Series& s : m_series) {
        const SeriesBounds b = ShowableBounds(s.data, xScale, yScale);
        bounds.x = AxisRange{std::min(bounds.x.min, b.xMin), std::max(bounds.x.max, b.xMax)};
        bounds.y = AxisRange{std::min(bounds.y.min, b.yMin), std::max(bounds.y.max, b.yMax)};
    }
    if (!(bounds.x.min <= bounds.x.max)) return;  // no point with finite coordinates
    m_home = WorldWindow{FitRange(m_box, bounds.x.min, bounds.x.max, xScale),
                         FitRange(m_box, bounds.y.min, bounds.y.max, yScale)};
    Show(m_home);
}

void GBoxWidget::resetView() {
    Prepare();
    m_following = true;
    const WorldWindow window = isFollowing() ? FollowWindow() : m_home;
    if (!(window == GetWindow(m_box))) Remember();
    Show(window);
}

void GBoxWidget::back() {
    if (m_history.empty()) return;
    Prepare();
    const WorldWindow window = m_history.back();
    m_history.pop_back();
    m_following = false;
    Show(window);
}

void GBoxWidget::setFollow(double span) {
    m_followSpan = std::isfinite(span) && span > 0 ? span : 0;
    m_following = true;
    if (isFollowing()) {
        Prepare();
        Show(FollowWindow());
    }
}

WorldWindow GBoxWidget::FollowWindow() const {
    WorldWindow window{GetWindow(m_box).x, m_home.y};  // y as the program set it
    double newest = -std::numeric_limits<double>::infinity();
    for (const Series& s : m_series) newest = std::max(newest, s.newest);
    if (!std::isfinite(newest)) return window;
    const AxisRange x{newest - m_followSpan, newest};
    if (IsShowable(x, m_box.XAxisScale())) window.x = x;
    return window;
}

void GBoxWidget::Remember() {
    const WorldWindow now = GetWindow(m_box);
    if (!m_history.empty() && m_history.back() == now) return;
    if (m_history.size() == kHistory) m_history.erase(m_history.begin());
    m_history.push_back(now);
}

void GBoxWidget::UserShow(const WorldWindow& window, bool remember) {
    if (window == GetWindow(m_box)) return;
    if (remember) Remember();
    m_following = false;
    Show(window);
}

// --- Texts, axes and the frame -------------------------------------------------------------

void GBoxWidget::setTitle(const QString& title) {
    m_title = title;
    m_box.m_title = ToCString(title);  // for the box's own calls (its caption)
    m_shown = GetWindow(m_box);
    Relayout();
}

void GBoxWidget::setAxisTitles(const QString& x, const QString& y) {
    m_xTitle = x;
    m_yTitle = y;
    Relayout();
}

void GBoxWidget::setAxisScales(AxisScale x, AxisScale y) {
    m_box.SetAxisScales(x, y);
    m_laidOut = false;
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

void GBoxWidget::setTicksVisible(bool visible) {
    m_box.m_showTicks = visible ? 1 : 0;
    Relayout();
}

void GBoxWidget::setLabelsVisible(bool visible) {
    m_box.m_showLabels = visible ? 1 : 0;
    Relayout();
}

void GBoxWidget::setFatFrame(bool fat) {
    m_box.m_fatBorder = fat ? 1 : 0;
    Relayout();
}

void GBoxWidget::setRoundedScales(bool rounded) { m_box.m_roundScales = rounded ? 1 : 0; }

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

void GBoxWidget::setNearestPointTracking(bool on) {
    m_tracking = on;
    if (!on) ForgetNearest();
}

void GBoxWidget::setFrameLayout(FrameLayout layout) {
    m_frameLayout = layout;
    Relayout();
}

void GBoxWidget::Relayout() {
    m_laidOut = false;
    update();
}

PlotTexts GBoxWidget::Texts() const {
    const QString title = m_title.isEmpty() ? ToQString(m_box.m_title) : m_title;
    return PlotTexts{title.toStdU16String(), m_xTitle.toStdU16String(), m_yTitle.toStdU16String()};
}

QSize GBoxWidget::sizeHint() const { return QSize(640, 480); }

// --- Layout and the picture -------------------------------------------------------------------

void GBoxWidget::Prepare() {
    const WorldWindow now = GetWindow(m_box);
    if (!(now == m_shown)) {
        m_home = now;
        m_shown = now;
    }
    // Events convert through the layout the screen shows; without one for this size and
    // window, through one made now.
    if (m_laidOut && m_laidOutSize == size() && m_laidOutWindow == now) return;
    LayOut();
}

void GBoxWidget::LaidOut() {
    m_laidOut = true;
    m_laidOutSize = size();
    m_laidOutWindow = GetWindow(m_box);
}

void GBoxWidget::LayOut() {
    // The frame from the texts, measured at the widget's own pixels: the same as a paint at a
    // device pixel ratio of 1 lays it out.
    QImage probe(1, 1, QImage::Format_RGB32);
    QtSurface surface(&probe);
    LayOutOn(surface.hdc(), m_box, size(), Texts());
    LaidOut();
}

void GBoxWidget::LayOutOn(HDC hdc, GBox& box, QSize size, const PlotTexts& texts) const {
    if (m_frameLayout == FrameLayout::kFromTexts) {
        LayOutPlot(hdc, box, SIZE{size.width(), size.height()}, texts);
    } else {
        box.Layout(RECT{0, 0, size.width(), size.height()});
    }
}

void GBoxWidget::Show(const WorldWindow& window) {
    m_shown = window;
    if (window == GetWindow(m_box)) return;
    SetWindowExactly(m_box, window);
    LayOut();
    update();
    emit viewChanged(window.x.min, window.y.min, window.x.max, window.y.max);
}

void GBoxWidget::Zoom(double x, double y, double factor, bool xAxis, bool yAxis, bool remember) {
    WorldWindow window = GetWindow(m_box);
    if (xAxis) window.x = ZoomRange(window.x, x, factor, m_box.XAxisScale());
    if (yAxis) window.y = ZoomRange(window.y, y, factor, m_box.YAxisScale());
    UserShow(window, remember);
}

void GBoxWidget::PanTo(QPoint at, bool remember) {
    // From the press, so the world point under the press pixel follows the cursor exactly: a
    // column further right is xScale further left in the world.
    WorldWindow window = m_drag->window;
    // On the axes' own scales: a pixel is 1 / scale of a world unit, or of a decade.
    window.x = PanRange(window.x, -(at.x() - m_drag->press.x()) / m_drag->mapping.xScale,
                        m_box.XAxisScale());
    window.y = PanRange(window.y, -(at.y() - m_drag->press.y()) / m_drag->mapping.yScale,
                        m_box.YAxisScale());
    UserShow(window, remember);
}

void GBoxWidget::Paint(HDC hdc, GBox& box, QSize size) const {
    SetPixelBlock(hdc, 0, 0, size.width() - 1, size.height() - 1, RGB(255, 255, 255));
    const PlotTexts texts = Texts();
    const SIZE client{size.width(), size.height()};
    LayOutOn(hdc, box, size, texts);
    {
        BoxFontSelection fonts(hdc);
        fonts.Select(kFrameFont);
        box.DrawFrame(hdc);
        // In the frame's font, which chose the labelled ticks the grid's lines go through.
        if (m_grid) {
            CPen light;
            light.CreatePen(PS_SOLID, 1, RGB(224, 224, 224));
            const CPen* previous = SelectPen(hdc, &light);
            box.DrawGrid(hdc);
            SelectPen(hdc, previous);
        }
    }
    std::vector<LegendEntry> legend;
    for (const Series& s : m_series) {
        SeriesStyle style = s.style;
        style.clip = style.clip || m_clip;
        PlotSeries(hdc, box, s.data, style);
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
    paintOverlay(hdc, box);
}

void GBoxWidget::paintOverlay(HDC, GBox&) const {}

void GBoxWidget::PaintCrosshair(HDC hdc) const {
    const Series* series = nullptr;
    for (const Series& s : m_series) {
        if (s.id == m_nearest.id) series = &s;
    }
    if (series == nullptr || m_nearest.index < 0 ||
        static_cast<size_t>(m_nearest.index) >= series->data.size()) {
        return;
    }
    const size_t i = static_cast<size_t>(m_nearest.index);
    const POINT at = m_box.WorldToPixel(series->data.X()[i], series->data.Y()[i], 1);
    const RECT frame = m_box.GetPixelRect();
    // Dotted lines across the frame through the point, and a ring about it, in grey.
    SaveDC(hdc);
    IntersectClipRect(hdc, frame.left, frame.top, frame.right + 1, frame.bottom + 1);
    CPen dotted;
    dotted.CreatePen(PS_DOT, 1, RGB(96, 96, 96));
    const CPen* previous = SelectPen(hdc, &dotted);
    MoveToEx(hdc, frame.left, at.y, nullptr);
    LineTo(hdc, frame.right + 1, at.y);
    MoveToEx(hdc, at.x, frame.top, nullptr);
    LineTo(hdc, at.x, frame.bottom + 1);
    CPen ring;
    ring.CreatePen(PS_SOLID, 1, RGB(96, 96, 96));
    SelectPen(hdc, &ring);
    const CBrush* brush = SelectBrush(hdc, GetStockBrush(NULL_BRUSH));
    Rectangle(hdc, at.x - 4, at.y - 4, at.x + 5, at.y + 5);
    SelectBrush(hdc, brush);
    SelectPen(hdc, previous);
    RestoreDC(hdc, -1);
}

void GBoxWidget::paintEvent(QPaintEvent*) {
    QtSurface surface(this);
    Paint(surface.hdc(), m_box, size());
    if (m_nearest.id >= 0) PaintCrosshair(surface.hdc());
    LaidOut();
}

void GBoxWidget::resizeEvent(QResizeEvent* event) {
    m_laidOut = false;
    QWidget::resizeEvent(event);
}

// --- Mouse and keys ---------------------------------------------------------------------------

void GBoxWidget::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    if (angle.x() == 0 && angle.y() == 0) {
        event->ignore();
        return;
    }
    Prepare();
    // One turn of the wheel, notch after notch, is one step back.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool remember = m_lastWheel < 0 || now - m_lastWheel > kWheelTurn;
    m_lastWheel = now;
    if (angle.y() == 0) {
        // Sideways: a tenth of the window per notch, on the axis's own scale; a swipe to the left
        // (a positive delta) shows more of smaller x.
        const AxisMap xAxis = m_box.XAxis();
        const WorldWindow window = GetWindow(m_box);
        const double tenth = (xAxis.ToAxis(window.x.max) - xAxis.ToAxis(window.x.min)) / 10;
        UserShow(WorldWindow{PanRange(window.x, -tenth * angle.x() / kNotch, xAxis.kind), window.y},
                 remember);
        event->accept();
        return;
    }
    const QPoint at = event->position().toPoint();
    double x = 0.0;
    double y = 0.0;
    m_box.PixelToWorld(at.x(), at.y(), &x, &y);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    Zoom(x, y, std::pow(kZoomStep, angle.y() / kNotch), !shift || ctrl, !ctrl || shift, remember);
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
    const QPoint at = event->position().toPoint();
    if (!m_drag) {
        Hover(at);
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (m_drag->button == Qt::RightButton) {
        m_band->setGeometry(QRect(m_drag->press, at).normalized());
        return;
    }
    const QPoint moved = at - m_drag->press;
    if (!m_drag->panning && std::abs(moved.x()) <= kClickSlack &&
        std::abs(moved.y()) <= kClickSlack) {
        return;
    }
    Prepare();
    PanTo(at, !m_drag->panning);  // the whole drag is one step back
    m_drag->panning = true;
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
            PanTo(at, !m_drag->panning);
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
    if (std::abs(at.x() - press.x()) <= kClickSlack &&
        std::abs(at.y() - press.y()) <= kClickSlack) {
        OpenContextMenu(at);  // a right click
        return;
    }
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
    UserShow(window, true);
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
    if (event->key() == Qt::Key_Escape && m_drag && m_drag->button == Qt::RightButton) {
        m_drag.reset();  // the release that follows zooms nowhere
        m_band->hide();
        event->accept();
        return;
    }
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
        UserShow(
            WorldWindow{PanRange(window.x, dx, xAxis.kind), PanRange(window.y, dy, yAxis.kind)},
            true);
    };
    auto zoom = [&](double factor) { Zoom(centreX, centreY, factor, true, true, true); };
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: zoom(kZoomStep); break;
        case Qt::Key_Minus: zoom(1 / kZoomStep); break;
        case Qt::Key_Left: pan(-tenthX, 0); break;
        case Qt::Key_Right: pan(tenthX, 0); break;
        case Qt::Key_Up: pan(0, tenthY); break;
        case Qt::Key_Down: pan(0, -tenthY); break;
        case Qt::Key_Backspace: back(); break;
        case Qt::Key_Home: resetView(); break;
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void GBoxWidget::Hover(QPoint at) {
    Prepare();
    double x = 0.0, y = 0.0;
    const bool inside = m_box.PixelToWorld(at.x(), at.y(), &x, &y) != 0;
    if (inside) emit hovered(x, y);
    if (!m_tracking) return;
    // The nearest point in pixels, among the points inside the window, found through each
    // series' index; of points equally near, the first series' and then the first point.
    Nearest nearest;
    const Series* nearestSeries = nullptr;
    double best = std::numeric_limits<double>::infinity();
    if (inside) {
        for (const Series& s : m_series) {
            const std::optional<NearestPoint> found =
                FindNearestPoint(m_box, s.data, at.x(), at.y(), best);
            if (!found) continue;
            best = found->distance2;
            nearest = Nearest{s.id, static_cast<qint64>(found->index)};
            nearestSeries = &s;
        }
    }
    if (nearest == m_nearest) return;
    m_nearest = nearest;
    if (nearestSeries != nullptr) {
        const size_t i = static_cast<size_t>(nearest.index);
        emit nearestPointChanged(nearest.id, nearest.index, nearestSeries->data.X()[i],
                                 nearestSeries->data.Y()[i]);
    } else {
        emit nearestPointChanged(-1, -1, kNaN, kNaN);
    }
    update();
}

void GBoxWidget::leaveEvent(QEvent* event) {
    ForgetNearest();
    QWidget::leaveEvent(event);
}

// --- The context menu -------------------------------------------------------------------------

QMenu* GBoxWidget::createContextMenu() {
    auto* menu = new QMenu(this);
    QAction* backAction = menu->addAction(tr("Back"), this, &GBoxWidget::back);
    backAction->setShortcut(QKeySequence(Qt::Key_Backspace));
    backAction->setEnabled(isBackAvailable());
    QAction* reset = menu->addAction(tr("Reset view"), this, &GBoxWidget::resetView);
    reset->setShortcut(QKeySequence(Qt::Key_Home));
    menu->addSeparator();
    menu->addAction(tr("Save as…"), this, &GBoxWidget::SaveAs);
    menu->addAction(tr("Copy image"), this, [this] {
        QGuiApplication::clipboard()->setImage(toImage(size(), devicePixelRatioF()));
    });
    return menu;
}

void GBoxWidget::OpenContextMenu(QPoint at) {
    const std::unique_ptr<QMenu> menu(createContextMenu());
    if (menu) menu->exec(mapToGlobal(at));
}

void GBoxWidget::contextMenuEvent(QContextMenuEvent* event) {
    // A mouse's right button opens the menu at its release, once it is a click and no rubber
    // band; the menu key, or a program, here.
    event->accept();
    if (event->reason() != QContextMenuEvent::Mouse) OpenContextMenu(event->pos());
}

void GBoxWidget::SaveAs() {
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save as"), QStringLiteral("plot.png"),
        tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"), &filter);
    if (path.isEmpty()) return;
    // A name without one of the formats' extensions takes the chosen filter's.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") &&
        suffix != QLatin1String("pdf")) {
        path += filter.contains(QLatin1String("*.svg"))   ? QStringLiteral(".svg")
                : filter.contains(QLatin1String("*.pdf")) ? QStringLiteral(".pdf")
                                                          : QStringLiteral(".png");
    }
    QString why;
    if (!Save(path, size(), 1, &why)) {
        QMessageBox::warning(this, tr("Save as"),
                             tr("The picture could not be saved to %1: %2").arg(path, why));
    }
}

// --- Pictures -----------------------------------------------------------------------------------

QImage GBoxWidget::toImage(QSize size, qreal scale) const {
    if (size == QSize()) size = this->size();
    if (!(scale > 0) || !std::isfinite(scale) || size.width() < 1 || size.height() < 1 ||
        size.width() * scale > kLargestSide || size.height() * scale > kLargestSide) {
        return QImage();
    }
    PictureSettings picture;
    picture.size = size;
    picture.scale = scale;
    GBox box = m_box;  // the widget's own box keeps the mapping of the screen
    return PaintImage(picture, [&](HDC hdc) { Paint(hdc, box, size); });
}

bool GBoxWidget::save(const QString& path, QSize size, qreal scale) const {
    QString why;
    if (Save(path, size, scale, &why)) return true;
    qWarning("GBoxWidget::save: %s: %s", qUtf8Printable(path), qUtf8Printable(why));
    return false;
}

bool GBoxWidget::Save(const QString& path, QSize size, qreal scale, QString* why) const {
    const auto refuse = [why](const QString& reason) {
        *why = reason;
        return false;
    };
    if (size == QSize()) size = this->size();
    if (!(scale > 0) || !std::isfinite(scale)) {
        return refuse(QStringLiteral("a scale of %1 cannot be drawn").arg(scale));
    }
    const QString format = QFileInfo(path).suffix().toLower();
    const qreal pixels = format == QLatin1String("png") ? scale : 1;
    if (size.width() < 1 || size.height() < 1 || size.width() * pixels > kLargestSide ||
        size.height() * pixels > kLargestSide) {
        return refuse(QStringLiteral("a picture of %1x%2 pixels cannot be made")
                          .arg(size.width() * pixels)
                          .arg(size.height() * pixels));
    }
    PictureSettings picture;
    picture.size = size;
    picture.scale = pixels;
    picture.title = ToQString(m_box.m_title);  // of the SVG and the PDF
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
