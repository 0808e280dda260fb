// The Qt surface's primitives on a QImage, each beside the same work done with a plain QPainter
// (antialiasing off) on the same image in the same run, and SetPixel beside a plain loop that
// writes the pixels into memory.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/qt_font.h"
#include "platform/qt_surface.h"

namespace {

// Must stay a power of two, because PlotRow and PlotColumn wrap with the mask kSide - 1. The
// position ranges below are derived from it too.
constexpr int kSide = 1024;

QImage WhiteImage() {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A pen of width 0 is cosmetic, one pixel wide under any transform. The white brush makes drawRect
// fill the inside as well as draw the outline.
void SetUpPainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
}

struct Segment {
    POINT from, to;
};

// Segments of up to 8 pixels in every direction inside the image, like a plotted polyline.
std::vector<Segment> ShortSegments(size_t count) {
    // The fixed seed gives the surface case and the QPainter case the same segments, so their
    // times can be compared.
    std::mt19937 random(1);
    // Both ranges are inclusive: starts lie in 8..1015 and steps in -8..8, so ends lie in 0..1023,
    // still inside the image. Both steps can be 0, which gives a segment without length.
    std::uniform_int_distribution<int> position(8, kSide - 9), step(-8, 8);
    std::vector<Segment> out(count);
    for (Segment& s : out) {
        s.from = POINT{position(random), position(random)};
        s.to = POINT{s.from.x + step(random), s.from.y + step(random)};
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
        // The sums stay within int because they run from left to right: -2147483647 - 1 is the
        // smallest int, and near only moves inward from it. With near = 5 the left end is
        // -2147483643 and the right end 2147483642.
        s.to = POINT{left ? -2147483647 - 1 + near(random) : 2147483647 - near(random),
                     top ? -2147483647 - 1 + near(random) : 2147483647 - near(random)};
    }
    return out;
}

std::vector<RECT> Rectangles(size_t count) {
    std::mt19937 random(3);
    // The largest position is 983 and the largest size 40, so right and bottom reach at most 1023.
    // The smallest size of 2 keeps the width and height that RectanglesQPainter passes, one less
    // than the size, above 0.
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

// The image, the segments and the surface are made before the loop over state, so only the drawing
// is timed. The image is not cleared between iterations; later ones draw over the same pixels.
void ShortLinesSurface(benchmark::State& state) {
    QImage image = WhiteImage();
    const auto segments = ShortSegments(static_cast<size_t>(state.range(0)));
    QtSurface surface(&image);
    HDC dc = surface.hdc();
    for (auto _ : state) {
        for (const Segment& s : segments) {
            // LineTo starts at the current position, and these segments are not joined, so each
            // one sets its own start first.
            MoveToEx(dc, s.from.x, s.from.y, nullptr);
            LineTo(dc, s.to.x, s.to.y);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ShortLinesQPainter(benchmark::State& state) {
    QImage image = WhiteImage();
    const auto segments = ShortSegments(static_cast<size_t>(state.range(0)));
    // Declared after the image, so the painter is destroyed, and its painting ended, before the
    // image goes.
    QPainter painter(&image);
    SetUpPainter(painter);
    for (auto _ : state) {
        for (const Segment& s : segments) {
            painter.drawLine(s.from.x, s.from.y, s.to.x, s.to.y);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The pixels of a plot: a column sweep with a wandering row.
inline int PlotRow(int64_t i) { return static_cast<int>((i * 7 + (i >> 10) * 13) & (kSide - 1)); }
// Runs through 0..1023 and starts again, so i = 1025 gives column 1. In PlotRow, i >> 10 counts
// the finished sweeps: i = 0 gives row 0 and i = 1024 gives (7168 + 13) & 1023 = 13. Without that
// term every sweep would hit the same pixels, since 7 * 1024 is a multiple of 1024.
inline int PlotColumn(int64_t i) { return static_cast<int>(i & (kSide - 1)); }

void SetPixelSurface(benchmark::State& state) {
    QImage image = WhiteImage();
    QtSurface surface(&image);
    HDC dc = surface.hdc();
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            // A COLORREF keeps red in its low byte, so this is the same red as QColor(255, 0, 0)
            // and 0xFFFF0000 in the two cases below.
            SetPixel(dc, PlotColumn(i), PlotRow(i), 0x0000FF);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SetPixelQPainter(benchmark::State& state) {
    QImage image = WhiteImage();
    QPainter painter(&image);
    SetUpPainter(painter);
    // Replaces the black pen from SetUpPainter, so it has to come after that call.
    painter.setPen(QPen(QColor(255, 0, 0), 0));
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            painter.drawPoint(PlotColumn(i), PlotRow(i));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the same pixels written straight into the image's memory, bounds checked.
void SetPixelPlainLoop(benchmark::State& state) {
    QImage image = WhiteImage();
    // bits() detaches a shared image, so the pointer is taken once, before the loop. It stays
    // valid as long as the image is not copied and then modified.
    auto* bits = reinterpret_cast<uint32_t*>(image.bits());
    // bytesPerLine counts bytes; an RGB32 pixel takes 4, which makes this a step in uint32_t
    // units.
    const int stride = static_cast<int>(image.bytesPerLine() / 4);
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            const int x = PlotColumn(i), y = PlotRow(i);
            // As unsigned, a negative coordinate becomes a huge value, so one comparison per axis
            // tests both bounds.
            if (static_cast<unsigned>(x) < kSide && static_cast<unsigned>(y) < kSide) {
                bits[y * stride + x] = 0xFFFF0000u;
            }
        }
        // Makes the compiler treat memory as read here, so that it cannot drop the stores of one
        // iteration because the next overwrites them.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RectanglesSurface(benchmark::State& state) {
    QImage image = WhiteImage();
    const auto rects = Rectangles(static_cast<size_t>(state.range(0)));
    QtSurface surface(&image);
    HDC dc = surface.hdc();
    for (auto _ : state) {
        // Nothing is selected into dc, so the default pen and brush draw; GDI's are black and
        // white, the colours SetUpPainter gives the painter.
        for (const RECT& r : rects) Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RectanglesQPainter(benchmark::State& state) {
    QImage image = WhiteImage();
    const auto rects = Rectangles(static_cast<size_t>(state.range(0)));
    QPainter painter(&image);
    SetUpPainter(painter);
    for (auto _ : state) {
        // An aliased QPainter rectangle covers one more column and row than its size.
        for (const RECT& r : rects) {
            // For left = 10 and right = 14 the width passed is 3, which covers columns 10 to 13
            // and leaves the right edge out.
            painter.drawRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr char kText[] = "x = 12.500";

void TextsSurface(benchmark::State& state) {
    QImage image = WhiteImage();
    CFont font;
    // TextsQPainter creates its font with the same arguments; change both together, or the two
    // cases draw different glyphs.
    font.CreateFont(14, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
    QtSurface surface(&image);
    HDC dc = surface.hdc();
    SelectFont(dc, &font);
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            // The remainder keeps x in 0..943, leaving at least 80 pixels to the right edge: i =
            // 26 gives 962 % 944 = 18. Rows run to 1023, so texts near the bottom are cut off by
            // the image. The length leaves out the terminating zero.
            TextOutA(dc, PlotColumn(i * 37) % (kSide - 80), PlotRow(i), kText, sizeof kText - 1);
        }
    }
    // Takes the local font out of the dc before it is destroyed.
    SelectFont(dc, &Surface::DefaultFont());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TextsQPainter(benchmark::State& state) {
    QImage image = WhiteImage();
    CFont font;
    font.CreateFont(14, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 2, 0x12, "Times New Roman");
    const QtFont mapped = MakeQtFont(font.GetLogicalFont(), &image);  // the surface's glyphs
    // Refers into mapped, which therefore has to live as long as the loop uses the metrics.
    const QFontMetrics& metrics = mapped.metrics;
    QPainter painter(&image);
    SetUpPainter(painter);
    painter.setFont(mapped.font);
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            // Same work as the surface: measure, fill the cell, draw the glyphs.
            const QString text = QString::fromLatin1(kText, sizeof kText - 1);
            const int x = PlotColumn(i * 37) % (kSide - 80), y = PlotRow(i);
            painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), mapped.cellHeight),
                             Qt::white);
            // drawText takes the baseline, while TextOutA by default takes the top of the cell, so
            // the ascent is added.
            painter.drawText(x, y + mapped.ascent, text);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each line runs for about two billion steps, of which only a thousand or so can lie in the image.
// The time therefore shows how the surface reaches the visible part.
void FarLinesSurface(benchmark::State& state) {
    QImage image = WhiteImage();
    const auto segments = FarSegments(static_cast<size_t>(state.range(0)));
    QtSurface surface(&image);
    HDC dc = surface.hdc();
    for (auto _ : state) {
        for (const Segment& s : segments) {
            MoveToEx(dc, s.from.x, s.from.y, nullptr);
            LineTo(dc, s.to.x, s.to.y);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FarLinesQPainter(benchmark::State& state) {
    QImage image = WhiteImage();
    const auto segments = FarSegments(static_cast<size_t>(state.range(0)));
    QPainter painter(&image);
    SetUpPainter(painter);
    for (auto _ : state) {
        for (const Segment& s : segments) {
            // Doubles hold every 32-bit int exactly, and their differences do not overflow here:
            // from 1023 to -2147483648 is -2147484671, outside int.
            painter.drawLine(QLineF(s.from.x, s.from.y, s.to.x, s.to.y));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Arg is what the case reads as state.range(0): the number of items drawn per iteration. The items
// per second stay comparable between cases with different counts.
BENCHMARK(ShortLinesSurface)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ShortLinesQPainter)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SetPixelSurface)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SetPixelQPainter)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SetPixelPlainLoop)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(RectanglesSurface)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RectanglesQPainter)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(TextsSurface)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(TextsQPainter)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FarLinesSurface)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(FarLinesQPainter)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
