// GBoxWidget as a window on the offscreen platform, driven by QTest events: the world window
// after wheels, drags, clicks, double clicks and keys, the signals, the picture against the same
// GBox calls on an image, the home window, the data's edge cases and saving.
//
// The widget is 500 x 375 pixels; its box spans 10..90 percent both ways, so the world window
// 0..100 by 0..100 lies on columns 50..450 and rows 38..338: column = 50 + 4x and
// row = 338 - 3y, and pixel (250, 188) is the world point (50, 50).

#include "widget/gbox_widget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QRubberBand>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>
#include <string>
#include <vector>

#include "gbox/box_fonts.h"
#include "gbox/plot_layout.h"
#include "gbox/series.h"
#include "platform/gdi/gdi.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr QSize kSize(500, 375);

class GBoxWidgetTest : public testing::Test {
protected:
    GBoxWidgetTest() {
        widget.resize(kSize);
        widget.setFrameLayout(GBoxWidget::FrameLayout::kScreenPercent);
        widget.box().m_roundScales = 0;
        widget.box().SetScreenPercent(10, 10, 90, 90);
        widget.box().SetWorld(0, 0, 100, 100);
        widget.box().m_title = "series";
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    WorldWindow Window() const { return GetWindow(widget.box()); }

    void Wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }

    GBoxWidget widget;
};

void ExpectWindow(const WorldWindow& actual, const WorldWindow& expected) {
    EXPECT_NEAR(actual.x.min, expected.x.min, 1e-9);
    EXPECT_NEAR(actual.x.max, expected.x.max, 1e-9);
    EXPECT_NEAR(actual.y.min, expected.y.min, 1e-9);
    EXPECT_NEAR(actual.y.max, expected.y.max, 1e-9);
}

TEST_F(GBoxWidgetTest, WheelZoomsAboutTheCursor) {
    struct Case {
        const char* name;
        QPoint at;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        double xWidth, yWidth;  // of the window after the wheel
    };
    const double half = 100 / std::sqrt(1.25);
    const Case cases[] = {
        {"NotchForward", {130, 80}, {0, 120}, Qt::NoModifier, 80, 80},
        {"NotchBack", {130, 80}, {0, -120}, Qt::NoModifier, 125, 125},
        {"HalfNotch", {400, 300}, {0, 60}, Qt::NoModifier, half, half},
        {"TwoNotches", {250, 188}, {0, 240}, Qt::NoModifier, 64, 64},
        {"CtrlXOnly", {130, 80}, {0, 120}, Qt::ControlModifier, 80, 100},
        {"ShiftYOnly", {130, 80}, {0, 120}, Qt::ShiftModifier, 100, 80},
        {"OutsideTheBox", {10, 360}, {0, 120}, Qt::NoModifier, 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget.box().SetWorld(0, 0, 100, 100);
        widget.resetView();
        double x = 0, y = 0;
        widget.box().PixelToWorld(c.at.x(), c.at.y(), &x, &y);
        QSignalSpy changed(&widget, &GBoxWidget::viewChanged);
        Wheel(c.at, c.angle, c.modifiers);
        const WorldWindow w = Window();
        EXPECT_NEAR(w.x.max - w.x.min, c.xWidth, 1e-9);
        EXPECT_NEAR(w.y.max - w.y.min, c.yWidth, 1e-9);
        const POINT p = widget.box().WorldToPixel(x, y, 0);
        EXPECT_LE(std::abs(p.x - c.at.x()), 1);
        EXPECT_LE(std::abs(p.y - c.at.y()), 1);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].toDouble(), w.x.min);
        EXPECT_EQ(changed[0][3].toDouble(), w.y.max);
    }
}

// However far the wheel turns, the window stays finite and wide enough to tell values apart.
TEST_F(GBoxWidgetTest, ZoomStopsAtTheLimits) {
    struct Case {
        const char* name;
        WorldWindow start;
        int notches;  // positive: in
    };
    const Case cases[] = {
        {"InAtOne", {{1, 1 + 1e-10}, {1, 1 + 1e-10}}, 200},
        {"InAboutZero", {{-1e-280, 1e-280}, {-1e-280, 1e-280}}, 2000},
        {"OutToTheDoubleRange", {{0, 100}, {0, 100}}, -5000},
        {"InFarOut", {{1e300, 1.0001e300}, {-1e300, -0.9999e300}}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget.box().SetWorld(c.start.x.min, c.start.y.min, c.start.x.max, c.start.y.max);
        QSignalSpy changed(&widget, &GBoxWidget::viewChanged);
        for (int i = 0; i < std::abs(c.notches); ++i) {
            Wheel({300, 100}, {0, c.notches > 0 ? 120 : -120});
            const WorldWindow w = Window();
            ASSERT_TRUE(IsShowable(w.x) && IsShowable(w.y)) << "after " << i + 1 << " notches";
        }
        EXPECT_GT(changed.count(), 0);
        EXPECT_LT(changed.count(), std::abs(c.notches));  // it stopped
    }
}

TEST_F(GBoxWidgetTest, LeftDragPansPixelForPixel) {
    QSignalSpy clicked(&widget, &GBoxWidget::clicked);
    QSignalSpy changed(&widget, &GBoxWidget::viewChanged);
    double x = 0, y = 0;
    widget.box().PixelToWorld(100, 100, &x, &y);
    QTest::mousePress(&widget, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(&widget, {103, 97});  // within the click's slack: nothing moves yet
    EXPECT_EQ(changed.count(), 0);
    QTest::mouseMove(&widget, {150, 130});
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, {160, 140});
    // 60 columns right is 15 world units left, 40 rows down 40 / 3 up.
    ExpectWindow(Window(), {{-15, 85}, {40.0 / 3, 100 + 40.0 / 3}});
    const POINT p = widget.box().WorldToPixel(x, y, 0);
    EXPECT_EQ(p.x, 160);
    EXPECT_EQ(p.y, 140);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(GBoxWidgetTest, ClickGivesTheWorldPointInsideTheWindow) {
    struct Case {
        const char* name;
        QPoint press, release;
        bool clicked;
        double x, y;
    };
    const Case cases[] = {
        {"Inside", {130, 188}, {130, 188}, true, 20, 50},
        {"MovedThreePixels", {130, 188}, {133, 185}, true, 20, 50},
        {"MovedFourPixelsIsADrag", {130, 188}, {134, 188}, false, 0, 0},
        {"OnTheCorner", {450, 38}, {450, 38}, true, 100, 100},
        {"LeftOfTheBox", {40, 188}, {40, 188}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget.box().SetWorld(0, 0, 100, 100);
        QSignalSpy clicked(&widget, &GBoxWidget::clicked);
        QTest::mousePress(&widget, Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, c.release);
        ASSERT_EQ(clicked.count(), c.clicked ? 1 : 0);
        if (c.clicked) {
            EXPECT_DOUBLE_EQ(clicked[0][0].toDouble(), c.x);
            EXPECT_DOUBLE_EQ(clicked[0][1].toDouble(), c.y);
        }
    }
    EXPECT_TRUE(widget.hasFocus());
}

TEST_F(GBoxWidgetTest, RightDragZoomsToTheRectangle) {
    struct Case {
        const char* name;
        QPoint press, release;
        WorldWindow expected;
    };
    const Case cases[] = {
        {"DownRight", {90, 98}, {250, 278}, {{10, 50}, {20, 80}}},
        {"UpLeft", {250, 278}, {90, 98}, {{10, 50}, {20, 80}}},
        {"TwoPixelsWide", {90, 98}, {92, 278}, {{0, 100}, {0, 100}}},
        {"TwoPixelsHigh", {90, 98}, {250, 96}, {{0, 100}, {0, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget.box().SetWorld(0, 0, 100, 100);
        QTest::mousePress(&widget, Qt::RightButton, {}, c.press);
        QTest::mouseMove(&widget, c.release);
        const QRubberBand* band = widget.findChild<QRubberBand*>();
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->isVisible());
        EXPECT_EQ(band->geometry(), QRect(c.press, c.release).normalized());
        QTest::mouseRelease(&widget, Qt::RightButton, {}, c.release);
        EXPECT_FALSE(band->isVisible());
        ExpectWindow(Window(), c.expected);
    }
}

TEST_F(GBoxWidgetTest, KeysZoomPanAndReset) {
    struct Case {
        const char* name;
        Qt::Key key;
        WorldWindow expected;
    };
    const Case cases[] = {
        {"Plus", Qt::Key_Plus, {{10, 90}, {10, 90}}},
        {"Equal", Qt::Key_Equal, {{10, 90}, {10, 90}}},
        {"Minus", Qt::Key_Minus, {{-12.5, 112.5}, {-12.5, 112.5}}},
        {"Left", Qt::Key_Left, {{-10, 90}, {0, 100}}},
        {"Right", Qt::Key_Right, {{10, 110}, {0, 100}}},
        {"Up", Qt::Key_Up, {{0, 100}, {10, 110}}},
        {"Down", Qt::Key_Down, {{0, 100}, {-10, 90}}},
        {"Home", Qt::Key_Home, {{0, 100}, {0, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget.box().SetWorld(0, 0, 100, 100);
        if (c.key == Qt::Key_Home) QTest::keyClick(&widget, Qt::Key_Plus);
        QTest::keyClick(&widget, c.key);
        ExpectWindow(Window(), c.expected);
    }
}

TEST_F(GBoxWidgetTest, DoubleClickResets) {
    Wheel({130, 80}, {0, 360});
    QSignalSpy clicked(&widget, &GBoxWidget::clicked);
    QSignalSpy changed(&widget, &GBoxWidget::viewChanged);
    // What a double click delivers: press, release, double click, release.
    QTest::mousePress(&widget, Qt::LeftButton, {}, {250, 188});
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, {250, 188});
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, {250, 188});
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, {250, 188});
    ExpectWindow(Window(), {{0, 100}, {0, 100}});
    EXPECT_EQ(clicked.count(), 1);  // the first press and release
    EXPECT_EQ(changed.count(), 1);
}

// resetView goes back to the window the program set last, or fitToData gave.
TEST_F(GBoxWidgetTest, HomeWindow) {
    const std::vector<double> x{2, 3, 7}, y{-1, 4, 9};
    widget.addSeries(x, y);
    struct Case {
        const char* name;
        bool fit;
        bool setAfterFit;
        WorldWindow home;
    };
    const Case cases[] = {
        {"SetByTheProgram", false, false, {{-5, 5}, {0, 1}}},
        {"FitToData", true, false, {{2, 7}, {-1, 9}}},
        {"SetAfterTheFit", true, true, {{20, 30}, {40, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget.box().SetWorld(-5, 0, 5, 1);
        if (c.fit) widget.fitToData();
        if (c.setAfterFit) widget.box().SetWorld(20, 40, 30, 50);
        Wheel({130, 80}, {0, 120});
        QTest::keyClick(&widget, Qt::Key_Right);
        widget.resetView();
        ExpectWindow(Window(), c.home);
    }
}

// Program settings that are the box's own: a rounded window set through box() and the percentages.
TEST_F(GBoxWidgetTest, ZoomIgnoresTheBoxsRounding) {
    widget.box().m_roundScales = 1;
    widget.box().SetWorld(0.03, 0.03, 9.97, 9.97);  // rounded: 0..10
    Wheel({250, 188}, {0, 120});
    ExpectWindow(Window(), {{1, 9}, {1, 9}});  // about (5, 5), not rounded again
    EXPECT_EQ(widget.box().m_roundScales, 1);
}

TEST_F(GBoxWidgetTest, FitToData) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        WorldWindow expected;
        int changes;
    };
    const Case cases[] = {
        {"Rounded", {0.03, 5, 9.97}, {-0.97, 0.5, 2.9}, {{0, 10}, {-1, 3}}, 1},
        {"NonFinitePointsLeftOut", {1, kNaN, 2, kInf, 3}, {1, 0, 2, 50, 3}, {{1, 3}, {1, 3}}, 1},
        {"OnePoint", {5}, {0}, {{4, 6}, {-1, 1}}, 1},
        {"UnequalLengthsTakeTheCommonPart", {0, 1, 2, 3, 4}, {0, 10, 20}, {{0, 2}, {0, 20}}, 1},
        {"NoFinitePoint", {kNaN, kInf}, {0, 0}, {{0, 100}, {0, 100}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget.clearSeries();
        widget.box().SetWorld(0, 0, 100, 100);
        widget.addSeries(c.x, c.y);
        QSignalSpy changed(&widget, &GBoxWidget::viewChanged);
        widget.fitToData();
        ExpectWindow(Window(), c.expected);
        EXPECT_EQ(changed.count(), c.changes);
    }
}

// The warnings of the data's edge cases, caught from Qt's message handler.
std::vector<std::string> g_warnings;
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) g_warnings.push_back(message.toStdString());
}

TEST_F(GBoxWidgetTest, DataEdgeCasesWarn) {
    const std::vector<double> three{1, 2, 3}, two{1, 2};
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    const GBoxWidget::SeriesId first = widget.addSeries(three, two);
    widget.setSeriesData(first + 1, three, three);  // no such series
    widget.clearSeries();
    const GBoxWidget::SeriesId second = widget.addSeries(three, three);
    widget.setSeriesData(first, three, three);  // cleared: ids are not given again
    qInstallMessageHandler(previous);
    EXPECT_EQ(second, first + 1);
    EXPECT_THAT(g_warnings,
                testing::ElementsAre(
                    "GBoxWidget::addSeries: x has 3 values and y 2; the series takes the first 2",
                    "GBoxWidget::setSeriesData: no series has the id 1",
                    "GBoxWidget::setSeriesData: no series has the id 0"));
}

// The picture by hand: the box's calls on an image, as the widget documents them for a widget
// that places its frame by the box's percentages, with a grid, clipped series, no legend (no
// series has a name) and the title (the box's) above the frame.
QImage ByHand(const GBox& source, QSize size, const std::vector<std::vector<double>>& data,
              const std::vector<SeriesStyle>& styles) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {  // the image holds every pixel once the surface has ended
        QtSurface surface(&image);
        HDC dc = surface.hdc();
        GBox box = source;
        box.Layout(RECT{0, 0, size.width(), size.height()});
        {
            BoxFontSelection fonts(dc);
            fonts.Select(kFrameFont);
            box.DrawFrame(dc);
            CPen light;
            light.CreatePen(PS_SOLID, 1, RGB(224, 224, 224));
            const CPen* previous = SelectPen(dc, &light);
            box.DrawGrid(dc);
            SelectPen(dc, previous);
        }
        for (size_t s = 0; s < styles.size(); ++s) {
            PlotSeries(dc, box, data[2 * s], data[2 * s + 1], styles[s].Clipped());
        }
        DrawPlotTitles(dc, box, SIZE{size.width(), size.height()},
                       PlotTexts{ToQString(source.m_title).toStdU16String(), u"", u""});
    }
    return image;
}

TEST_F(GBoxWidgetTest, PixelsAreThoseOfTheGBoxCalls) {
    // A dense sine (many points per pixel) in a green line, a sparse series with NaN,
    // infinities and points outside the window, blue markers only, and a falling line in a wide
    // orange pen with dark red markers.
    std::vector<double> sx, sy;
    for (int i = 0; i <= 20000; ++i) {
        sx.push_back(i * 0.005);
        sy.push_back(50 + 45 * std::sin(i * 0.0007));
    }
    const std::vector<std::vector<double>> data{sx,
                                                sy,
                                                {5, kNaN, 30, 120, 60, kInf, 95},
                                                {90, 10, kNaN, 50, 40, 20, -1e300},
                                                {10, 40, 70, 90},
                                                {80, 60, 30, 20}};
    const COLORREF green = RGB(0, 128, 0), orange = RGB(255, 128, 0);
    const std::vector<SeriesStyle> styles{
        GBoxWidget::lineStyle(QColor(0, 128, 0)), GBoxWidget::markerStyle(3, QColor(0, 0, 200)),
        SeriesStyle::Line(orange, 4).WithMarkers(1, RGB(160, 0, 0))};
    for (size_t s = 0; s < styles.size(); ++s) {
        widget.addSeries(data[2 * s], data[2 * s + 1], styles[s]);
    }
    widget.box().m_title = "pixels";

    const QImage expected = ByHand(widget.box(), kSize, data, styles);
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == expected);
    // Each line in its own colour, not in the surface's black pen.
    const auto count = [&shown](COLORREF color) {
        int n = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                n += ToColorRef(shown.pixelColor(x, y)) == color;
        }
        return n;
    };
    EXPECT_GT(count(green), 100);
    EXPECT_GT(count(orange), 200);

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(widget.save(png));
    EXPECT_TRUE(QImage(png).convertToFormat(QImage::Format_RGB32) == expected);
    ASSERT_TRUE(widget.save(png, QSize(300, 200)));
    EXPECT_TRUE(QImage(png).convertToFormat(QImage::Format_RGB32) ==
                ByHand(widget.box(), QSize(300, 200), data, styles));
}

TEST_F(GBoxWidgetTest, SavesEachFormatWholeOrNotAtAll) {
    const std::vector<double> x{10, 50, 90}, y{10, 90, 10};
    widget.addSeries(x, y, GBoxWidget::lineStyle(Qt::red).WithMarkers(2, RGB(255, 0, 0)));
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* file;
        QSize size;
        bool saved;
    };
    const Case cases[] = {
        {"Png", "a.png", {}, true},
        {"PngUpperCase", "b.PNG", {200, 100}, true},
        {"Svg", "c.svg", {320, 240}, true},
        {"Pdf", "d.pdf", {320, 240}, true},
        {"UnknownExtension", "e.bmp", {}, false},
        {"NoExtension", "f", {}, false},
        {"EmptySize", "g.png", {0, 100}, false},
        {"TooLarge", "h.png", {40000, 10}, false},
        {"NoSuchFolder", "none/i.png", {}, false},
        {"KeepsTheFileThere", "j.png", {-5, 10}, false},
    };
    QFile kept(dir.filePath(QStringLiteral("j.png")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("old");
    kept.close();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_warnings.clear();
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        EXPECT_EQ(widget.save(path, c.size), c.saved);
        EXPECT_EQ(g_warnings.size(), c.saved ? 0u : 1u);
        if (!c.saved) continue;
        const QSize size = c.size.isValid() ? c.size : kSize;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer svg(bytes);
            EXPECT_TRUE(svg.isValid());
            EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), size));
        } else if (path.endsWith(QLatin1String(".pdf"))) {
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
            EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
            EXPECT_TRUE(bytes.contains("/MediaBox [0 0 320.000000 240.000000]"));
        } else {
            EXPECT_EQ(QImage::fromData(bytes).size(), size);
        }
    }
    qInstallMessageHandler(previous);
    QFile again(dir.filePath(QStringLiteral("j.png")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("old"));
}

// A widget laid out from its texts saves its title, axis titles and legend as real texts in an
// SVG file, Unicode included.
TEST_F(GBoxWidgetTest, TheSvgHoldsTheTitlesAndTheLegend) {
    widget.setFrameLayout(GBoxWidget::FrameLayout::kFromTexts);
    widget.setTitle(QStringLiteral("Δt against amplitude"));
    widget.setAxisTitles(QStringLiteral("Δt (µs)"), QStringLiteral("amplitude"));
    const std::vector<double> x{10, 50, 90}, y{10, 90, 40};
    widget.addSeries(QStringLiteral("first"), x, y, GBoxWidget::lineStyle(Qt::blue, 2));
    widget.addSeries(QStringLiteral("second"), y, x, GBoxWidget::markerStyle(2, Qt::red));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.svg"));
    ASSERT_TRUE(widget.save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A run of characters that one font lacks goes out as its own text
    // element, so the texts are read back joined, one line per element.
    const QString svg = QString::fromUtf8(file.readAll());
    QString texts;
    const QRegularExpression element(QStringLiteral(">([^<>]+)<"));
    for (const QRegularExpressionMatch& match : element.globalMatch(svg)) {
        texts += match.captured(1).trimmed();
    }
    for (const char* text : {"Δt against amplitude", "Δt (µs)", "amplitude", "first", "second"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text)));
    }
}

// Laid out from its texts in the real fonts, at every size from the smallest a plot is read at
// to full screen, no text is cut at the widget's edges: its outermost rows and columns stay white.
TEST_F(GBoxWidgetTest, NoTextIsCutAtTheEdges) {
    widget.setFrameLayout(GBoxWidget::FrameLayout::kFromTexts);
    widget.setTitle(QStringLiteral("Damped and growing modes"));
    widget.setAxisTitles(QStringLiteral("Δt (s)"), QStringLiteral("amplitude (mV)"));
    std::vector<double> x, y;
    for (int i = 0; i <= 100; ++i) {
        x.push_back(i / 10.0);
        y.push_back(std::exp(i / 10.0));
    }
    widget.addSeries(QStringLiteral("growing"), x, y, GBoxWidget::lineStyle(Qt::red));
    widget.setAxisScales(AxisScale::kLinear, AxisScale::kLogarithmic);
    QTemporaryDir dir;
    for (const QSize size :
         {QSize(200, 150), QSize(333, 201), QSize(640, 480), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        const QString path = dir.filePath(QStringLiteral("edges.png"));
        ASSERT_TRUE(widget.save(path, size));
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), size);
        const auto white = [&image](int px, int py) { return image.pixel(px, py) == 0xFFFFFFFFu; };
        for (int px = 0; px < size.width(); ++px) {
            EXPECT_TRUE(white(px, 0) && white(px, size.height() - 1)) << "column " << px;
        }
        for (int py = 0; py < size.height(); ++py) {
            EXPECT_TRUE(white(0, py) && white(size.width() - 1, py)) << "row " << py;
        }
    }
}

// The grid's lines go through the labelled ticks: those the frame chose with its labels in
// the frame's font, whatever font the surface holds otherwise.
TEST(GBoxWidgetGrid, LinesFallOnTheLabelledTicks) {
    // Records the labelled ticks' pixels of the box as painted, in the frame's font.
    class Recorder : public GBoxWidget {
    public:
        mutable std::vector<int32_t> columns, rows;
        mutable RECT frame{};

    protected:
        void paintOverlay(HDC hdc, GBox& box) const override {
            BoxFontSelection fonts(hdc);
            fonts.Select(kFrameFont);
            columns.clear();
            rows.clear();
            for (const double x : box.XTicks(hdc).majors) columns.push_back(box.XAxis().Pixel(x));
            for (const double y : box.YTicks(hdc).majors) rows.push_back(box.YAxis().Pixel(y));
            frame = box.GetPixelRect();
        }
    };
    const QRectF worlds[] = {QRectF(1e6, 0, 1.5e6, 1), QRectF(0, -3e-5, 1e-5, 7e-5),
                             QRectF(-0.5, -1, 1.5, 2)};
    for (const QRectF& world : worlds) {
        Recorder widget;
        widget.setWorld(world);
        for (int width = 120; width <= 700; width += 9) {
            const QSize size(width, width * 3 / 4);
            SCOPED_TRACE(std::to_string(width) + " wide, world from " + std::to_string(world.x()));
            const QImage image = widget.toImage(size).convertToFormat(QImage::Format_RGB32);
            const RECT f = widget.frame;
            const int32_t left = std::min(f.left, f.right), right = std::max(f.left, f.right);
            const int32_t top = std::min(f.top, f.bottom), bottom = std::max(f.top, f.bottom);
            const auto grey = [&](int32_t x, int32_t y) {
                return image.pixel(x, y) == 0xFFE0E0E0u;
            };
            // A column of the grid is grey on two rows running; a row of it on two columns.
            std::vector<int32_t> gridColumns, gridRows;
            const int32_t midRow = (top + bottom) / 2, midColumn = (left + right) / 2;
            for (int32_t x = left + 1; x < right - 1; ++x) {
                if (grey(x, midRow) && grey(x, midRow + 1)) gridColumns.push_back(x);
            }
            for (int32_t y = top + 1; y < bottom - 1; ++y) {
                if (grey(midColumn, y) && grey(midColumn + 1, y)) gridRows.push_back(y);
            }
            std::vector<int32_t> labelledColumns, labelledRows;
            for (const int32_t c : widget.columns) {
                if (c > left && c < right - 1) labelledColumns.push_back(c);
            }
            for (const int32_t r : widget.rows) {
                if (r > top && r < bottom - 1) labelledRows.push_back(r);
            }
            std::sort(labelledColumns.begin(), labelledColumns.end());
            std::sort(labelledRows.begin(), labelledRows.end());
            EXPECT_EQ(gridColumns, labelledColumns);
            EXPECT_EQ(gridRows, labelledRows);
        }
    }
}

// A file size limit fails the writes as a full disk does: every format, a picture smaller than
// the write buffer among them, gives false and one warning with the reason, and the file there
// keeps its bytes with nothing left beside it.
TEST_F(GBoxWidgetTest, ASaveThatCannotBeWrittenLeavesTheFileThere) {
    const std::vector<double> x{10, 50, 90}, y{10, 90, 10};
    widget.addSeries(x, y);
    QTemporaryDir dir;
    const auto previousAction = signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const QtMessageHandler previousHandler = qInstallMessageHandler(KeepWarning);
    for (const char* name : {"small.png", "small.svg", "small.pdf", "large.png"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older picture");
        old.close();
        g_warnings.clear();
        rlimit limit = previous;
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = widget.save(path, name[0] == 'l' ? QSize(3000, 3000) : QSize(40, 30));
        setrlimit(RLIMIT_FSIZE, &previous);
        EXPECT_FALSE(saved);
        ASSERT_EQ(g_warnings.size(), 1u);
        EXPECT_EQ(g_warnings[0], "GBoxWidget::save: " + path.toStdString() + ": File too large");
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("an older picture"));
        old.close();
    }
    qInstallMessageHandler(previousHandler);
    signal(SIGXFSZ, previousAction);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"large.png", "small.pdf", "small.png", "small.svg"}));
}

}  // namespace
