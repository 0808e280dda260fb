// The Qt surface: the pixel rules on images of every kind, widgets, pixmaps and vector devices;
// texts, fonts and rotation measured on the image; the recording round trip.

#include "platform/qt/qt_surface.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/recording_surface.h"
#include "platform/gdi/trace_replay.h"
#include "platform/qt/picture_output.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text_font.h"
#include "platform/text/sized_font.h"
#include "tests/platform/gdi/gdi_reference.h"

namespace {

constexpr QRgb kGrey = 0xFF808080u;

// Every pixel that differs from the background, as "x,y RRGGBB" words row by row.
std::string Changed(const QImage& image, QRgb background = 0xFFFFFFFFu) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::string out;
    char word[40];
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb v = rgb.pixel(x, y) | 0xFF000000u;
            if (v == (background | 0xFF000000u)) continue;
            std::snprintf(word, sizeof word, "%d,%d %06X ", x, y, v & 0xFFFFFFu);
            out += word;
        }
    }
    return out;
}

std::string Expected(const GdiReference& ref) {
    std::string out;
    char word[40];
    for (const GdiReference::Pixel& p : ref.expected) {
        std::snprintf(word, sizeof word, "%d,%d %06X ", p.x, p.y, p.argb & 0xFFFFFFu);
        out += word;
    }
    return out;
}

Trace ParseOrFail(const std::string& script) {
    Trace trace;
    TraceError error;
    EXPECT_TRUE(Trace::Parse(script, &trace, &error)) << error.ToString();
    return trace;
}

// The reference drawings: rectangles, lines and pixels, every pen and brush, and texts.
std::vector<std::string> AllReferenceNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kGdiReferenceCount; ++i) names.push_back(LoadGdiReference(i).name);
    for (const std::string& name : GdiReferenceNames("pens")) names.push_back(name);
    for (const std::string& name : GdiReferenceNames("text")) names.push_back(name);
    return names;
}

// Replays every reference drawing onto a white device made by `render` and compares.
void CheckAllReferences(const std::function<QImage(const Trace&, int, int)>& render) {
    static const std::vector<std::string> names = AllReferenceNames();
    for (const std::string& name : names) {
        const GdiReference ref = LoadGdiReference(name);
        SCOPED_TRACE(ref.name);
        const QImage image = render(ParseOrFail(ref.script), ref.width, ref.height);
        ASSERT_EQ(image.size(), QSize(ref.width, ref.height));
        EXPECT_EQ(Changed(image), Expected(ref));
    }
}

struct FormatCase {
    const char* name;
    QImage::Format format;
};

constexpr FormatCase kFormats[] = {
    {"RGB32", QImage::Format_RGB32},
    {"ARGB32Premultiplied", QImage::Format_ARGB32_Premultiplied},
    {"RGBA8888", QImage::Format_RGBA8888},
    {"RGBX8888", QImage::Format_RGBX8888},
    {"RGB888DrawnOnACopy", QImage::Format_RGB888},
};

TEST(QtSurface, ReferenceDrawingsOnImagesOfEveryFormat) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        CheckAllReferences([&](const Trace& trace, int w, int h) {
            QImage image(w, h, c.format);
            image.fill(Qt::white);
            {
                QtSurface surface(&image);
                trace.Replay(surface.hdc());
            }
            EXPECT_EQ(image.format(), c.format);
            return image;
        });
    }
}

TEST(QtSurface, ReferenceDrawingsOnAPixmapThroughQPainter) {
    CheckAllReferences([](const Trace& trace, int w, int h) {
        QPixmap pixmap(w, h);
        pixmap.fill(Qt::white);
        {
            QtSurface surface(&pixmap);
            trace.Replay(surface.hdc());
        }
        return pixmap.toImage();
    });
}

// A widget that replays a trace in its paint, as the application's view draws its scene.
class TraceWidget : public QWidget {
public:
    explicit TraceWidget(const Trace& trace) : m_trace(trace) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        {
            QPainter erase(this);
            erase.fillRect(rect(), Qt::white);
        }
        QtSurface surface(this);
        m_trace.Replay(surface.hdc());
    }

private:
    const Trace& m_trace;
};

TEST(QtSurface, ReferenceDrawingsOnAWidgetDuringItsPaint) {
    CheckAllReferences([](const Trace& trace, int w, int h) {
        TraceWidget widget(trace);
        widget.resize(w, h);
        return widget.grab().toImage();
    });
}

// Vector devices keep rectangles and pixels exact and draw lines as segments between the first
// and the last pixel the rule sets inside.
TEST(QtSurface, VectorDeviceDrawsBoxesExactlyAndLinesAsSegments) {
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, 12, 8));
    {
        QtSurface surface(&picture);
        HDC dc = surface.hdc();
        Rectangle(dc, 1, 1, 4, 4);
        SetPixel(dc, 6, 1, 0x0000FF);
        MoveToEx(dc, 6, 6, nullptr);
        LineTo(dc, 11, 6);
    }
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(Changed(image),
              "1,1 000000 2,1 000000 3,1 000000 6,1 FF0000 "
              "1,2 000000 3,2 000000 "
              "1,3 000000 2,3 000000 3,3 000000 "
              "6,6 000000 7,6 000000 8,6 000000 9,6 000000 10,6 000000 ");
}

// Pixel blocks (square markers) are one filled box on devices without pixels of their own, and
// set the same pixels as on an image, clipped at the device's edges.
TEST(QtSurface, PixelBlocksAreTheSameOnEveryDevice) {
    const auto draw = [](QPaintDevice* device) {
        QtSurface surface(device);
        SetPixelBlock(surface.hdc(), -2, -2, 3, 1, 0x0000FF);
        SetPixelBlock(surface.hdc(), 10, 6, 20, 20, 0x00A000);
        SetPixelBlock(surface.hdc(), 5, 3, 5, 3, 0x000000);
    };
    QImage direct(12, 8, QImage::Format_RGB32);
    direct.fill(Qt::white);
    draw(&direct);

    QPixmap pixmap(12, 8);
    pixmap.fill(Qt::white);
    draw(&pixmap);

    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, 12, 8));
    draw(&picture);
    QImage replayed(12, 8, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(Changed(pixmap.toImage()), Changed(direct));
    EXPECT_EQ(Changed(replayed), Changed(direct));
    EXPECT_EQ(Changed(direct).substr(0, 24), "0,0 FF0000 1,0 FF0000 2,");
}

TEST(QtSurface, NullDevicesDrawNothing) {
    QImage empty;
    for (QPaintDevice* device : std::vector<QPaintDevice*>{nullptr, &empty}) {
        QtSurface surface(device);
        HDC dc = surface.hdc();
        Rectangle(dc, 0, 0, 5, 5);
        LineTo(dc, 3, 3);
        SetPixel(dc, 1, 1, 0);
        TextOutA(dc, 0, 0, "text", 4);
    }
    EXPECT_TRUE(empty.isNull());
}

TEST(QtSurface, ClipBoxIsTheDevicesPixels) {
    QImage image(7, 5, QImage::Format_RGB32);
    QImage indexed(7, 5, QImage::Format_Indexed8);
    QPixmap pixmap(6, 4);
    QPicture unsized;
    QImage empty;
    const struct {
        const char* name;
        QPaintDevice* device;
        RECT box;
    } cases[] = {
        {"Image", &image, {0, 0, 7, 5}},
        {"ImageDrawnOnACopy", &indexed, {0, 0, 7, 5}},
        {"Pixmap", &pixmap, {0, 0, 6, 4}},
        {"UnsizedVectorDevice", &unsized, {0, 0, 1 << 20, 1 << 20}},
        {"NullImage", &empty, {0, 0, 0, 0}},
        {"NoDevice", nullptr, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QtSurface surface(c.device);
        RECT box{-1, -1, -1, -1};
        EXPECT_EQ(GetClipBox(surface.hdc(), &box), TRUE);
        EXPECT_EQ(box, c.box);
    }
}

// A copy of the image taken while the surface draws keeps what it showed then.
TEST(QtSurface, CopiesTakenWhileDrawingAreSnapshots) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QtSurface surface(&image);
    SetPixel(surface.hdc(), 0, 0, 0x0000FF);
    const QImage copy = image;
    SetPixel(surface.hdc(), 1, 0, 0x0000FF);
    EXPECT_EQ(Changed(copy), "0,0 FF0000 ");
    EXPECT_EQ(Changed(image), "0,0 FF0000 1,0 FF0000 ");
}

// The box of pixels that differ from the background, or an empty rectangle.
QRect ChangedBounds(const QImage& image, QRgb background) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000u) != background) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The box of pixels of the colour, or an empty rectangle.
QRect BoundsOf(const QImage& image, QRgb color) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000u) == color) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Texts on a grey image: the white cell shows the font's cell height and the design advances
// (the hinted glyphs of a bold text may reach beyond it).
struct TextCase {
    const char* name;
    int height;  // 0: the surface's default font
    int weight;
    int escapement;
    int cellHeight;  // expected, measured on the image
    qreal pixelRatio = 1;
};

const TextCase kTextCases[] = {
    {"DefaultFont", 0, 0, 0, 16},
    // A positive height sizes the em (round(2048 * 18 / 2268) = 16 pixels), whose cell has the
    // face's ascent and descent rounded: 14 + 3 pixels.
    {"CellHeight18", 18, 400, 0, 17},
    {"CellHeight12Semibold", 12, 600, 0, 12},
    // A negative height is the em size: Liberation Serif at 20 px has an 18 + 4 pixel cell.
    {"CharacterHeight20", -20, 400, 0, 22},
    {"Turned90", 18, 400, 900, 17},
    // An image with a device pixel ratio is still drawn in its own pixels.
    {"HighResolutionImage", 18, 400, 0, 17, 2},
};

// The width of the text's cell in the surface's font, as the text rasteriser measures it.
int CellWidth(const LogicalFont& font, std::u16string_view text) {
    const SizedFont* sized = TextFontFor(font);
    return sized != nullptr ? static_cast<int>(sized->CellWidth(text)) : 0;
}

TEST(QtSurface, TextCellsHaveTheFontsHeightAndTurnAboutTheReferencePoint) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        QImage image(120, 120, QImage::Format_RGB32);
        image.setDevicePixelRatio(c.pixelRatio);
        image.fill(kGrey);
        CFont font;
        font.CreateFont(c.height, 0, c.escapement, c.escapement, c.weight, 0, 0, 0, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                        VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
        int advance = 0;
        {
            QtSurface surface(&image);
            if (c.height != 0) SelectFont(surface.hdc(), &font);
            advance = CellWidth(surface.CurrentFont(), u"Hello");
            TextOutA(surface.hdc(), 50, 60, "Hello", 5);
            TextOutA(surface.hdc(), 0, 0, "Hello", 0);  // draws nothing
        }
        ASSERT_GT(advance, 20);
        const QRect cell = BoundsOf(image, 0xFFFFFFFFu);
        const QRect expected = c.escapement == 0 ? QRect(50, 60, advance, c.cellHeight)
                                                 : QRect(50, 60 - advance, c.cellHeight, advance);
        EXPECT_EQ(cell, expected);
        // Glyphs in black lie inside the cell; the cell's corners stay white.
        int dark = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) dark += qGray(image.pixel(x, y)) < 64;
        }
        EXPECT_GT(dark, 20);
        EXPECT_EQ(image.pixel(cell.topLeft()), 0xFFFFFFFFu);
        EXPECT_EQ(image.pixel(cell.bottomRight()), 0xFFFFFFFFu);
    }
}

// A font put back by RestoreDC is the one the next text is drawn and measured in, as if it had
// been selected again.
TEST(QtSurface, RestoreDCPutsTheTextFontBack) {
    CFont large, small;
    for (const auto& [font, height] : {std::pair{&large, 30}, std::pair{&small, 12}}) {
        font->CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                         "Times New Roman");
    }
    const auto draw = [&](bool restore, SIZE* extent) {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(kGrey);
        QtSurface surface(&image);
        HDC dc = surface.hdc();
        SelectFont(dc, &large);
        if (restore) SaveDC(dc);
        SelectFont(dc, &small);
        TextOutA(dc, 10, 70, "small", 5);
        if (restore) {
            RestoreDC(dc, -1);
        } else {
            SelectFont(dc, &large);
        }
        GetTextExtentPoint32A(dc, "Hello", 5, extent);
        TextOutA(dc, 10, 10, "Hello", 5);
        return image;
    };
    SIZE restored{}, selected{};
    const QImage afterRestore = draw(true, &restored);
    const QImage afterSelect = draw(false, &selected);
    EXPECT_EQ(restored.cx, selected.cx);
    EXPECT_EQ(restored.cy, selected.cy);
    EXPECT_TRUE(afterRestore == afterSelect);
}

// A text drawn inside a rectangle lies over the rectangle's white inside, not under it.
TEST(QtSurface, TextInsideARectangleStaysOnTop) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(kGrey);
    {
        QtSurface surface(&image);
        Rectangle(surface.hdc(), 0, 0, 60, 40);
        TextOutA(surface.hdc(), 4, 4, "WM", 2);
    }
    int dark = 0, grey = 0;
    for (int y = 1; y < 39; ++y) {
        for (int x = 1; x < 59; ++x) {
            dark += qGray(image.pixel(x, y)) < 64;
            grey += image.pixel(x, y) == kGrey;
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(grey, 0);
}

// A marker drawn again after a text over it lies on top: the text's white cell does not leave
// the surface taking the marker's pixels for drawn.
TEST(QtSurface, MarkerRepeatedAfterATextOverItStaysOnTop) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(kGrey);
    {
        QtSurface surface(&image);
        SetPixelSquare(surface.hdc(), 8, 10, 1, RGB(160, 0, 0));
        TextOutA(surface.hdc(), 4, 4, "WM", 2);
        SetPixelSquare(surface.hdc(), 8, 10, 1, RGB(160, 0, 0));
    }
    for (int y = 9; y <= 11; ++y) {
        for (int x = 7; x <= 9; ++x) EXPECT_EQ(image.pixel(x, y), 0xFFA00000u) << x << "," << y;
    }
}

// An unturned text shows the part of it that lies on the image at every edge, and a text wholly
// off the image changes nothing, however close it comes.
TEST(QtSurface, TextsAtTheEdgesShowWhatLiesOnTheImage) {
    constexpr int kWidth = 80, kHeight = 50;
    const LogicalFont& font = Surface::DefaultFont().GetLogicalFont();
    const int advance = CellWidth(font, u"WWW");
    const int cell = TextFontFor(font)->CellHeight();
    ASSERT_GT(cell, 4);
    struct Case {
        const char* name;
        int x, y;
        bool shows;
    };
    const Case cases[] = {
        {"OverTheLeftEdge", 3 - advance, 10, true},  {"OverTheTopEdge", 10, 3 - cell, true},
        {"OverTheRightEdge", kWidth - 3, 10, true},  {"OverTheBottomEdge", 10, kHeight - 3, true},
        {"LeftOfTheImage", -advance - 2, 10, false}, {"AboveTheImage", 10, -cell - 2, false},
        {"RightOfTheImage", kWidth + 1, 10, false},  {"BelowTheImage", 10, kHeight + 1, false},
        {"FarBelow", 10, 2147483647, false},         {"FarLeft", -2147483647 - 1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(kGrey);
        {
            QtSurface surface(&image);
            TextOutA(surface.hdc(), c.x, c.y, "WWW", 3);
        }
        EXPECT_EQ(!Changed(image, kGrey).empty(), c.shows);
    }
}

// Turned text runs upward: the first letter of "I____" sits at the bottom of the turned cell.
TEST(QtSurface, TurnedTextRunsUpward) {
    QImage image(60, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    CFont font;
    font.CreateFont(20, 0, 900, 900, 400, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
    {
        QtSurface surface(&image);
        SelectFont(surface.hdc(), &font);
        TextOutA(surface.hdc(), 10, 110, "Wi", 2);
    }
    const QRect ink = ChangedBounds(image, 0xFFFFFFFFu);
    ASSERT_FALSE(ink.isEmpty());
    // The W (wide) takes the lower part, the i the upper; the ink is right of x = 10.
    EXPECT_GE(ink.left(), 10);
    EXPECT_LT(ink.bottom(), 110);
    int lowRows = 0, highRows = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        int dark = 0;
        for (int x = ink.left(); x <= ink.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
        (y > 110 - 12 ? lowRows : highRows) += dark;
    }
    EXPECT_GT(lowRows, highRows);
}

struct FamilyCase {
    const char* face;
    const char* family;
};

constexpr FamilyCase kFamilies[] = {
    {"Times New Roman", "Korrin Serif"},
    {"times new roman", "Korrin Serif"},
    {"", "Korrin Sans"},
    {"Arial", "Korrin Sans"},
    {"Courier New", "Korrin Mono"},
    {"Liberation Serif", "Korrin Serif"},  // the files' own family, whichever generation
    {"DejaVu Serif", "DejaVu Serif"},      // installed faces are used as they are
    {"No Such Face", "Korrin Sans"},
};

TEST(QtFont, FacesMapToInstalledMetricCompatibleFamilies) {
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.face);
        LogicalFont logical;
        logical.height = 16;
        logical.faceName = c.face;
        const QtFont font = *MakeQtFont(logical, nullptr);
        EXPECT_EQ(QFontInfo(font.font).family().toStdString(), c.family);
    }
}

TEST(QtFont, WeightItalicAndHeights) {
    LogicalFont logical;
    logical.faceName = "Times New Roman";
    logical.height = 12;
    logical.weight = 600;
    logical.italic = 1;
    QtFont font = *MakeQtFont(logical, nullptr);
    EXPECT_TRUE(QFontInfo(font.font).bold());
    EXPECT_TRUE(QFontInfo(font.font).italic());
    EXPECT_EQ(font.cellHeight, 12);

    for (const int weight : {0, -100}) {
        logical.weight = weight;
        EXPECT_EQ(QFontInfo(MakeQtFont(logical, nullptr)->font).weight(), QFont::Normal);
    }
    // Heights beyond what can be drawn stay sane.
    for (const int height : {2147483647, -2147483647 - 1}) {
        logical.height = height;
        font = *MakeQtFont(logical, nullptr);
        EXPECT_GT(font.cellHeight, 2000);
        EXPECT_LT(font.cellHeight, 2600);
    }
}

// Recording a drawing, writing it as text, reading it back and replaying it gives the image the
// drawing made directly.
TEST(QtSurface, RecordingRoundTripGivesTheSameImage) {
    const auto scene = [](HDC dc) {
        CFont title, turned;
        title.CreateFont(18, 0, 0, 0, 400, 1, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
        turned.CreateFont(-14, 0, 900, 900, 700, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
        Rectangle(dc, 5, 5, 95, 75);
        Rectangle(dc, 6, 6, 94, 74);
        const CFont* old = SelectFont(dc, &title);
        TextOutA(dc, 10, 8, "Title \"q\" \xE9", 11);
        SelectFont(dc, &turned);
        TextOutA(dc, 12, 70, "up", 2);
        SelectFont(dc, old);
        TextOutA(dc, 40, 50, "x=1", 3);
        MoveToEx(dc, 20, 60, nullptr);
        for (int i = 1; i < 20; ++i) LineTo(dc, 20 + 3 * i, 60 - (i * i) % 37);
        MoveToEx(dc, -2147483647 - 1, 2147483647, nullptr);
        LineTo(dc, 2147483647, -2147483647 - 1);
        for (int i = 0; i < 10; ++i) SetPixel(dc, 80 + i, 20 + i, RGB(255, 0, 0));
    };
    QImage direct(100, 80, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        QtSurface surface(&direct);
        scene(surface.hdc());
    }
    RecordingSurface recording;
    scene(recording.hdc());
    const Trace trace = ParseOrFail(recording.trace());
    QImage replayed(100, 80, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QtSurface surface(&replayed);
        trace.Replay(surface.hdc());
    }
    EXPECT_GT(ChangedBounds(direct, 0xFFFFFFFFu).width(), 80);
    EXPECT_TRUE(replayed == direct) << "the replayed image differs from the direct drawing";
}

// A text's glyphs are in the text colour, its cell in the background colour when the mode is
// OPAQUE and left as it was when it is TRANSPARENT.
TEST(QtSurface, TextsTakeTheTextColourAndTheBackgroundModeAndColour) {
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(kGrey);
        CFont font;
        font.CreateFont(24, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
        {
            QtSurface surface(&image);
            SelectFont(surface.hdc(), &font);
            SetTextColor(surface.hdc(), RGB(200, 0, 0));
            SetBkColor(surface.hdc(), RGB(255, 255, 0));
            SetBkMode(surface.hdc(), mode);
            TextOutA(surface.hdc(), 4, 4, "WM", 2);
        }
        int red = 0, black = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 60 && c.blue() < 60;
                black += qGray(c.rgb()) < 40;
            }
        }
        EXPECT_GT(red, 30);
        EXPECT_EQ(black, 0);
        EXPECT_EQ(image.pixel(4, 4), mode == OPAQUE ? 0xFFFFFF00u : kGrey);
    }
}

// A wide-character text draws its Unicode characters in the cell their advances make, as an
// 8-bit text does its own.
TEST(QtSurface, WideTextsDrawTheirUnicodeCharacters) {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(kGrey);
    CFont font;
    font.CreateFont(18, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
    const std::u16string text = u"\u0394t \u2192 x\u00B2";  // "Δt → x²"
    int advance = 0;
    {
        QtSurface surface(&image);
        SelectFont(surface.hdc(), &font);
        advance = CellWidth(surface.CurrentFont(), text);
        TextOutW(surface.hdc(), 10, 10, text.data(), static_cast<int>(text.size()));
        TextOutW(surface.hdc(), 0, 0, text.data(), 0);  // draws nothing
        SIZE extent{};
        ASSERT_EQ(GetTextExtentPoint32W(surface.hdc(), text.data(), static_cast<int>(text.size()),
                                        &extent),
                  TRUE);
        EXPECT_EQ(extent, (SIZE{advance, 17}));  // the cell the text fills
    }
    EXPECT_GT(advance, 40);
    EXPECT_EQ(ChangedBounds(image, kGrey), QRect(10, 10, advance, 17));
}

// A clip limits texts as it limits everything else, on images and on vector devices.
TEST(QtSurface, TheClipLimitsTextsAndVectorDrawing) {
    const auto draw = [](HDC dc) {
        IntersectClipRect(dc, 10, 5, 30, 20);
        CFont font;
        font.CreateFont(24, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
        const CFont* old = SelectFont(dc, &font);
        TextOutA(dc, 2, 2, "WWWW", 4);
        SelectFont(dc, old);
        MoveToEx(dc, 0, 25, nullptr);
        LineTo(dc, 39, 0);
        Rectangle(dc, 0, 0, 40, 30);
    };
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(kGrey);
    {
        QtSurface surface(&image);
        draw(surface.hdc());
    }
    EXPECT_EQ(ChangedBounds(image, kGrey), QRect(10, 5, 20, 15));
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, 40, 30));
    {
        QtSurface surface(&picture);
        draw(surface.hdc());
    }
    QImage drawn(40, 30, QImage::Format_RGB32);
    drawn.fill(kGrey);
    {
        QPainter painter(&drawn);
        painter.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(ChangedBounds(drawn, kGrey), QRect(10, 5, 20, 15));
}

// A widget rendered through a painter that turns it: the surface cannot write the painter's
// image itself, and paints its pixels over it through the painter, each pen and brush as on an
// image.
TEST(QtSurface, ReferenceDrawingsThroughATurnedPainter) {
    CheckAllReferences([](const Trace& trace, int w, int h) {
        TraceWidget widget(trace);
        widget.resize(w, h);
        QImage turned(h, w, QImage::Format_RGB32);
        turned.fill(Qt::white);
        {
            QPainter painter(&turned);
            painter.translate(h, 0);
            painter.rotate(90);
            widget.render(&painter);
        }
        return turned.transformed(QTransform().rotate(-90));
    });
}

// On a vector device a styled pen's dashes are segments where the pixel rule puts them, with
// the gaps in the background colour; a wide pen is a stroke of its width, in its colour; the
// brush fills the inside and PS_NULL draws no outline.
TEST(QtSurface, VectorDevicesDrawPensAndBrushes) {
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, 60, 30));
    {
        QtSurface surface(&picture);
        HDC dc = surface.hdc();
        CPen dotted, wide;
        dotted.CreatePen(PS_DOT, 1, RGB(0, 0, 255));
        wide.CreatePen(PS_SOLID, 4, RGB(255, 0, 0));
        CBrush green;
        green.CreateSolidBrush(RGB(0, 160, 0));
        SelectPen(dc, &dotted);
        MoveToEx(dc, 2, 2, nullptr);
        LineTo(dc, 14, 2);
        SelectPen(dc, &wide);
        MoveToEx(dc, 10, 10, nullptr);
        LineTo(dc, 50, 10);
        SelectPen(dc, GetStockPen(NULL_PEN));
        SelectBrush(dc, &green);
        Rectangle(dc, 30, 20, 34, 24);
    }
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(kGrey);
    {
        QPainter painter(&image);
        painter.drawPicture(0, 0, picture);
    }
    // The dots of row 2 (3 on, 3 off, gaps white), the wide line's rows 8..11 in its middle,
    // the inside of the rectangle without a pen: columns 30..32 of rows 20..22.
    std::string dots;
    for (int x = 1; x <= 14; ++x) {
        const QRgb v = image.pixel(x, 2);
        dots += v == 0xFF0000FFu ? 'b' : (v == 0xFFFFFFFFu ? 'w' : '.');
    }
    EXPECT_EQ(dots, ".bbbwwwbbbwww.");
    for (int y = 7; y <= 12; ++y) {
        EXPECT_EQ(image.pixel(30, y), y >= 8 && y <= 11 ? 0xFFFF0000u : kGrey) << y;
    }
    EXPECT_EQ(ChangedBounds(image.copy(26, 16, 12, 12), kGrey), QRect(4, 4, 3, 3));
    EXPECT_EQ(image.pixel(31, 21), 0xFF00A000u);
}

}  // namespace

namespace {

// An SVG names each text's family so that other programs show the same faces: the Liberation
// family of the face, then a generic one; never the program's own family names, which only the
// program has. (A PDF carries the glyphs themselves.)
TEST(QtSurface, SvgTextsNameTheFontsOwnFamilyThenAGenericOne) {
    const struct {
        const char* face;
        const char* family;
    } cases[] = {{"Times New Roman", "Liberation Serif, serif"},
                 {"Arial", "Liberation Sans, sans-serif"},
                 {"Courier New", "Liberation Mono, monospace"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        PictureSettings settings;
        settings.format = PictureSettings::Format::kSvg;
        settings.size = QSize(80, 40);
        QByteArray svg;
        CFont font;
        font.CreateFont(16, 0, 0, 0, 700, 1, 0, 0, 0, 0, 0, 2, 0, c.face);
        ASSERT_EQ(EncodePicture(
                      settings,
                      [&](HDC dc) {
                          SelectFont(dc, &font);
                          TextOutA(dc, 2, 2, "Hg", 2);
                          SelectFont(dc, &Surface::DefaultFont());
                      },
                      &svg),
                  PictureResult::kWritten);
        EXPECT_TRUE(svg.contains(QByteArray("font-family=\"") + c.family + "\"")) << svg.data();
        EXPECT_FALSE(svg.contains("Korrin")) << svg.data();
    }
}

}  // namespace
