// The SVG writer: the document goes out as it is painted, a block at a time; it is well-formed
// XML whatever the texts hold; each painter call is the element the header names; and a failed
// write stops it.

#include "platform/qt/svg_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>
#include <map>

namespace {

constexpr QSize kSize(40, 30);

// Takes bytes up to a limit, then refuses every write; counts what it took.
class LimitedDevice : public QIODevice {
public:
    explicit LimitedDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }
    QByteArray bytes;
    int writes = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        ++writes;
        if (bytes.size() + size > m_limit) return -1;
        bytes.append(data, size);
        return size;
    }

private:
    qint64 m_limit;
};

// A drawing of many lines: while the painter is still open, all but the last block of it has
// reached the device.
TEST(SvgWriter, WritesTheDrawingAsItIsPainted) {
    LimitedDevice out(1 << 30);
    SvgWriter svg(&out, QSize(800, 600), 96);
    QPainter painter(&svg);
    painter.setPen(QPen(Qt::black, 0));
    for (int i = 0; i < 20000; ++i) painter.drawLine(i % 800, 0, 799 - i % 800, 599);
    const qsizetype whilePainting = out.bytes.size();
    painter.end();
    EXPECT_TRUE(svg.ok());
    EXPECT_GT(out.bytes.size(), 1000000);
    EXPECT_LE(out.bytes.size() - whilePainting, 64 * 1024 + 200) << "held back more than a block";
    EXPECT_GT(out.writes, 10);
    QXmlStreamReader xml(out.bytes);
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// Each element as it reads back: its name and the attributes that carry the drawing.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    int depth;
};

std::vector<Element> Elements(const QByteArray& svg) {
    std::vector<Element> elements;
    QXmlStreamReader xml(svg);
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) --depth;
        if (!xml.isStartElement()) continue;
        ++depth;
        Element e{xml.name().toString(), xml.attributes(), QString(), depth};
        if (e.name == "text" || e.name == "title") {
            e.text = xml.readElementText();
            --depth;
        }
        elements.push_back(e);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return elements;
}

const Element* Find(const std::vector<Element>& elements, const char* name) {
    for (const Element& e : elements) {
        if (e.name == QLatin1String(name)) return &e;
    }
    ADD_FAILURE() << "no <" << name << ">";
    return nullptr;
}

TEST(SvgWriter, EachCallIsItsElement) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    SvgWriter svg(&out, kSize, 96);
    svg.setTitle(QStringLiteral("a & b"));
    svg.setWhiteGround(true);
    {
        QPainter painter(&svg);
        painter.setPen(QPen(QColor(255, 0, 0), 0));
        painter.drawLine(QPointF(0.5, 1.5), QPointF(10.5, 1.5));
        painter.fillRect(QRect(2, 3, 4, 5), QColor(0, 0, 255));
        painter.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawEllipse(QPointF(20, 15), 4, 2);
        QPainterPath path(QPointF(1, 1));
        path.lineTo(5, 1);
        path.cubicTo(6, 2, 7, 3, 8, 4);
        painter.drawPath(path);
        painter.translate(30, 10);
        painter.rotate(90);
        painter.setPen(QPen(QColor(1, 2, 3), 0));
        painter.drawText(0, 0, QStringLiteral("x<y"));
        painter.resetTransform();
        painter.setClipRect(QRect(0, 0, 20, 20));
        painter.drawImage(QPoint(1, 1), QImage(2, 2, QImage::Format_RGB32));
    }
    ASSERT_TRUE(svg.ok());
    const std::vector<Element> e = Elements(out.data());
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e[0].name, "svg");
    EXPECT_EQ(e[0].attributes.value("viewBox"), QLatin1String("0 0 40 30"));
    EXPECT_EQ(e[0].attributes.value("width"), QLatin1String("10.5833mm"));
    EXPECT_EQ(e[1].name, "title");
    EXPECT_EQ(e[1].text, "a & b");
    EXPECT_EQ(e[2].name, "rect") << "the white ground comes first";
    EXPECT_EQ(e[2].depth, 2);
    EXPECT_EQ(e[2].attributes.value("fill"), QLatin1String("#ffffff"));

    if (const Element* line = Find(e, "polyline")) {
        EXPECT_EQ(line->attributes.value("points"), QLatin1String("0.5,1.5 10.5,1.5"));
        EXPECT_EQ(line->attributes.value("vector-effect"), QLatin1String("non-scaling-stroke"));
    }
    // Every drawing lies in a group that carries its state.
    std::map<QString, QXmlStreamAttributes> group;  // the group around each element's first use
    QXmlStreamAttributes current;
    for (const Element& x : e) {
        if (x.name == "g") current = x.attributes;
        if (x.depth == 3 && !group.count(x.name)) group[x.name] = current;
    }
    EXPECT_EQ(group["polyline"].value("stroke"), QLatin1String("#ff0000"));
    EXPECT_EQ(group["rect"].value("fill"), QLatin1String("#0000ff"));
    EXPECT_EQ(group["ellipse"].value("stroke-width"), QLatin1String("3"));
    EXPECT_EQ(group["ellipse"].value("stroke-linecap"), QLatin1String("round"));
    EXPECT_EQ(group["text"].value("transform"), QLatin1String("matrix(0,1,-1,0,30,10)"));
    EXPECT_TRUE(group["image"].value("clip-path").startsWith(QLatin1String("url(#clip")));
    if (const Element* ellipse = Find(e, "ellipse")) {
        EXPECT_EQ(ellipse->attributes.value("rx"), QLatin1String("4"));
        EXPECT_EQ(ellipse->attributes.value("ry"), QLatin1String("2"));
    }
    if (const Element* path = Find(e, "path")) {
        EXPECT_EQ(path->attributes.value("d"), QLatin1String("M1,1 L5,1 C6,2 7,3 8,4"));
    }
    if (const Element* text = Find(e, "text")) {
        EXPECT_EQ(text->text, "x<y");
        EXPECT_EQ(text->attributes.value("fill"), QLatin1String("#010203"));
    }
    if (const Element* image = Find(e, "image")) {
        EXPECT_TRUE(image->attributes.value("xlink:href")
                        .startsWith(QLatin1String("data:image/png;base64,")));
    }
    Find(e, "clipPath");
}

// Texts are any bytes a program sets (a box's title): the document stays well-formed, each
// character XML cannot hold one U+FFFD.
TEST(SvgWriter, TextsOfAnyCharactersKeepTheDocumentWellFormed) {
    const QString hostile = QString::fromUtf16(u"a\u0001b\u001B[31m&\"'<>\uFFFEc") + QChar(0xD800) +
                            QStringLiteral("\t\u00e9\U0001F600");
    const QString shown = QString::fromUtf16(u"a\uFFFDb\uFFFD[31m&\"'<>\uFFFDc\uFFFD") +
                          QStringLiteral("\t\u00e9\U0001F600");
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    SvgWriter svg(&out, kSize, 96);
    svg.setTitle(hostile);
    {
        QPainter painter(&svg);
        painter.setFont(QFont(hostile));
        painter.drawText(5, 20, hostile);
    }
    const std::vector<Element> e = Elements(out.data());
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[1].text, shown);
    QString texts;
    for (const Element& x : e) {
        if (x.name == "text") texts += x.text;
    }
    // The painter lays a tab out as a gap between text items, not as a character of one.
    EXPECT_EQ(texts, QString(shown).remove(QLatin1Char('\t')));
}

// The device takes the header and then refuses: the writer says so and writes nothing more.
TEST(SvgWriter, AFailedWriteStopsIt) {
    LimitedDevice out(100000);
    SvgWriter svg(&out, QSize(800, 600), 96);
    {
        QPainter painter(&svg);
        painter.setPen(QPen(Qt::black, 0));
        for (int i = 0; i < 20000; ++i) painter.drawLine(0, 0, i % 800, 599);
    }
    EXPECT_FALSE(svg.ok());
    EXPECT_LE(out.bytes.size(), 100000);
    const int writes = out.writes;
    EXPECT_LE(writes, 3) << "went on writing after the failure";
}

}  // namespace
