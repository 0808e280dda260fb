// GBoxWidget as a program uses it day to day: live data and following, the steps back through
// zooms and pans, hovering and the nearest point, the context menu, the named settings, the
// overlay hook and pictures at a scale.
//
// The widget is 500 x 375 pixels; its box spans 10..90 percent both ways, so the world window
// 0..100 by 0..100 lies on columns 50..450 and rows 38..338: column = 50 + 4x and
// row = 338 - 3y, and pixel (250, 188) is the world point (50, 50).

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"
#include "widget/gbox_widget.h"
#include "widget/world_window.h"

namespace {

constexpr QSize kSize(500, 375);

// Opens what the widget keeps protected.
class OpenWidget : public GBoxWidget {
public:
    using GBoxWidget::createContextMenu;
    bool overlay = false;

protected:
    // A red 5 x 5 block at the world point (50, 50).
    void paintOverlay(HDC hdc, GBox& box) const override {
        if (!overlay) return;
        const POINT at = box.WorldToPixel(50, 50, 0);
        SetPixelBlock(hdc, at.x - 2, at.y - 2, at.x + 2, at.y + 2, RGB(255, 0, 0));
    }
};

class GBoxWidgetUseTest : public testing::Test {
protected:
    GBoxWidgetUseTest() {
        widget.resize(kSize);
        widget.setFrameLayout(GBoxWidget::FrameLayout::kScreenPercent);
        widget.box().SetScreenPercent(10, 10, 90, 90);
        widget.setWorld(QRectF(0, 0, 100, 100));
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    QRectF World() const { return widget.world(); }
    void Wheel(QPoint at, QPoint angle) {
        QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }
    void Key(int key) { QTest::keyClick(&widget, static_cast<Qt::Key>(key)); }
    // Runs `then` on the menu or dialog that the next call opens, once it is open.
    static void WhenOpen(std::function<void()> then) {
        QTimer::singleShot(0, [then = std::move(then)] { then(); });
    }

    OpenWidget widget;
};

void ExpectWorld(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// The world window as a rectangle: set, read back, and refused when it cannot be shown.
TEST_F(GBoxWidgetUseTest, WorldIsARectangleOfWorldValues) {
    widget.setWorld(QRectF(-5, 2, 20, 0.5));
    EXPECT_EQ(World(), QRectF(-5, 2, 20, 0.5));
    EXPECT_EQ(GetWindow(widget.box()).y.max, 2.5);
    for (const QRectF& refused : {QRectF(0, 0, 0, 1), QRectF(0, 0, 1, -1),
                                  QRectF(0, 0, std::nan(""), 1), QRectF(0, 0, 1, INFINITY)}) {
        widget.setWorld(refused);
        EXPECT_EQ(World(), QRectF(-5, 2, 20, 0.5));
    }
    widget.setRoundedScales(true);
    widget.setWorld(QRectF(0.3, 0.2, 9.4, 0.7));
    EXPECT_EQ(World(), QRectF(0, 0.2, 10, 0.7));  // rounded to the grid of each range
}

// Series come and go by id; ids are 64-bit, never given twice.
TEST_F(GBoxWidgetUseTest, SeriesComeAndGoByTheirIds) {
    const std::vector<double> x{10, 20}, y{30, 40};
    const GBoxWidget::SeriesId a = widget.addSeries(x, y);
    const GBoxWidget::SeriesId b = widget.addSeries(x, y);
    EXPECT_EQ(widget.seriesCount(), 2);
    EXPECT_TRUE(widget.removeSeries(a));
    EXPECT_FALSE(widget.removeSeries(a));
    EXPECT_EQ(widget.seriesCount(), 1);
    widget.clearSeries();
    EXPECT_EQ(widget.addSeries(x, y), b + 1);
    static_assert(sizeof(GBoxWidget::SeriesId) == 8);
}

// Appending gives the picture of the whole data set at once, piece by piece; following keeps
// the newest span in view until the user zooms, and a double click follows again.
TEST_F(GBoxWidgetUseTest, AppendedDataFollowsUntilTheUserZooms) {
    std::vector<double> x, y;
    for (int i = 0; i < 300; ++i) {
        x.push_back(i * 0.5);
        y.push_back(50 + 40 * std::sin(i * 0.1));
    }
    OpenWidget whole;
    whole.resize(kSize);
    whole.setFrameLayout(GBoxWidget::FrameLayout::kScreenPercent);
    whole.box().SetScreenPercent(10, 10, 90, 90);
    whole.addSeries(x, y, GBoxWidget::lineStyle(Qt::blue).WithMarkers(1, RGB(200, 0, 0)));
    whole.setWorld(QRectF(0, 0, 100, 100));

    const GBoxWidget::SeriesId id =
        widget.addSeries({}, {}, GBoxWidget::lineStyle(Qt::blue).WithMarkers(1, RGB(200, 0, 0)));
    for (size_t from = 0; from < x.size(); from += 70) {
        const size_t n = std::min<size_t>(70, x.size() - from);
        widget.appendData(id, std::span(x).subspan(from, n), std::span(y).subspan(from, n));
    }
    EXPECT_TRUE(widget.toImage() == whole.toImage());

    widget.setFollow(30);
    EXPECT_TRUE(widget.isFollowing());
    ExpectWorld(World(), QRectF(119.5, 0, 30, 100));
    const std::vector<double> more{150, 151}, level{50, 50};
    widget.appendData(id, more, level);
    ExpectWorld(World(), QRectF(121, 0, 30, 100));
    Wheel(QPoint(250, 188), QPoint(0, 120));
    EXPECT_FALSE(widget.isFollowing());
    const QRectF zoomed = World();
    widget.appendData(id, std::vector<double>{152}, std::vector<double>{50});
    EXPECT_EQ(World(), zoomed);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, QPoint(250, 188));
    EXPECT_TRUE(widget.isFollowing());
    ExpectWorld(World(), QRectF(122, 0, 30, 100));
}

// Backspace steps back through the user's zooms and pans, newest first: a turn of the wheel of
// several notches is one step, a drag is one step, each key is one.
TEST_F(GBoxWidgetUseTest, BackStepsThroughZoomsAndPans) {
    Wheel(QPoint(250, 188), QPoint(0, 120));
    Wheel(QPoint(250, 188), QPoint(0, 120));  // the same turn
    const QRectF zoomed = World();
    ExpectWorld(zoomed, QRectF(18, 18, 64, 64));
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(250, 188));
    QTest::mouseMove(&widget, QPoint(270, 188));
    QTest::mouseMove(&widget, QPoint(290, 188));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(290, 188));
    const QRectF dragged = World();
    Key(Qt::Key_Right);
    EXPECT_TRUE(widget.isBackAvailable());
    Key(Qt::Key_Backspace);
    EXPECT_EQ(World(), dragged);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(World(), zoomed);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(World(), QRectF(0, 0, 100, 100));
    EXPECT_FALSE(widget.isBackAvailable());
    Key(Qt::Key_Backspace);  // nothing more to go back to
    EXPECT_EQ(World(), QRectF(0, 0, 100, 100));
}

// A sideways wheel pans along x by a tenth of the window per notch; Escape drops a rubber band.
TEST_F(GBoxWidgetUseTest, SidewaysWheelPansAndEscapeDropsTheBand) {
    Wheel(QPoint(250, 188), QPoint(120, 0));
    ExpectWorld(World(), QRectF(-10, 0, 100, 100));
    Wheel(QPoint(250, 188), QPoint(-60, 0));
    ExpectWorld(World(), QRectF(-5, 0, 100, 100));

    QTest::mousePress(&widget, Qt::RightButton, {}, QPoint(90, 98));
    QTest::mouseMove(&widget, QPoint(250, 278));
    const QRubberBand* band = widget.findChild<QRubberBand*>();
    ASSERT_NE(band, nullptr);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(band->isVisible());
    QTest::mouseRelease(&widget, Qt::RightButton, {}, QPoint(250, 278));
    ExpectWorld(World(), QRectF(-5, 0, 100, 100));
}

// Hovering reports the world point under the cursor; the nearest point of the data, in pixels,
// is the one a search of every point finds, in sorted and unsorted series alike, and it is
// forgotten when the cursor leaves.
TEST_F(GBoxWidgetUseTest, HoverFindsTheNearestPoint) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-10, 110);
    std::vector<double> sortedX, sortedY, x, y;
    for (int i = 0; i < 400; ++i) {
        sortedX.push_back(i * 0.25);
        sortedY.push_back(value(random));
        x.push_back(value(random));
        y.push_back(value(random));
    }
    widget.setNearestPointTracking(true);
    QSignalSpy hovered(&widget, &GBoxWidget::hovered);
    QSignalSpy nearest(&widget, &GBoxWidget::nearestPointChanged);
    // Each kind of series alone, then both.
    const std::vector<const std::vector<double>*> xs{&sortedX, &x}, ys{&sortedY, &y};
    for (const std::vector<size_t>& shown :
         {std::vector<size_t>{0}, std::vector<size_t>{1}, std::vector<size_t>{0, 1}}) {
        widget.clearSeries();
        std::vector<GBoxWidget::SeriesId> ids;
        for (const size_t s : shown) ids.push_back(widget.addSeries(*xs[s], *ys[s]));
        for (int k = 0; k < 60; ++k) {
            const QPoint at(60 + (k * 37) % 380, 45 + (k * 53) % 290);
            nearest.clear();
            QTest::mouseMove(&widget, at);
            ASSERT_FALSE(hovered.isEmpty());
            EXPECT_NEAR(hovered.last()[0].toDouble(), (at.x() - 50) / 4.0, 1e-9);
            // By hand: the smallest distance to the points inside the window.
            double best = INFINITY;
            GBoxWidget::SeriesId bestId = -1;
            qint64 bestIndex = -1;
            for (size_t j = 0; j < shown.size(); ++j) {
                const std::vector<double>&px = *xs[shown[j]], &py = *ys[shown[j]];
                for (size_t i = 0; i < px.size(); ++i) {
                    if (px[i] < 0 || px[i] > 100 || py[i] < 0 || py[i] > 100) continue;
                    const double dx = 50 + 4 * px[i] - at.x(), dy = 338 - 3 * py[i] - at.y();
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        bestId = ids[j];
                        bestIndex = static_cast<qint64>(i);
                    }
                }
            }
            if (nearest.isEmpty()) continue;  // the same point as before
            EXPECT_EQ(nearest.last()[0].toLongLong(), bestId) << k;
            EXPECT_EQ(nearest.last()[1].toLongLong(), bestIndex) << k;
        }
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
    ASSERT_FALSE(nearest.isEmpty());
    EXPECT_EQ(nearest.last()[0].toLongLong(), -1);
}

// The crosshair marks the nearest point on screen only; what the overlay draws is on screen and
// in the pictures alike.
TEST_F(GBoxWidgetUseTest, TheOverlayIsSavedTheCrosshairIsNot) {
    widget.addSeries(std::vector<double>{50}, std::vector<double>{50},
                     GBoxWidget::markerStyle(0, Qt::blue));
    const QImage plain = widget.toImage();
    widget.setNearestPointTracking(true);
    QTest::mouseMove(&widget, QPoint(260, 180));
    const QImage screen = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int crossed = 0;  // pixels of the crosshair's dotted column
    for (int row = 40; row < 336; ++row) crossed += screen.pixel(250, row) != plain.pixel(250, row);
    EXPECT_GT(crossed, 100);
    EXPECT_TRUE(widget.toImage() == plain);

    widget.overlay = true;
    const QImage overlaid = widget.toImage();
    EXPECT_EQ(overlaid.pixel(252, 190), 0xFFFF0000u);
    EXPECT_EQ(plain.pixel(252, 190), 0xFFFFFFFFu);
    QTemporaryDir dir;
    ASSERT_TRUE(widget.save(dir.filePath(QStringLiteral("o.png"))));
    EXPECT_TRUE(
        QImage(dir.filePath(QStringLiteral("o.png"))).convertToFormat(QImage::Format_RGB32) ==
        overlaid);
}

// The named settings draw what the box's own fields draw.
TEST_F(GBoxWidgetUseTest, NamedSettingsAreTheBoxsOwn) {
    widget.setTicksVisible(false);
    widget.setLabelsVisible(false);
    widget.setFatFrame(false);
    EXPECT_FALSE(widget.ticksVisible() || widget.labelsVisible() || widget.fatFrame());
    const QImage named = widget.toImage();
    widget.setTicksVisible(true);
    widget.setLabelsVisible(true);
    widget.setFatFrame(true);
    EXPECT_FALSE(widget.toImage() == named);
    widget.box().m_showTicks = 0;
    widget.box().m_showLabels = 0;
    widget.box().m_fatBorder = 0;
    EXPECT_TRUE(widget.toImage() == named);
}

// At a scale of 2 the picture has twice the pixels each way, every pixel of the plot a 2 x 2
// block where no text lies; a saved PNG has those pixels.
TEST_F(GBoxWidgetUseTest, PicturesAtAScale) {
    std::vector<double> x, y;
    for (int i = 0; i <= 100; ++i) {
        x.push_back(i);
        y.push_back(50 + 45 * std::sin(i * 0.2));
    }
    widget.addSeries(x, y, GBoxWidget::lineStyle(Qt::blue, 2).WithMarkers(1, RGB(200, 0, 0)));
    const QImage one = widget.toImage(QSize(250, 200));
    const QImage two = widget.toImage(QSize(250, 200), 2);
    ASSERT_EQ(two.size(), QSize(500, 400));
    int checked = 0;
    for (int py = 25; py < 175; ++py) {
        for (int px = 30; px < 220; ++px) {
            const QRgb p = one.pixel(px, py);
            for (int d = 0; d < 4; ++d) {
                ASSERT_EQ(two.pixel(2 * px + d % 2, 2 * py + d / 2), p) << px << "," << py;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 20000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.png"));
    ASSERT_TRUE(widget.save(path, QSize(250, 200), 2));
    EXPECT_TRUE(QImage(path).convertToFormat(QImage::Format_RGB32) == two);
    EXPECT_FALSE(widget.save(path, QSize(20000, 10), 2));  // 40000 pixels wide
}

// A right click opens the menu; its items reset the view, go back, copy the picture and save it
// under the name the dialog is given, the format's extension added from its filter.
TEST_F(GBoxWidgetUseTest, TheContextMenu) {
    std::unique_ptr<QMenu> menu(widget.createContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{"Back", "Reset view", "Save as…", "Copy image"}));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());

    Key(Qt::Key_Plus);
    bool opened = false;
    WhenOpen([&opened] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        opened = popup != nullptr;
        if (popup != nullptr) popup->close();
    });
    QTest::mouseClick(&widget, Qt::RightButton, {}, QPoint(250, 188));
    EXPECT_TRUE(opened);
    EXPECT_EQ(World(), QRectF(10, 10, 80, 80));  // the click zoomed nothing

    menu.reset(widget.createContextMenu());
    ASSERT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[1]->trigger();  // Reset view
    EXPECT_EQ(World(), QRectF(0, 0, 100, 100));
    menu.reset(widget.createContextMenu());
    menu->actions()[0]->trigger();  // Back, to the zoom before the reset
    EXPECT_EQ(World(), QRectF(10, 10, 80, 80));

    menu->actions()[4]->trigger();  // Copy image
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              widget.toImage(widget.size(), widget.devicePixelRatioF()));

    QTemporaryDir dir;
    WhenOpen([&dir] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(QStringLiteral("SVG drawing (*.svg)"));
        dialog->selectFile(dir.filePath(QStringLiteral("menu")));
        static_cast<QDialog*>(dialog)->accept();
    });
    menu->actions()[3]->trigger();  // Save as…
    QFile saved(dir.filePath(QStringLiteral("menu.svg")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<svg"));
}

}  // namespace
