// The seam's primitives on a 1024 x 1024 RGB32 image through the Qt surface, each beside the
// floor (the same pixels stored by a plain loop) and plain QPainter (antialiasing off) on an
// image of the same size: short lines, long lines, single pixels, rectangles, texts (no
// floor: it draws no glyphs), and lines from inside to points near the corners of the 32-bit
// plane, of which only the part inside may cost anything.

#include <QPainter>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/suite/support.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pen.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_surface.h"

namespace bench {
namespace {

constexpr int kSide = 1024;

struct Segment {
    POINT from, to;
};

// Segments of up to 8 pixels in every direction inside the image, like a plotted polyline.
std::vector<Segment> ShortSegments(size_t count) {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> position(8, kSide - 9), step(-8, 8);
    std::vector<Segment> out(count);
    for (Segment& s : out) {
        s.from = POINT{position(random), position(random)};
        s.to = POINT{s.from.x + step(random), s.from.y + step(random)};
    }
    return out;
}

// Segments between any two pixels of the image: a few hundred pixels each.
std::vector<Segment> LongSegments(size_t count) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> position(0, kSide - 1);
    std::vector<Segment> out(count);
    for (Segment& s : out) {
        s.from = POINT{position(random), position(random)};
        s.to = POINT{position(random), position(random)};
    }
    return out;
}

// Segments from inside the image to points within 64 of a corner of the 32-bit plane.
std::vector<Segment> FarSegments(size_t count) {
    std::mt19937 random(2);
    std::uniform_int_distribution<int> position(0, kSide - 1), near(0, 63);
    std::vector<Segment> out(count);
    for (Segment& s : out) {
        s.from = POINT{position(random), position(random)};
        const bool left = random() % 2, top = random() % 2;
        s.to = POINT{left ? -2147483647 - 1 + near(random) : 2147483647 - near(random),
                     top ? -2147483647 - 1 + near(random) : 2147483647 - near(random)};
    }
    return out;
}

std::vector<RECT> Rectangles(size_t count) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> position(0, kSide - 41), size(2, 40);
    std::vector<RECT> out(count);
    for (RECT& r : out) {
        r.left = position(random);
        r.top = position(random);
        r.right = r.left + size(random);
        r.bottom = r.top + size(random);
    }
    return out;
}

// The pixels of a plot: a column sweep with a wandering row.
inline int PlotRow(int64_t i) { return static_cast<int>((i * 7 + (i >> 10) * 13) & (kSide - 1)); }
inline int PlotColumn(int64_t i) { return static_cast<int>(i & (kSide - 1)); }

// One primitive case: what it draws, `count` items per iteration, on the surface, by hand and
// with QPainter. A missing floor is a case without one.
struct Primitives {
    const char* group;
    int64_t count;
    benchmark::TimeUnit unit;
    std::function<void(HDC)> surface;
    std::function<void(Picture&)> floor;
    std::function<void(QPainter&)> painter;
};

void OnSurface(benchmark::State& state, const Primitives& c) {
    Picture picture(kSide, kSide);
    QtSurface surface(&picture.image);
    for (auto _ : state) {
        c.surface(surface.hdc());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.count);
}

void OnFloor(benchmark::State& state, const Primitives& c) {
    Picture picture(kSide, kSide);
    {
        Picture measured(kSide, kSide);
        {
            QtSurface surface(&measured.image);
            c.surface(surface.hdc());
        }
        c.floor(picture);
        if (!CheckFloor(state, picture.image, measured.image)) return;
    }
    for (auto _ : state) {
        c.floor(picture);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.count);
}

void WithQPainter(benchmark::State& state, const Primitives& c) {
    Picture picture(kSide, kSide);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    for (auto _ : state) {
        c.painter(painter);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.count);
}

std::function<void(HDC)> SurfaceLines(const std::vector<Segment>& segments) {
    return [&segments](HDC dc) {
        for (const Segment& s : segments) {
            MoveToEx(dc, s.from.x, s.from.y, nullptr);
            LineTo(dc, s.to.x, s.to.y);
        }
    };
}

// The lines in a pen of the style and width (the surface's pen put back after them), and with
// QPainter in the pen it takes to look alike: round caps and joins, Qt's dashes of the same
// lengths.
std::function<void(HDC)> SurfaceLinesInPen(const std::vector<Segment>& segments, int style,
                                           int width) {
    return [&segments, style, width](HDC dc) {
        CPen pen;
        pen.CreatePen(style, width, 0x0000A0);
        const CPen* previous = SelectPen(dc, &pen);
        for (const Segment& s : segments) {
            MoveToEx(dc, s.from.x, s.from.y, nullptr);
            LineTo(dc, s.to.x, s.to.y);
        }
        SelectPen(dc, previous);
    };
}

std::function<void(QPainter&)> PainterLinesInPen(const std::vector<Segment>& segments,
                                                 Qt::PenStyle style, int width) {
    return [&segments, style, width](QPainter& painter) {
        QPen pen(QColor(0xA0, 0, 0), width, style, Qt::RoundCap, Qt::RoundJoin);
        if (style == Qt::CustomDashLine) pen.setDashPattern({18, 6});
        painter.setPen(pen);
        for (const Segment& s : segments) {
            painter.drawLine(QLineF(s.from.x, s.from.y, s.to.x, s.to.y));
        }
        painter.setPen(QPen(Qt::black, 0));
    };
}

std::function<void(Picture&)> FloorLines(const std::vector<Segment>& segments) {
    return [&segments](Picture& p) {
        const PixelBuffer pixels = p.buffer();
        for (const Segment& s : segments) FloorLine(pixels, s.from, s.to, kBlack);
    };
}

std::function<void(QPainter&)> PainterLines(const std::vector<Segment>& segments) {
    return [&segments](QPainter& painter) {
        for (const Segment& s : segments) painter.drawLine(s.from.x, s.from.y, s.to.x, s.to.y);
    };
}

// The visible pixels of the far lines, found once: the floor stores just these, so the far
// case's time beyond the floor's is what its invisible parts cost.
const std::vector<uint32_t>& FarLineOffsets(const std::vector<Segment>& segments) {
    static const std::vector<uint32_t> offsets = [&] {
        std::vector<uint32_t> out;
        for (const Segment& s : segments) {
            ForEachLinePixel(ClipLine(s.from, s.to, kSide, kSide), [&](int x, int y) {
                out.push_back(static_cast<uint32_t>(y * kSide + x));
            });
        }
        return out;
    }();
    return offsets;
}

const CFont& TextFont() {
    static const CFont* font = [] {
        auto* f = new CFont;  // lives for the run
        f->CreateFont(14, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
        return f;
    }();
    return *font;
}

constexpr char kText[] = "x = 12.500";

[[maybe_unused]] const bool registered = [] {
    static const auto shortLines = ShortSegments(1'000'000);
    static const auto longLines = LongSegments(10'000);
    static const auto farLines = FarSegments(1000);
    static const auto rectangles = Rectangles(100'000);
    constexpr int64_t kPixels = 1'000'000;
    constexpr int64_t kTexts = 10'000;
    static const std::vector<Primitives> cases = {
        {"Lines/Short", static_cast<int64_t>(shortLines.size()), benchmark::kMillisecond,
         SurfaceLines(shortLines), FloorLines(shortLines), PainterLines(shortLines)},
        {"Lines/Long", static_cast<int64_t>(longLines.size()), benchmark::kMillisecond,
         SurfaceLines(longLines), FloorLines(longLines), PainterLines(longLines)},
        {"Lines/Far", static_cast<int64_t>(farLines.size()), benchmark::kMicrosecond,
         SurfaceLines(farLines),
         [](Picture& p) {
             // The image's stride is its width here (RGB32, 1024 pixels).
             for (const uint32_t offset : FarLineOffsets(farLines)) p.bits[offset] = kBlack;
         },
         [](QPainter& painter) {
             for (const Segment& s : farLines) {
                 painter.drawLine(QLineF(s.from.x, s.from.y, s.to.x, s.to.y));
             }
         }},
        // A dashed pen, and a pen three pixels wide, on long lines and on the far ones.
        {"Lines/Dashed", static_cast<int64_t>(longLines.size()), benchmark::kMillisecond,
         SurfaceLinesInPen(longLines, PS_DASH, 1), nullptr,
         PainterLinesInPen(longLines, Qt::CustomDashLine, 0)},
        {"Lines/Wide", static_cast<int64_t>(longLines.size()), benchmark::kMillisecond,
         SurfaceLinesInPen(longLines, PS_SOLID, 3), nullptr,
         PainterLinesInPen(longLines, Qt::SolidLine, 3)},
        {"Lines/FarWide", static_cast<int64_t>(farLines.size()), benchmark::kMicrosecond,
         SurfaceLinesInPen(farLines, PS_SOLID, 3), nullptr,
         PainterLinesInPen(farLines, Qt::SolidLine, 3)},
        {"SetPixel", kPixels, benchmark::kMillisecond,
         [](HDC dc) {
             for (int64_t i = 0; i < kPixels; ++i)
                 SetPixel(dc, PlotColumn(i), PlotRow(i), 0x0000FF);
         },
         [](Picture& p) {
             const PixelBuffer pixels = p.buffer();
             for (int64_t i = 0; i < kPixels; ++i) {
                 FloorPut(pixels, PlotColumn(i), PlotRow(i), 0xFFFF0000u);
             }
         },
         [](QPainter& painter) {
             painter.setPen(QPen(QColor(255, 0, 0), 0));
             for (int64_t i = 0; i < kPixels; ++i) painter.drawPoint(PlotColumn(i), PlotRow(i));
             painter.setPen(QPen(Qt::black, 0));
         }},
        {"Rectangles", static_cast<int64_t>(rectangles.size()), benchmark::kMillisecond,
         [](HDC dc) {
             for (const RECT& r : rectangles) Rectangle(dc, r.left, r.top, r.right, r.bottom);
         },
         [](Picture& p) {
             for (const RECT& r : rectangles) FloorRectangle(p.bits, p.stride, r);
         },
         [](QPainter& painter) {
             // An aliased QPainter rectangle covers one more column and row than its size.
             for (const RECT& r : rectangles) {
                 painter.drawRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
             }
         }},
        {"Texts", kTexts, benchmark::kMillisecond,
         [](HDC dc) {
             const CFont* previous = SelectFont(dc, &TextFont());
             for (int64_t i = 0; i < kTexts; ++i) {
                 TextOutA(dc, PlotColumn(i * 37) % (kSide - 80), PlotRow(i), kText,
                          sizeof kText - 1);
             }
             SelectFont(dc, previous);
         },
         nullptr,
         [](QPainter& painter) {
             // The same work as the surface, in the Qt font of the same file and em (the one
             // vector devices draw with): measure, fill the cell, draw the glyphs.
             static const QtFont mapped =
                 *MakeQtFont(TextFont().GetLogicalFont(), painter.device());
             painter.setFont(mapped.font);
             for (int64_t i = 0; i < kTexts; ++i) {
                 const QString text = QString::fromLatin1(kText, sizeof kText - 1);
                 const int x = PlotColumn(i * 37) % (kSide - 80), y = PlotRow(i);
                 painter.fillRect(
                     QRect(x, y, mapped.metrics.horizontalAdvance(text), mapped.cellHeight),
                     Qt::white);
                 painter.drawText(x, y + mapped.ascent, text);
             }
         }},
    };
    for (const Primitives& c : cases) {
        const std::string group = std::string(c.group) + "/";
        // clang-format off
        Register(group + "Surface", [&c](benchmark::State& s) { OnSurface(s, c); }, c.unit);
        if (c.floor) Register(group + "Floor", [&c](benchmark::State& s) { OnFloor(s, c); }, c.unit);
        Register(group + "QPainter", [&c](benchmark::State& s) { WithQPainter(s, c); }, c.unit);
        // clang-format on
    }
    return true;
}();

}  // namespace
}  // namespace bench
