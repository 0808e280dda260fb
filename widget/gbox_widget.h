#pragma once
// GBoxWidget: a Qt widget that shows a graph box with data series, zooms and pans with the mouse
// and the keys, reports clicks in world coordinates and saves its picture.
//
// Picture. Every paint fills the widget with white and lays the box out in it: by default the
// frame takes all the room its texts leave (gbox/plot_layout.h: the title above, the x labels
// and the x axis' title below, the y labels and the upright y axis' title on the left), or by
// the box's screen percentages (setFrameLayout). Then, in this order: the frame, its ticks and
// labels in the frame font (gbox/box_fonts.h); the grid, light grey lines at the major ticks;
// each series in the order added, exactly as these GBox calls draw it (gbox/series.h), clipped
// at the frame (setSeriesClipping):
//   with line.shown:           MoveToWorld to its first point, LineToWorld (range check on) to
//                              each next one, in the series' pen (line.style, .width, .color);
//   with marker.halfSize >= 0: then PlotMarker (range check on) at every point in its colour,
//                              so markers lie on top of the line;
// the legend (gbox/legend.h) in a corner of the frame, a row per named series; and the titles.
// Without a title set here the box's own 8-bit title (box().m_title, empty at first) takes its
// place. The ticks are the box's nice ticks (GBox::SetNiceTicks): round values, as many
// as fit without their labels touching, recomputed for every window.
// Each series is held with an index of its points' bounds (gbox/series_data.h), through which
// it is drawn: in a one-pixel solid line a series costs about the pixels it changes, not its
// points (docs/performance.md: 1e8 points in about a millisecond), and in other pens the blocks
// of points that show nothing are passed over. The picture is drawn straight onto the widget's
// pixels on screen (platform/qt/qt_surface.h): at a device pixel ratio of 2 each of its pixels
// is a 2 x 2 block and the texts are drawn at the screen's resolution.
//
// Data. A series copies its points. Of x and y of unequal length it takes the first
// min(x.size(), y.size()) pairs (x of 5 values and y of 3 give 3 points) and says so with
// qWarning. Ids (SeriesId, 64 bits) count from 0 in the order added and are never given again,
// not even after removeSeries or clearSeries; an unknown id changes nothing and says so with
// qWarning. A point with a NaN or an infinite coordinate breaks the line (clipped series) or
// draws nothing (unclipped ones: the line joins its neighbours). fitToData uses only points with
// both coordinates finite (and above 0 on a logarithmic axis).
// Live data: appendData adds points at the end of a series at a cost in proportion to the points
// added (the series grows as a std::vector does: no copy of what it holds, but now and then a
// move to a larger block). With setFollow(span) the window's x range is [newest - span, newest]
// after every change of the data, newest being the largest finite x of all series, and its y
// range the home window's, until the user zooms or pans; a double click or Home follows again.
//
// The world window. The box's window is the program's: what it sets (setWorld, or SetWorld
// through box(), rounded or not by setRoundedScales) is shown and becomes the home window that
// resetView goes back to, as does the window fitToData gives. Zoom and pan set the window as
// computed, without rounding, one axis at a time, and only to ranges that can be shown
// (widget/world_window.h): both bounds finite, min < max, a width no wider than DBL_MAX (about
// 1.8e308) and no narrower than 1e-12 of the bounds' magnitude (1e-12 at 1, 1e-3 at 1e9), and
// never below 1e-290. An axis whose next step would leave those limits keeps its range: zooming
// in on 1..1 + 1e-11 stops after ten notches, at a width of about 1.07e-12; zooming out of
// -1e307..1e307 stops after nine (1.49e308 wide), since the tenth would be 1.86e308. A window
// set through box() that cannot be shown (empty, reversed, not finite) is drawn as the box draws
// it and zoom and pan leave that axis alone; setWorld refuses one, with qWarning. The window is
// never made non-finite or collapsed. viewChanged follows every change the widget makes (not
// changes made through box()).
//
// Mouse and keys (the widget takes the focus on a click, and by Tab):
//   wheel            zoom about the cursor, 1.25 times per notch of 120 units of angle delta
//                    (finer deltas zoom in proportion: 60 units is 1.25^0.5), forward zooming
//                    in; the world point under the cursor stays under it to within one pixel.
//                    Ctrl: x only; Shift: y only (both: both axes).
//   horizontal wheel pan along x (a tilt of the wheel, a touchpad's sideways swipe): a tenth of
//                    the window per notch, to the left for a swipe to the left.
//   left drag        pan: the world moves with the cursor pixel for pixel, from the press on,
//                    once the cursor is more than 3 pixels away from the press in x or y.
//   left click       a press and release no more than 3 pixels apart in x and in y: clicked
//                    with the world point of the press pixel (PixelToWorld), when it lies inside
//                    the world window (bounds included).
//   right drag       rubber-band zoom: the rectangle is shown while dragging; at the release the
//                    window becomes the world rectangle between the press and release pixels.
//                    A rectangle under 3 pixels wide or high does nothing; Escape during the
//                    drag cancels it.
//   right click      (a press and release no more than 3 pixels apart) the context menu: "Back",
//                    "Reset view", "Save as…", "Copy image" (createContextMenu). The menu key
//                    opens it too.
//   hover            hovered with the world point under the cursor, inside the window; with
//                    setNearestPointTracking on, nearestPointChanged with the data point nearest
//                    to the cursor (in pixels, among the points inside the window), which a
//                    crosshair marks on screen.
//   double click     resetView.
//   + (or =), -      zoom in and out by 1.25 about the window's centre.
//   arrows           pan by a tenth of the window: Right shows more of larger x, Up of larger y.
//   Backspace        back: the window before the last zoom or pan (up to 256 of them; the notches
//                    of one turn of the wheel count as one).
//   Home             resetView.
//
// Saving. save writes PNG (the pixels of the screen's picture at a device pixel ratio of
// `scale`: 2 gives twice the pixels each way with texts at twice the size), SVG (a drawing of
// size units, one per pixel, at 96 per inch) or PDF (a page of size points), by the file name's
// extension in any case; the scale is the PNG's alone. What paintOverlay draws is saved too.
// The file is written whole or not at all: on a failure (unknown extension, a size with a side
// outside 1..32768 or a scale that makes one, no memory for the image, a file that cannot be
// written, a full disk) the result is false, a file already there is left as it was byte for
// byte with nothing left beside it, and qWarning says why ("PATH: No space left on device"). A
// link is followed to the file it names; a device or FIFO is written to, never replaced; a loop
// of links or a link to nothing is refused (platform/files/output_file.h).

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>
#include <span>
#include <vector>

#include "gbox/gbox.h"
#include "gbox/plot_layout.h"
#include "gbox/series.h"
#include "widget/widget_export.h"
#include "widget/world_window.h"

class QMenu;
class QRubberBand;

class KORRIN_WIDGET_EXPORT GBoxWidget : public QWidget {
    Q_OBJECT
public:
    using SeriesId = qint64;

    explicit GBoxWidget(QWidget* parent = nullptr);
    ~GBoxWidget() override;

    // The box it draws, for programs that want its own calls: settings, world window, 8-bit
    // title (ToCString of platform/qt/qt_text.h makes one from a QString). Changes show at the
    // next paint; call update() after changing it.
    GBox& box();
    const GBox& box() const;

    // --- Series ------------------------------------------------------------------------------
    // Adds a series (a copy of the points) drawn after those added before, in the style
    // (gbox/series.h; the default is a one-pixel black line); returns its id. A series with a
    // name has a row in the legend.
    SeriesId addSeries(std::span<const double> x, std::span<const double> y,
                       const SeriesStyle& style = {});
    SeriesId addSeries(const QString& name, std::span<const double> x, std::span<const double> y,
                       const SeriesStyle& style = {});
    // Replaces the points of series id, keeping its style.
    void setSeriesData(SeriesId id, std::span<const double> x, std::span<const double> y);
    // Adds the points at the end of series id: live data (above).
    void appendData(SeriesId id, std::span<const double> x, std::span<const double> y);
    // Removes series id; false (and qWarning) for an unknown id.
    bool removeSeries(SeriesId id);
    void clearSeries();
    int seriesCount() const;

    // Series styles from Qt colours (opaque: alpha is not used): a line in that pen, and
    // markers without a line. lineStyle(Qt::blue, 2).WithMarkers(1, ToColorRef(Qt::red)) has
    // both.
    static SeriesStyle lineStyle(const QColor& color, int width = 1, int penStyle = PS_SOLID);
    static SeriesStyle markerStyle(int halfSize, const QColor& color);

    // --- The world window ----------------------------------------------------------------------
    // The window as a rectangle of world values: x() and y() are the lower bounds (xMin, yMin),
    // width() and height() the ranges; world y grows upward, so the QRectF's bottom() is yMax.
    // It becomes the home window; rounded by the box when setRoundedScales is on.
    void setWorld(const QRectF& world);
    QRectF world() const;
    // World window = the bounds of the points with finite coordinates, widened by RoundScale
    // but never so as to leave a point out (widget/world_window.h, FitRange): x from 0.03 to 9.97
    // gives 0..10, one value 5 gives 4..6. It becomes the home window. No such point: nothing
    // changes.
    void fitToData();
    // Back to the home window: the window the program last set, or fitToData gave; or, with
    // follow on, to following.
    void resetView();
    // The window before the last zoom or pan of the user's, if any (Backspace).
    void back();
    bool isBackAvailable() const { return !m_history.empty(); }
    // Keeps the newest `span` of x in view as data comes (0, the default: off).
    void setFollow(double span);
    double follow() const { return m_followSpan; }
    bool isFollowing() const { return m_followSpan > 0 && m_following; }

    // --- Texts, axes and the frame -----------------------------------------------------------
    // The texts around the frame, any Unicode text the font has: the title above it, the axes'
    // titles under the x labels and, running upward, left of the y labels. Empty by default
    // (then a title set through box() is shown, as the box's 8-bit text).
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setAxisTitles(const QString& x, const QString& y);
    QString xAxisTitle() const { return m_xTitle; }
    QString yAxisTitle() const { return m_yTitle; }

    // Linear or logarithmic axes (gbox/axis.h), linear by default. A logarithmic axis shows
    // only values above 0; zoom and pan work on its logarithms (about the cursor still), and
    // fitToData fits the positive values. Setting a scale fits the window to the data again.
    void setAxisScales(AxisScale x, AxisScale y);

    // The box's own settings by name: the ticks, their labels (both on by default),
    // the second frame rectangle one pixel outside the first (on), and rounding the windows the
    // program sets (setWorld, box().SetWorld) to a grid of round values (off).
    void setTicksVisible(bool visible);
    bool ticksVisible() const { return m_box.m_showTicks != 0; }
    void setLabelsVisible(bool visible);
    bool labelsVisible() const { return m_box.m_showLabels != 0; }
    void setFatFrame(bool fat);
    bool fatFrame() const { return m_box.m_fatBorder != 0; }
    void setRoundedScales(bool rounded);
    bool roundedScales() const { return m_box.m_roundScales != 0; }

    // How the frame is placed: from its texts (the default: margins from the extents of the
    // labels and titles, gbox/plot_layout.h, so the frame fills the widget), or by the box's
    // screen percentages (box().SetScreenPercent), as the box itself places it.
    enum class FrameLayout { kFromTexts, kScreenPercent };
    void setFrameLayout(FrameLayout layout);
    FrameLayout frameLayout() const { return m_frameLayout; }

    // Lines at the major ticks across the frame, behind the data (on by default).
    void setGridVisible(bool visible);
    bool isGridVisible() const { return m_grid; }
    // The legend's corner of the frame (top right by default), and whether it is shown at all;
    // it has a row for each series with a name, and none without.
    void setLegendCorner(Qt::Corner corner);
    Qt::Corner legendCorner() const { return m_legendCorner; }
    void setLegendVisible(bool visible);
    bool isLegendVisible() const { return m_legend; }
    // Whether the series are clipped at the frame (on by default), whatever their styles say:
    // segments that enter, leave or cross the window are drawn where they cross it, and nothing
    // of a series lies outside the frame.
    void setSeriesClipping(bool clip);
    bool seriesClipping() const { return m_clip; }
    // Whether hovering looks for the data point nearest to the cursor (off by default): it
    // looks through the points of every series inside the window, by each series' index, which
    // opens only the blocks of points that may lie nearer than the nearest found.
    void setNearestPointTracking(bool on);
    bool nearestPointTracking() const { return m_tracking; }

    // --- Pictures ------------------------------------------------------------------------------
    // Writes the picture at size (the widget's size for QSize(), the default) to path: .png,
    // .svg or .pdf; a PNG at `scale` times its pixels (above).
    bool save(const QString& path, QSize size = {}, qreal scale = 1) const;
    // The picture as an image of size times scale pixels (the screen's look at that device pixel
    // ratio), what Copy image puts on the clipboard; a null image when it cannot be made.
    QImage toImage(QSize size = {}, qreal scale = 1) const;

    QSize sizeHint() const override;

signals:
    void clicked(double x, double y);
    void viewChanged(double xMin, double yMin, double xMax, double yMax);
    // The world point under the cursor, when it lies inside the window.
    void hovered(double x, double y);
    // The data point nearest to the cursor: its series, its index in the series and its values;
    // id -1 (and NaN values) when there is none any more (the cursor left, the data changed).
    void nearestPointChanged(qint64 id, qint64 index, double x, double y);

protected:
    // Drawn over the picture, after the titles, on screen and in every saved picture alike,
    // through the box laid out for it (its mapping, world calls, PlotSeries); nothing by
    // default. It must leave the surface's pen, brush, font and clip as it found them.
    virtual void paintOverlay(HDC hdc, GBox& box) const;
    // The context menu, made anew for each opening, for the caller to own: Back, Reset view,
    // Save as… and Copy image. A subclass may add its own actions.
    virtual QMenu* createContextMenu();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Series;
    struct Drag;
    struct Nearest {
        SeriesId id = -1;
        qint64 index = -1;
        friend bool operator==(const Nearest&, const Nearest&) = default;
    };

    // The box laid out as last painted, or else in the widget's rectangle (its frame from its
    // texts, measured on a surface of the widget's kind), after taking a window the program set
    // as the new home window: every event's conversion starts here.
    void Prepare();
    // The texts around the frame.
    PlotTexts Texts() const;
    // The box laid out in the widget's size (its frame layout), on a surface of that size or
    // measured on an image when none is given.
    void LayOut();
    void LayOutOn(HDC hdc, GBox& box, QSize size, const PlotTexts& texts) const;
    // Records that the box holds the layout for the widget's size and the box's window.
    void LaidOut();
    // The picture of the box and the series on a surface of that size, the box laid out in it.
    void Paint(HDC hdc, GBox& box, QSize size) const;
    // The crosshair through the nearest point, on screen.
    void PaintCrosshair(HDC hdc) const;
    // Saving, with the reason of a failure.
    bool Save(const QString& path, QSize size, qreal scale, QString* why) const;
    // Moves the window of the drag's press so that its press pixel lies under `at`.
    void PanTo(QPoint at, bool remember);
    // Zooms about the world point (x, y) on the axes asked for.
    void Zoom(double x, double y, double factor, bool xAxis, bool yAxis, bool remember);
    // Sets the window, repaints and signals, when it differs from the box's.
    void Show(const WorldWindow& window);
    // A change the user asked for: the end of following, and with `remember` the window before
    // it kept for back.
    void UserShow(const WorldWindow& window, bool remember);
    void Remember();
    // After a change of what the layout depends on: laid out anew, and repainted.
    void Relayout();
    // The window that follows the newest data, or the window itself when there is none.
    WorldWindow FollowWindow() const;
    // After a change of the data: following, and the nearest point forgotten.
    void DataChanged();
    // No nearest point any more: the signal, and the crosshair taken away.
    void ForgetNearest();
    Series* Find(SeriesId id, const char* what);
    void Hover(QPoint at);
    void OpenContextMenu(QPoint at);
    void SaveAs();

    GBox m_box;
    QString m_title, m_xTitle, m_yTitle;
    bool m_grid = true;
    bool m_legend = true;
    bool m_clip = true;
    bool m_tracking = false;
    FrameLayout m_frameLayout = FrameLayout::kFromTexts;
    Qt::Corner m_legendCorner = Qt::TopRightCorner;
    std::vector<Series> m_series;
    SeriesId m_nextId = 0;
    WorldWindow m_home;                  // where resetView goes
    WorldWindow m_shown;                 // the window the widget itself set last
    std::vector<WorldWindow> m_history;  // for back, the latest last
    qint64 m_lastWheel = -1;             // ms of the last wheel zoom remembered, or -1
    double m_followSpan = 0;
    bool m_following = true;
    // The layout the box holds (the last paint's on screen, or one made for an event), for the
    // size and window it was made for.
    bool m_laidOut = false;
    QSize m_laidOutSize;
    WorldWindow m_laidOutWindow;
    Nearest m_nearest;
    std::unique_ptr<Drag> m_drag;
    QRubberBand* m_band = nullptr;
};
