// The "GBox settings" dialog, driven like a user: typing into the edits, clicking the buttons
// and check boxes, pressing keys, while its modal run is open.

#include "dialogs/dlggbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <array>
#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/ui/platform_services.h"
#include "res/resource_module.h"
#include "tests/support/dialog_driver.h"

namespace {

// Every setting of a box that the dialog edits, for comparing boxes as a whole.
struct Settings {
    std::array<int, 4> pct;       // left, top, right, bottom
    std::array<double, 4> world;  // xMin, yMin, xMax, yMax
    std::array<int, 6> ticks;     // x, y count; x, y length; x, y digits
    std::array<int, 5> flags;     // round scales, ticks, labels, fat border, visible
    std::string title;
    friend bool operator==(const Settings&, const Settings&) = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
    out << "pct";
    for (int v : s.pct) out << ' ' << v;
    out << " world";
    for (double v : s.world) out << ' ' << v;
    out << " ticks";
    for (int v : s.ticks) out << ' ' << v;
    out << " flags";
    for (int v : s.flags) out << ' ' << v;
    return out << " title \"" << s.title << '"';
}

Settings Read(const GBox& box) {
    Settings s{};
    box.GetScreenPercent(&s.pct[0], &s.pct[1], &s.pct[2], &s.pct[3]);
    box.GetWorld(&s.world[0], &s.world[1], &s.world[2], &s.world[3]);
    box.GetTicks(&s.ticks[0], &s.ticks[1], &s.ticks[2], &s.ticks[3], &s.ticks[4], &s.ticks[5]);
    s.flags = {box.m_roundScales, box.m_showTicks, box.m_showLabels, box.m_fatBorder,
               box.m_visible};
    s.title = box.m_title.str();
    return s;
}

// Remembers how each modal run ended.
class TestDlg : public CDlgGBox {
public:
    int DoModal() override {
        lastResult = CDlgGBox::DoModal();
        return lastResult;
    }
    int lastResult = 0;
};

class GBoxDialogTest : public testing::Test {
protected:
    void SetUp() override { InstallPlatformServices(kKorrinResources); }

    // One EditBox run on m_box with script driving the open dialog.
    void Edit(std::function<void()> script) {
        WhenOpen(m_dlg, std::move(script));
        m_dlg.EditBox(&m_box);
    }

    void TypeWorldX(const char* xMin, const char* xMax) {
        Type(m_dlg, IDC_WORLD_XMIN, xMin);
        Type(m_dlg, IDC_WORLD_XMAX, xMax);
    }

    MessageRecorder m_messages;
    GBox m_box;
    TestDlg m_dlg;
};

TEST_F(GBoxDialogTest, FreshBoxShowsItsDefaults) {
    struct Shown {
        int id;
        const char* text;
    };
    constexpr Shown kShown[] = {
        {IDC_PCT_LEFT, "50"},     {IDC_PCT_TOP, "10"},      {IDC_PCT_RIGHT, "90"},
        {IDC_PCT_BOTTOM, "90"},   {IDC_WORLD_XMIN, "-0.5"}, {IDC_WORLD_XMAX, "1"},
        {IDC_WORLD_YMIN, "-1"},   {IDC_WORLD_YMAX, "1"},    {IDC_TITLE_TEXT, "tobrel"},
        {IDC_TICK_X_NUMBER, "4"}, {IDC_TICK_Y_NUMBER, "8"}, {IDC_TICK_X_WIDTH, "4"},
        {IDC_TICK_Y_WIDTH, "4"},  {IDC_TICK_X_DIGITS, "2"}, {IDC_TICK_Y_DIGITS, "2"},
    };
    constexpr int kChecks[] = {IDC_CHECK_VISIBLE, IDC_CHECK_FAT_BORDER, IDC_CHECK_SHOW_LABELS,
                               IDC_CHECK_SHOW_TICKS, IDC_CHECK_ROUND_SCALES};
    Edit([&] {
        for (const Shown& s : kShown) {
            SCOPED_TRACE(s.id);
            ASSERT_NE(EditOf(m_dlg, s.id), nullptr);
            EXPECT_EQ(EditOf(m_dlg, s.id)->text().toStdString(), s.text);
        }
        for (int id : kChecks) {
            ASSERT_NE(CheckOf(m_dlg, id), nullptr);
            EXPECT_TRUE(CheckOf(m_dlg, id)->isChecked()) << id;
        }
        EXPECT_EQ(FocusedId(m_dlg), IDOK);  // the first tab stop
        EXPECT_EQ(m_dlg.GetDialogWindow()->windowTitle().toStdString(), "GBox settings");
        Click(m_dlg, IDCANCEL);
    });
}

TEST_F(GBoxDialogTest, ClosingWithoutChangeStoresTheLoadedSettings) {
    struct Case {
        const char* name;
        std::function<void(CDialog&)> close;
        int result;
    };
    const Case kCases[] = {
        {"OkButton", [](CDialog& d) { Click(d, IDOK); }, IDOK},
        {"EnterInAnEdit",
         [](CDialog& d) { QTest::keyClick(EditOf(d, IDC_WORLD_YMIN), Qt::Key_Return); }, IDOK},
        {"EnterOnACheckBox",
         [](CDialog& d) { QTest::keyClick(d.GetDlgItem(IDC_CHECK_VISIBLE), Qt::Key_Enter); }, IDOK},
        {"EnterOnCancel",
         [](CDialog& d) {
             d.GetDlgItem(IDCANCEL)->setFocus();
             QTest::keyClick(d.GetDlgItem(IDCANCEL), Qt::Key_Return);
         },
         IDCANCEL},
        {"CancelButton", [](CDialog& d) { Click(d, IDCANCEL); }, IDCANCEL},
        {"Escape", [](CDialog& d) { QTest::keyClick(EditOf(d, IDC_TITLE_TEXT), Qt::Key_Escape); },
         IDCANCEL},
        {"CloseButton", [](CDialog& d) { d.GetDialogWindow()->close(); }, IDCANCEL},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_box = GBox();
        m_dlg.lastResult = 0;
        Edit([&] { c.close(m_dlg); });
        EXPECT_EQ(m_dlg.lastResult, c.result);
        EXPECT_EQ(Read(m_box), Read(GBox()));
    }
    EXPECT_TRUE(m_messages.texts.empty());
}

// With round-scales set, every store rounds the window again, OK or Cancel: 0.04..3.14 becomes
// 0..3.2 (step 0.1), the next store makes that 0..4 (step 1), which then stays.
TEST_F(GBoxDialogTest, EveryStoreRoundsAgain) {
    Edit([&] {
        TypeWorldX("0.04", "3.14");
        Click(m_dlg, IDOK);
    });
    EXPECT_DOUBLE_EQ(Read(m_box).world[0], 0.0);
    EXPECT_DOUBLE_EQ(Read(m_box).world[2], 3.2);
    for (int closeId : {IDCANCEL, IDOK}) {
        Edit([&] { Click(m_dlg, closeId); });
        EXPECT_EQ(Read(m_box).world[0], 0.0) << closeId;
        EXPECT_EQ(Read(m_box).world[2], 4.0) << closeId;
    }
    EXPECT_EQ(Read(m_box).world[1], -1.0);  // -1..1 is round already
    EXPECT_EQ(Read(m_box).world[3], 1.0);
}

// The flag ticked or cleared in a run governs the rounding from the next store on; the store
// of that run is rounded by the flag the box had before it.
TEST_F(GBoxDialogTest, RoundScalesChoiceTakesEffectAtTheNextStore) {
    struct Case {
        const char* name;
        int flagBefore;
        double firstX[2];   // after typing 0.03..9.97 and toggling the check box
        double secondX[2];  // after typing 0.03..9.97 again
    };
    constexpr Case kCases[] = {
        {"Ticked", 0, {0.03, 9.97}, {0.0, 10.0}},
        {"Cleared", 1, {0.0, 10.0}, {0.03, 9.97}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_box = GBox();
        m_box.m_roundScales = c.flagBefore;
        Edit([&] {
            Click(m_dlg, IDC_CHECK_ROUND_SCALES);
            TypeWorldX("0.03", "9.97");
            Click(m_dlg, IDOK);
        });
        EXPECT_EQ(m_box.m_roundScales, c.flagBefore == 0 ? 1 : 0);
        EXPECT_EQ(Read(m_box).world[0], c.firstX[0]);
        EXPECT_EQ(Read(m_box).world[2], c.firstX[1]);
        Edit([&] {
            TypeWorldX("0.03", "9.97");
            Click(m_dlg, IDOK);
        });
        EXPECT_EQ(Read(m_box).world[0], c.secondX[0]);
        EXPECT_EQ(Read(m_box).world[2], c.secondX[1]);
    }
}

// A refused field: OK reports it once per exchange run (twice), the dialog stays open with
// that field focused and its text selected, and Cancel then leaves the box as it was: a
// refused value never reaches it.
TEST_F(GBoxDialogTest, RefusedFieldsKeepTheDialogOpen) {
    const std::string kLongTitle(65, 't');
    struct Case {
        const char* name;
        int id;
        const char* typed;  // null: type nothing
        std::string message;
    };
    const Case kCases[] = {
        {"PercentZero", IDC_PCT_BOTTOM, "0",
         "0 is out of range. Please enter an integer from 1 to 100."},
        {"Percent101", IDC_PCT_LEFT, "101",
         "101 is out of range. Please enter an integer from 1 to 100."},
        {"PercentEmpty", IDC_PCT_TOP, "", "This field is empty. Please enter an integer."},
        {"PercentBeyond32Bits", IDC_PCT_RIGHT, "99999999999",
         "\"99999999999\" is too large for an integer. Please enter an integer from -2147483648 "
         "to 2147483647."},
        {"WorldText", IDC_WORLD_XMIN, "abc",
         "\"abc\" is not a number. Please enter a number such as 2.5 or -1e-3."},
        {"WorldNaN", IDC_WORLD_XMAX, "nan",
         "\"nan\" is not a finite number. Please enter a number such as 2.5 or -1e-3."},
        {"WorldInfinity", IDC_WORLD_YMIN, "-inf",
         "\"-inf\" is not a finite number. Please enter a number such as 2.5 or -1e-3."},
        {"WorldOverflow", IDC_WORLD_YMAX, "1e999",
         "\"1e999\" is too large or too close to zero to be held as a number. Please enter a "
         "number such as 2.5 or -1e-3."},
        {"WorldEmpty", IDC_WORLD_YMAX, "", "This field is empty. Please enter a number."},
        {"TickText", IDC_TICK_X_NUMBER, "4x",
         "\"4x\" is not an integer. Please enter a whole number, such as 42."},
        {"TickBeyond32Bits", IDC_TICK_Y_DIGITS, "-2147483649",
         "\"-2147483649\" is too large for an integer. Please enter an integer from -2147483648 "
         "to 2147483647."},
        {"Title65", IDC_TITLE_TEXT, nullptr,
         "The text is 65 characters long. Please enter no more than 64 characters."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_box = GBox();
        if (c.typed == nullptr) m_box.m_title = kLongTitle.c_str();  // set by the program
        const Settings before = Read(m_box);
        m_messages.texts.clear();
        Edit([&] {
            if (c.typed != nullptr) Type(m_dlg, c.id, c.typed);
            Click(m_dlg, IDOK);
            ASSERT_TRUE(m_dlg.GetDialogWindow()->isVisible());
            EXPECT_EQ(m_messages.texts, std::vector<std::string>(2, c.message));
            EXPECT_EQ(FocusedId(m_dlg), c.id);
            QLineEdit* edit = EditOf(m_dlg, c.id);
            EXPECT_EQ(edit->selectedText(), edit->text());
            Click(m_dlg, IDCANCEL);
        });
        EXPECT_EQ(m_dlg.lastResult, IDCANCEL);
        EXPECT_EQ(Read(m_box), before);
    }
}

// Values that pass the dialog reach the box's setters, which repair or keep them.
TEST_F(GBoxDialogTest, AcceptedValuesReachTheSetters) {
    const std::string k64(64, 'a');
    const std::string k70(70, 'b');
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> typed;
        std::vector<int> clicked;
        std::function<void(Settings&)> expect;  // applied to the defaults
    };
    const Case kCases[] = {
        {"PercentBounds",
         {{IDC_PCT_LEFT, "1"}, {IDC_PCT_TOP, "1"}, {IDC_PCT_RIGHT, "100"}, {IDC_PCT_BOTTOM, "100"}},
         {},
         [](Settings& s) {
             s.pct = {1, 1, 100, 100};
         }},
        {"LeftAboveRightIsRepaired",
         {{IDC_PCT_LEFT, "60"}, {IDC_PCT_RIGHT, "40"}},
         {},
         [](Settings& s) {
             s.pct = {1, 10, 40, 90};
         }},
        {"ReversedWorldIsKept",
         {{IDC_WORLD_XMIN, "5"}, {IDC_WORLD_XMAX, "2"}},
         {},
         [](Settings& s) {
             s.world[0] = 5.0;
             s.world[2] = 2.0;
         }},
        {"BlanksAroundNumbers",
         {{IDC_WORLD_YMIN, "  -2 "}, {IDC_WORLD_YMAX, " 3"}, {IDC_TICK_Y_NUMBER, " 5  "}},
         {},
         [](Settings& s) {
             s.world[1] = -2.0;
             s.world[3] = 3.0;
             s.ticks[1] = 5;
         }},
        {"AnyTickSettings",
         {{IDC_TICK_X_NUMBER, "0"},
          {IDC_TICK_Y_NUMBER, "-3"},
          {IDC_TICK_X_WIDTH, "-1"},
          {IDC_TICK_Y_WIDTH, "2147483647"},
          {IDC_TICK_X_DIGITS, "7"},
          {IDC_TICK_Y_DIGITS, "-2147483648"}},
         {},
         [](Settings& s) { s.ticks = {0, -3, -1, INT_MAX, 7, INT_MIN}; }},
        {"Title64", {{IDC_TITLE_TEXT, k64}}, {}, [&](Settings& s) { s.title = k64; }},
        {"TitleTypingStopsAt64",
         {{IDC_TITLE_TEXT, k70}},
         {},
         [&](Settings& s) { s.title = k70.substr(0, 64); }},
        {"FlagsCleared",
         {},
         {IDC_CHECK_VISIBLE, IDC_CHECK_FAT_BORDER, IDC_CHECK_SHOW_LABELS, IDC_CHECK_SHOW_TICKS},
         [](Settings& s) {
             s.flags = {1, 0, 0, 0, 0};
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_box = GBox();
        Edit([&] {
            for (const auto& [id, text] : c.typed) Type(m_dlg, id, QString::fromStdString(text));
            for (int id : c.clicked) Click(m_dlg, id);
            Click(m_dlg, IDOK);
        });
        EXPECT_EQ(m_dlg.lastResult, IDOK);
        Settings expected = Read(GBox());
        c.expect(expected);
        EXPECT_EQ(Read(m_box), expected);
    }
    EXPECT_TRUE(m_messages.texts.empty());
}

// OK without a change stores exactly what was loaded, for values with many digits too, and for
// a title with any bytes a program put in it (a zero byte, Latin-1 letters).
TEST_F(GBoxDialogTest, ShownValuesComeBackUnchanged) {
    m_box.m_roundScales = 0;
    m_box.SetWorld(0.1 + 0.2, -1.0 / 3.0, 123456.789012345, 1e-300);
    m_box.SetTicks(INT_MIN, INT_MAX, -7, 0, 15, -1);
    constexpr std::string_view kTitle("  spaced\0 title \xe9", 17);
    m_box.m_title = CString(kTitle);
    const Settings before = Read(m_box);
    Edit([&] { Click(m_dlg, IDOK); });
    EXPECT_EQ(m_dlg.lastResult, IDOK);
    EXPECT_EQ(Read(m_box), before);
}

// A refused OK has already read the fields before the refused one; Cancel stores them with the
// rest as loaded.
TEST_F(GBoxDialogTest, CancelAfterARefusedOkStoresTheFieldsBeforeIt) {
    m_box.m_roundScales = 0;
    Edit([&] {
        Type(m_dlg, IDC_PCT_BOTTOM, "80");       // exchanged first
        Type(m_dlg, IDC_WORLD_XMAX, "7");        // 5th
        Type(m_dlg, IDC_WORLD_XMIN, "seven");    // 6th: refused
        Type(m_dlg, IDC_TITLE_TEXT, "changed");  // 9th
        Type(m_dlg, IDC_TICK_X_DIGITS, "3");     // 14th
        Click(m_dlg, IDC_CHECK_ROUND_SCALES);    // 20th
        Click(m_dlg, IDOK);
        EXPECT_EQ(m_messages.texts.size(), 2u);
        EXPECT_EQ(FocusedId(m_dlg), IDC_WORLD_XMIN);
        Click(m_dlg, IDCANCEL);
    });
    // The defaults with the two fields exchanged before the refused one; the round-scales flag
    // stays off, so x max is stored as typed.
    Settings expected = Read(GBox());
    expected.pct[3] = 80;
    expected.world[2] = 7.0;
    expected.flags[0] = 0;
    EXPECT_EQ(Read(m_box), expected);
}

TEST_F(GBoxDialogTest, PercentFieldsTakeDigitsOnly) {
    struct Field {
        int id;
        bool digitsOnly;
    };
    constexpr Field kFields[] = {
        {IDC_PCT_LEFT, true},    {IDC_PCT_TOP, true},        {IDC_PCT_RIGHT, true},
        {IDC_PCT_BOTTOM, true},  {IDC_WORLD_XMIN, false},    {IDC_WORLD_YMAX, false},
        {IDC_TITLE_TEXT, false}, {IDC_TICK_X_NUMBER, false}, {IDC_TICK_Y_DIGITS, false},
    };
    Edit([&] {
        for (const Field& f : kFields) {
            SCOPED_TRACE(f.id);
            Type(m_dlg, f.id, "7a-.5 ");
            QLineEdit* edit = EditOf(m_dlg, f.id);
            EXPECT_EQ(edit->text().toStdString(), f.digitsOnly ? "75" : "7a-.5 ");
            EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask,
                      f.digitsOnly ? Qt::AlignHCenter : Qt::AlignLeft);
        }
        Click(m_dlg, IDCANCEL);
    });
}

TEST_F(GBoxDialogTest, TabWalksTheTemplateOrder) {
    const std::vector<int> kOrder = {IDCANCEL,
                                     IDC_WORLD_XMIN,
                                     IDC_WORLD_XMAX,
                                     IDC_WORLD_YMIN,
                                     IDC_WORLD_YMAX,
                                     IDC_PCT_LEFT,
                                     IDC_PCT_TOP,
                                     IDC_PCT_RIGHT,
                                     IDC_PCT_BOTTOM,
                                     IDC_TITLE_TEXT,
                                     IDC_CHECK_VISIBLE,
                                     IDC_CHECK_FAT_BORDER,
                                     IDC_CHECK_SHOW_LABELS,
                                     IDC_CHECK_SHOW_TICKS,
                                     IDC_TICK_X_NUMBER,
                                     IDC_TICK_X_WIDTH,
                                     IDC_TICK_X_DIGITS,
                                     IDC_TICK_Y_NUMBER,
                                     IDC_TICK_Y_WIDTH,
                                     IDC_TICK_Y_DIGITS,
                                     IDC_CHECK_ROUND_SCALES,
                                     IDOK};
    Edit([&] {
        ASSERT_EQ(FocusedId(m_dlg), IDOK);
        std::vector<int> visited;
        for (size_t i = 0; i < kOrder.size(); ++i) {
            QTest::keyClick(m_dlg.GetDialogWindow()->focusWidget(), Qt::Key_Tab);
            visited.push_back(FocusedId(m_dlg));
        }
        EXPECT_EQ(visited, kOrder);
        QTest::keyClick(m_dlg.GetDialogWindow()->focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(FocusedId(m_dlg), IDC_CHECK_ROUND_SCALES);
        // Tabbing into an edit selects its text, so typing replaces it.
        QTest::keyClick(m_dlg.GetDialogWindow()->focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(EditOf(m_dlg, IDC_TICK_Y_DIGITS)->selectedText().toStdString(), "2");
        Click(m_dlg, IDCANCEL);
    });
}

}  // namespace
