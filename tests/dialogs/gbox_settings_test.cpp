// The settings dialog's record without the dialog: which box setting each member takes and gives
// back, and the order of the store, which decides the rounding. The box here has a different
// value in every setting, the flags too (any nonzero int is on), so a member loaded from or
// stored into the wrong setting shows.

#include "dialogs/gbox_settings.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const GBoxSettings& s, std::ostream* out) {
    *out << "pct L" << s.m_pctLeft << " T" << s.m_pctTop << " R" << s.m_pctRight << " B"
         << s.m_pctBottom << ", world x " << s.m_worldXMin << ".." << s.m_worldXMax << " y "
         << s.m_worldYMin << ".." << s.m_worldYMax << ", title \"" << s.m_titleText.c_str()
         << "\", visible " << s.m_checkVisible << " fat " << s.m_checkFatBorder << " labels "
         << s.m_checkShowLabels << " ticks " << s.m_checkShowTicks << " round "
         << s.m_checkRoundScales << ", ticks x " << s.m_tickXNumber << "/" << s.m_tickXWidth << "%/"
         << s.m_tickXDigits << " y " << s.m_tickYNumber << "/" << s.m_tickYWidth << "%/"
         << s.m_tickYDigits;
}

namespace {

GBox DistinctBox() {
    GBox box;
    box.m_roundScales = 0;  // the world window as given
    box.SetScreenPercent(11, 12, 83, 94);
    box.SetWorld(-1.5, -2.25, 3.5, 4.75);
    box.SetTicks(5, 6, 7, 8, 1, 3);
    box.m_title = "distinct";
    box.m_visible = 2;
    box.m_fatBorder = 3;
    box.m_showLabels = 4;
    box.m_showTicks = 5;
    box.m_roundScales = 6;
    return box;
}

// DistinctBox's settings, member by member.
const GBoxSettings kDistinct{
    .m_pctBottom = 94,
    .m_pctRight = 83,
    .m_pctLeft = 11,
    .m_pctTop = 12,
    .m_worldXMax = 3.5,
    .m_worldXMin = -1.5,
    .m_worldYMax = 4.75,
    .m_worldYMin = -2.25,
    .m_titleText = "distinct",
    .m_checkVisible = 2,
    .m_checkFatBorder = 3,
    .m_checkShowLabels = 4,
    .m_checkShowTicks = 5,
    .m_tickXDigits = 1,
    .m_tickYDigits = 3,
    .m_tickXNumber = 5,
    .m_tickYNumber = 6,
    .m_tickXWidth = 7,
    .m_tickYWidth = 8,
    .m_checkRoundScales = 6,
};

TEST(GBoxSettings, LoadFromBoxTakesEachSettingIntoItsMember) {
    GBoxSettings settings;
    settings.LoadFromBox(DistinctBox());
    EXPECT_EQ(settings, kDistinct);
}

TEST(GBoxSettings, StoreToBoxGivesEachMemberToItsSettingThroughTheSetters) {
    GBox box;
    box.m_roundScales = 0;  // so the store keeps the world window as given
    kDistinct.StoreToBox(&box);
    GBoxSettings stored;
    stored.LoadFromBox(box);
    EXPECT_EQ(stored, kDistinct);

    // The percentages go through SetScreenPercent, which repairs a left not below the right.
    GBoxSettings repaired = kDistinct;
    repaired.m_pctLeft = 60;
    repaired.m_pctRight = 40;
    repaired.StoreToBox(&box);
    int left = 0, top = 0, right = 0, bottom = 0;
    box.GetScreenPercent(&left, &top, &right, &bottom);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 40);
}

// SetWorld runs before the round-scales flag is written, so the flag the box had decides.
TEST(GBoxSettings, StoreRoundsTheWorldByTheFlagTheBoxHadBefore) {
    struct Case {
        const char* name;
        int boxFlag;
        int check;
        double xMin, xMax;  // stored from 0.04..3.14
    };
    const Case cases[] = {
        {"SetBeforeClearedNow", 1, 0, 0.0, 3.2},
        {"ClearBeforeSetNow", 0, 1, 0.04, 3.14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBox box;
        box.m_roundScales = c.boxFlag;
        GBoxSettings settings;
        settings.LoadFromBox(box);
        settings.m_worldXMin = 0.04;
        settings.m_worldXMax = 3.14;
        settings.m_checkRoundScales = c.check;
        settings.StoreToBox(&box);
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        box.GetWorld(&xMin, &yMin, &xMax, &yMax);
        EXPECT_DOUBLE_EQ(xMin, c.xMin);
        EXPECT_DOUBLE_EQ(xMax, c.xMax);
        EXPECT_EQ(box.m_roundScales, c.check);
    }
}

}  // namespace
