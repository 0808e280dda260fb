// The text type: construction, copies, concatenation and formatting.

#include "platform/gdi/text.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, ConstructionCopiesAndAssignment) {
    const CString empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_STREQ(empty.c_str(), "");
    // The cast gives the null the type const char*; a null pointer must make the same empty text
    // as no argument at all.
    EXPECT_STREQ(CString(static_cast<const char*>(nullptr)).c_str(), "");

    CString a("abc");
    CString b(a);
    b = "xy";
    EXPECT_STREQ(a.c_str(), "abc");  // copies share nothing
    EXPECT_EQ(b.GetLength(), 2);
    const CString& same = a;  // a reference: clang would take a = a for a slip
    a = same;
    EXPECT_STREQ(a.c_str(), "abc");

    const CString joined = a + b;
    EXPECT_STREQ(joined.c_str(), "abcxy");
    EXPECT_EQ(joined.GetLength(), 5);
}

TEST(CString, FormatFollowsCRules) {
    struct Case {
        const char* name;
        CString text;
        const char* expected;
    };
    // At two decimals -0.0001 rounds to zero but keeps its sign, hence "-0.00". "%0500d" pads the
    // 7 with zeros to 500 characters; its expected text is null, so the loop skips it.
    const Case cases[] = {
        {"FixedWidthPrecision", FormatText("x =%5.4f y=%5.4f", 0.0, -1.25), "x =0.0000 y=-1.2500"},
        {"Integers", FormatText("Px=%d     Py=%d", 507, -3), "Px=507     Py=-3"},
        {"NegativeZero", FormatText("%.2f", -0.0001), "-0.00"},
        {"Empty", FormatText("%s", ""), ""},
        {"Long", FormatText("%0500d", 7), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected != nullptr) {
            EXPECT_STREQ(c.text.c_str(), c.expected);
        }
    }
    // Long is found by its position, so a case added before it in the table moves this index.
    EXPECT_EQ(cases[4].text.GetLength(), 500);

    CString s("old");
    // Format replaces the old contents; nothing of "old" may stay in front of the result.
    s.Format("%s-%d", "new", 3);
    EXPECT_STREQ(s.c_str(), "new-3");
}

}  // namespace
