// korrin-render's vector pictures: an SVG that parses as XML with straight line elements, real
// texts and the picture's size, which draws the frame where the PNG has it; a PDF of one page of
// the picture's size.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <string>

#include "tool_run.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(RenderFormats, SvgIsWellFormedWithLinesAndTexts) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("s.svg");
    const ToolRun run = RunRender({"--size", "800x600", "-o", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    const QByteArray bytes = ReadAll(svg);

    QXmlStreamReader xml(bytes);
    std::map<QString, int> elements;
    std::set<QString> texts;
    QString rootViewBox;
    QString firstChild;
    QString firstFill;
    QString firstNamespace;
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QString name = xml.name().toString();
            ++elements[name];
            if (name == "svg") rootViewBox = xml.attributes().value("viewBox").toString();
            const bool preamble = name == "title" || name == "desc" || name == "defs";
            if (depth == 2 && firstChild.isEmpty() && !preamble) {
                firstChild = name;
                firstFill = xml.attributes().value("fill").toString();
                firstNamespace = xml.namespaceUri().toString();
            }
            if (name == "text") texts.insert(xml.readElementText());
        }
        if (xml.isEndElement()) --depth;
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(rootViewBox, "0 0 800 600");
    EXPECT_EQ(firstChild, "rect") << "a white background under all drawing";
    EXPECT_EQ(firstFill, "#ffffff");
    EXPECT_EQ(firstNamespace, "http://www.w3.org/2000/svg");
    // The axes, ticks and the curve's segments are lines: far more than a handful.
    EXPECT_GT(elements["polyline"] + elements["line"] + elements["path"], 100);
    for (const char* t : {"tobrel", "Origin", "x =0.0000 y=0.0000", "Px=0     Py=0", "-0.50"}) {
        EXPECT_TRUE(texts.count(t)) << t;
    }
}

// Drawn back at its own size, the SVG has the frame where the PNG has it: dark along the frame's
// edges, white just inside and outside them.
TEST(RenderFormats, SvgDrawsTheFrameWhereThePngHasIt) {
    QTemporaryDir dir;
    ASSERT_EQ(RunRender({"--size", "400x300", "--no-fat", "-o", dir.filePath("s.svg")}).status, 0);
    ASSERT_EQ(RunRender({"--size", "400x300", "--no-fat", "-o", dir.filePath("s.png")}).status, 0);
    QSvgRenderer renderer(dir.filePath("s.svg"));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 400, 300));
    QImage drawn(400, 300, QImage::Format_RGB32);
    drawn.fill(Qt::red);  // the picture must cover it all
    {
        QPainter painter(&drawn);
        renderer.render(&painter);
    }
    const QImage png(dir.filePath("s.png"));
    // The frame spans 200..360 by 30..270 (its right and bottom edges are pixel 359 and 269).
    struct Probe {
        int x, y;
        bool dark;
    };
    const Probe probes[] = {{200, 100, true},  {359, 100, true},  {300, 30, true}, {300, 269, true},
                            {203, 100, false}, {356, 100, false}, {5, 295, false}, {395, 5, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(qGray(png.pixel(p.x, p.y)) < 128, p.dark);
        EXPECT_EQ(qGray(drawn.pixel(p.x, p.y)) < 128, p.dark);
        if (!p.dark) {
            EXPECT_EQ(drawn.pixel(p.x, p.y) & 0xFFFFFFu, 0xFFFFFFu);
        }
    }
}

TEST(RenderFormats, PdfHasOnePageOfThePicturesSize) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("s.PDF");
    const ToolRun run = RunRender({"--size", "640x480", "-o", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page/") + bytes.count("/Type /Page "),
              1);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 640.000000 480.000000]"));
    EXPECT_TRUE(bytes.contains("/Creator"));
}

}  // namespace
