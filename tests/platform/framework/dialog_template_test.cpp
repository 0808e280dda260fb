// Dialog units.

#include "platform/framework/dialog_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 6, 4), 8);    // 7.5
    EXPECT_EQ(MulDiv(-5, 6, 4), -8);  // -7.5
    EXPECT_EQ(MulDiv(5, -6, 4), -8);
    EXPECT_EQ(MulDiv(7, 13, 8), 11);            // 11.375
    EXPECT_EQ(MulDiv(1 << 30, 8, 8), 1 << 30);  // the product needs more than 32 bits
}

TEST(DialogUnits, MapDialogRectMapsEdges) {
    struct Case {
        const char* name;
        RECT du;
        DialogBaseUnits units;
        RECT px;
    };
    const Case kCases[] = {
        // 115 * 6 / 4 = 172.5, 148 * 13 / 8 = 240.5, 165 * 6 / 4 = 247.5, 162 * 13 / 8 = 263.25.
        {"OkButtonAt6x13", {115, 148, 165, 162}, {6, 13}, {173, 241, 248, 263}},
        {"OkButtonAt6x12", {115, 148, 165, 162}, {6, 12}, {173, 222, 248, 243}},
        {"ClientAt8x16", {0, 0, 211, 169}, {8, 16}, {0, 0, 422, 338}},
        // Edges, not sizes: 1..2 by 1..3 units give 1.5..3 by 1.5..4.5 pixels, so 2, 2, 3, 5;
        // mapping the size instead would make the 1-unit width 2 pixels and the right edge 4.
        {"EdgesNotSizes", {1, 1, 2, 3}, {6, 12}, {2, 2, 3, 5}},
        {"Negative", {-3, -3, 0, 0}, {6, 12}, {-5, -5, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapDialogRect(c.du, c.units), c.px);
    }
}

}  // namespace
