// The picture output: what the settings put into each format's file, and the failures it reports
// without painting or with an empty file.

#include "platform/qt/picture_output.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "platform/gdi/gdi.h"

namespace {

constexpr QSize kSize(40, 30);

// A red pixel at (1, 2) on a 40 x 30 picture; counts the paints.
struct RedPixel {
    int* paints;
    void operator()(HDC hdc) const {
        ++*paints;
        SetPixel(hdc, 1, 2, RGB(255, 0, 0));
    }
};

PictureSettings Settings(PictureSettings::Format format, bool onWhite = false) {
    PictureSettings settings;
    settings.format = format;
    settings.size = kSize;
    settings.onWhite = onWhite;
    return settings;
}

// A text as the PDF's document information has it: UTF-16, big-endian, after its byte order mark.
QByteArray PdfText(const char* ascii) {
    QByteArray text("\xFE\xFF");
    for (const char* c = ascii; *c != '\0'; ++c) {
        text += '\0';
        text += *c;
    }
    return text;
}

// The SVG's title, and whether its first drawing (after title, description and definitions) is
// a white rectangle of the whole picture.
struct SvgFacts {
    QString title;
    bool whiteGround = false;
};

SvgFacts ReadSvg(const QByteArray& svg) {
    SvgFacts facts;
    QXmlStreamReader xml(svg);
    int depth = 0;
    bool first = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) --depth;
        if (!xml.isStartElement()) continue;
        ++depth;
        const QStringView name = xml.name();
        if (depth == 2 && name == QLatin1String("title")) {
            facts.title = xml.readElementText();
            --depth;
        } else if (depth == 2 && first && name != QLatin1String("desc") &&
                   name != QLatin1String("defs")) {
            first = false;
            const QXmlStreamAttributes a = xml.attributes();
            facts.whiteGround =
                name == QLatin1String("rect") && a.value("x") == QLatin1String("0") &&
                a.value("y") == QLatin1String("0") && a.value("width") == QLatin1String("40") &&
                a.value("height") == QLatin1String("30") &&
                a.value("fill") == QLatin1String("#ffffff");
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return facts;
}

TEST(PictureOutput, PngHasThePaintsPixelsOnWhiteWhenAskedFor) {
    int paints = 0;
    QByteArray file;
    ASSERT_EQ(
        EncodePicture(Settings(PictureSettings::Format::kPng, true), RedPixel{&paints}, &file),
        PictureResult::kWritten);
    EXPECT_EQ(paints, 1);
    QImage expected(kSize, QImage::Format_RGB32);
    expected.fill(Qt::white);
    expected.setPixel(1, 2, 0xFFFF0000u);
    EXPECT_TRUE(QImage::fromData(file, "PNG").convertToFormat(QImage::Format_RGB32) == expected);
}

TEST(PictureOutput, SvgHasTheTitleAndGroundAskedFor) {
    struct Case {
        const char* name;
        std::optional<QString> title;
        bool onWhite;
    };
    const Case cases[] = {
        {"TitledOnWhite", QStringLiteral("a picture"), true},
        {"TitledTransparent", QStringLiteral("another"), false},
        {"UntitledOnWhite", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSettings settings = Settings(PictureSettings::Format::kSvg, c.onWhite);
        settings.title = c.title;
        int paints = 0;
        QByteArray file;
        ASSERT_EQ(EncodePicture(settings, RedPixel{&paints}, &file), PictureResult::kWritten);
        EXPECT_EQ(paints, 1);
        const SvgFacts svg = ReadSvg(file);
        if (c.title) {
            EXPECT_EQ(svg.title, *c.title);
        }
        EXPECT_EQ(svg.whiteGround, c.onWhite);
    }
}

TEST(PictureOutput, PdfHasTheTitleAndCreatorAskedFor) {
    PictureSettings settings = Settings(PictureSettings::Format::kPdf);
    settings.title = QStringLiteral("box");
    settings.creator = QStringLiteral("maker");
    int paints = 0;
    QByteArray file;
    ASSERT_EQ(EncodePicture(settings, RedPixel{&paints}, &file), PictureResult::kWritten);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(file.contains("/MediaBox [0 0 40.000000 30.000000]"));
    EXPECT_TRUE(file.contains("/Title (" + PdfText("box") + ")"));
    EXPECT_TRUE(file.contains("/Creator (" + PdfText("maker") + ")"));
}

// Markers in an SVG: the blocks of one colour set one after another are one path, so a long
// series is not an element per point; a pixel of the same colour between them does not part
// them, a block of another colour does. The drawing shows the PNG's pixels exactly.
TEST(PictureOutput, SvgGathersTheBlocksOfOneColourIntoOnePath) {
    const auto paint = [](HDC hdc) {
        for (int i = 0; i < 12; ++i) SetPixelSquare(hdc, 2 + 3 * i, 4 + i % 3, 1, RGB(200, 0, 0));
        SetPixel(hdc, 39, 0, RGB(200, 0, 0));
        for (int i = 0; i < 8; ++i) SetPixelSquare(hdc, 3 + 4 * i, 20, 1, RGB(0, 0, 200));
        SetPixelSquare(hdc, 10, 26, 2, RGB(200, 0, 0));
    };
    QByteArray svg, png;
    ASSERT_EQ(EncodePicture(Settings(PictureSettings::Format::kSvg, true), paint, &svg),
              PictureResult::kWritten);
    ASSERT_EQ(EncodePicture(Settings(PictureSettings::Format::kPng, true), paint, &png),
              PictureResult::kWritten);
    EXPECT_EQ(svg.count("<path"), 3);  // red, blue, red again
    EXPECT_EQ(svg.count("<rect"), 1);  // the white ground
    QImage drawn(kSize, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    {
        QPainter painter(&drawn);
        renderer.render(&painter);
    }
    EXPECT_TRUE(drawn == QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32));
}

// No pixels for the image: nothing is painted or written. A device that takes no bytes: the
// PNG writer's failure, and the SVG's own write after its white ground.
TEST(PictureOutput, FailuresPaintNothingOrLeaveNoFile) {
    int paints = 0;
    PictureSettings empty = Settings(PictureSettings::Format::kPng, true);
    empty.size = QSize(0, 30);
    QByteArray file("left from before");
    EXPECT_EQ(EncodePicture(empty, RedPixel{&paints}, &file), PictureResult::kNoImage);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(file.isEmpty());

    for (const PictureSettings::Format format :
         {PictureSettings::Format::kPng, PictureSettings::Format::kSvg}) {
        QByteArray bytes;
        QBuffer readOnly(&bytes);
        ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
        EXPECT_EQ(WritePicture(Settings(format, true), RedPixel{&paints}, &readOnly),
                  PictureResult::kNotEncoded);
        EXPECT_TRUE(bytes.isEmpty());
    }
}

}  // namespace
