// A plot laid out from its texts: at every size, each text lies inside the client and no two
// labels of an axis overlap; the titles keep clear of the labels; the legend lies in its corner.
// Measured by the recording surface's estimate (half a cell a character), so the rectangles of
// the texts are known here.

#include "gbox/plot_layout.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "gbox/box_fonts.h"
#include "gbox/legend.h"
#include "platform/gdi/recording_surface.h"

namespace {

struct TextBox {
    std::string line;
    int64_t left, top, right, bottom;  // right and bottom excluded
};

// A surface that records its texts' rectangles by the estimate it measures them with.
class TextBoxes final : public Surface {
public:
    std::vector<TextBox> texts;

protected:
    void OnTextOut(int x, int y, std::string_view text) override {
        Add(x, y, static_cast<int64_t>(text.size()), std::string(text));
    }
    void OnTextOutW(int x, int y, std::u16string_view text) override {
        Add(x, y, static_cast<int64_t>(text.size()), "(wide)");
    }
    void OnSelectFont(const LogicalFont&) override {}

private:
    void Add(int x, int y, int64_t characters, std::string what) {
        if (characters == 0) return;
        SIZE cell{};
        const std::u16string some(static_cast<size_t>(characters), u'x');
        GetTextExtentPoint32W(hdc(), some.data(), static_cast<int>(characters), &cell);
        if (CurrentFont().escapement == 900) {  // runs upward from (x, y)
            texts.push_back({what, x, y - cell.cx, x + cell.cy, y});
        } else {
            texts.push_back({what, x, y, x + cell.cx, y + cell.cy});
        }
    }
};

bool Overlap(const TextBox& a, const TextBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(PlotLayout, TextsStayInsideAndApartAtEverySize) {
    const struct {
        const char* name;
        int width, height;
        double xMin, xMax, yMin, yMax;
        AxisScale y;
    } cases[] = {
        {"Small", 200, 150, 0, 10, -1, 1, AxisScale::kLinear},
        {"Window", 640, 480, -0.29, 0.83, 0, 1, AxisScale::kLinear},
        {"FullScreen", 1920, 1080, 0, 1e15, -1e-7, 1e-7, AxisScale::kLinear},
        {"NearAQuadrillion", 400, 300, 1e15, 1e15 + 100, 0, 1, AxisScale::kLinear},
        {"LogSmall", 200, 150, 0, 10, 1e-5, 1e6, AxisScale::kLogarithmic},
        {"Wide", 500, 300, -8e307, 8e307, -DBL_MAX / 4, DBL_MAX / 4, AxisScale::kLinear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBox box;
        box.m_roundScales = 0;
        box.SetAxisScales(AxisScale::kLinear, c.y);
        box.SetWorld(c.xMin, c.yMin, c.xMax, c.yMax);
        const PlotTexts texts{u"A title for the plot", u"time (s)", u"amplitude"};
        TextBoxes surface;
        const SIZE client{c.width, c.height};
        const RECT frame = LayOutPlot(surface.hdc(), box, client, texts);
        ASSERT_LT(frame.left, frame.right);
        ASSERT_LT(frame.top, frame.bottom);
        {
            BoxFontSelection fonts(surface.hdc());
            fonts.Select(kFrameFont);
            box.DrawFrame(surface.hdc());
        }
        const size_t labels = surface.texts.size();
        EXPECT_GE(labels, 4u);  // two on each axis at least
        DrawPlotTitles(surface.hdc(), box, client, texts);
        for (const TextBox& t : surface.texts) {
            SCOPED_TRACE(t.line);
            EXPECT_GE(t.left, 0);
            EXPECT_GE(t.top, 0);
            EXPECT_LE(t.right, c.width);
            EXPECT_LE(t.bottom, c.height);
        }
        for (size_t i = 0; i < surface.texts.size(); ++i) {
            for (size_t j = i + 1; j < surface.texts.size(); ++j) {
                EXPECT_FALSE(Overlap(surface.texts[i], surface.texts[j]))
                    << surface.texts[i].line << " and " << surface.texts[j].line;
            }
        }
    }
}

TEST(PlotLayout, TheLegendLiesInItsCornerOfTheFrame) {
    GBox box;
    TextBoxes surface;
    const RECT frame = LayOutPlot(surface.hdc(), box, SIZE{640, 480}, PlotTexts{});
    const std::vector<LegendEntry> entries{{u"first", SeriesStyle::Line(RGB(0, 0, 255), 2)},
                                           {u"", SeriesStyle()},
                                           {u"second", SeriesStyle::Markers(2, RGB(255, 0, 0))}};
    const RECT topRight = DrawLegend(surface.hdc(), box, entries, LegendCorner::kTopRight);
    EXPECT_EQ(topRight.right, frame.right - 6);
    EXPECT_EQ(topRight.top, frame.top + 6);
    const RECT bottomLeft = DrawLegend(surface.hdc(), box, entries, LegendCorner::kBottomLeft);
    EXPECT_EQ(bottomLeft.left, frame.left + 6);
    EXPECT_EQ(bottomLeft.bottom, frame.bottom - 6);
    EXPECT_EQ(surface.texts.size(), 4u);  // two named rows, twice
    EXPECT_EQ(DrawLegend(surface.hdc(), box, {{u"", SeriesStyle()}}, LegendCorner::kTopLeft),
              (RECT{0, 0, 0, 0}));
}

}  // namespace
