// CDialog itself: the window built from a template, its font and dialog units, icons, and the
// exchanges of a modal run.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include "platform/framework/resources.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_font.h"
#include "res/dlg_gbox_template.h"
#include "tests/support/dialog_driver.h"

namespace {

// The lambda is handed over before DoModal, and its checks run during that call, because the
// window exists only while the dialog runs. It captures by reference, so everything it uses must
// outlive DoModal.
TEST(DialogWindow, ControlsSitAtTheirDialogUnits) {
    CDialog dlg(&kGBoxDialogTemplate);
    WhenOpen(dlg, [&] {
        const DialogBaseUnits units = dlg.GetBaseUnits();
        // 211 by 169 is written out here, so a change to the template's size must be made here
        // too. The rectangle starts at 0,0, which makes its right and bottom the client's width
        // and height.
        const RECT client = MapDialogRect(RECT{0, 0, 211, 169}, units);
        EXPECT_EQ(dlg.GetDialogWindow()->size(), QSize(client.right, client.bottom));
        for (const DialogControl& c : kGBoxDialogTemplate.controls) {
            // Controls with IDC_STATIC may share that id, so GetDlgItem could not tell which one
            // is meant.
            if (c.id == IDC_STATIC) continue;
            SCOPED_TRACE(c.id);
            // The far edges are mapped as x + cx and y + cy, so rounding falls on the edges and
            // not on the width and height.
            const RECT r = MapDialogRect(RECT{c.x, c.y, c.x + c.cx, c.y + c.cy}, units);
            const QRect g = dlg.GetDlgItem(c.id)->geometry();
            EXPECT_EQ(g.left(), r.left);
            // QRect's right and bottom are the last pixel inside, RECT's the first one outside,
            // hence the + 1.
            EXPECT_EQ(g.right() + 1, r.right);
            // The sum of the two edges is twice the middle, so a difference of 1 is half a pixel.
            // A box mapped to rows 10 up to 20 that grows to end at 21 gives 31 against 30 and
            // passes.
            if (c.kind == ControlKind::AutoCheckBox) {
                // Check boxes may grow about their middle to fit the check mark.
                EXPECT_LE(std::abs(g.top() + g.bottom() + 1 - (r.top + r.bottom)), 1);
                EXPECT_GE(g.height(), r.bottom - r.top);
            } else {
                EXPECT_EQ(g.top(), r.top);
                EXPECT_EQ(g.bottom() + 1, r.bottom);
            }
        }
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetDialogWindow(), nullptr);  // the window lives for one run
}

// A dialog made by id finds its template in the resource module when it needs it, so it may be
// made before the program hands its resources over.
TEST(DialogWindow, TemplateByIdComesFromTheModuleSetWhenItRuns) {
    // These are static because kModule is constexpr and leads to them by address, which must then
    // be a constant.
    static constexpr DialogControl kControls[] = {
        {IDOK, ControlKind::DefPushButton, 10, 10, 50, 14, "OK", WS_CHILD | WS_VISIBLE}};
    static constexpr DialogTemplate kSeven{7, "Seven",  100,      50, "MS Sans Serif",
                                           8, WS_POPUP, kControls};
    static constexpr const DialogTemplate* kDialogs[] = {&kSeven};
    static constexpr ResourceModule kModule{.dialogs = kDialogs};
    // The module is shared by the whole program, so it is put back at the end. The checks here are
    // EXPECTs, which go on after a failure, so that last line is still reached.
    const ResourceModule* saved = GetResourceModule();
    SetResourceModule(nullptr);
    CDialog seven(7);
    const CDialog other(8);
    EXPECT_EQ(seven.GetTemplate(), nullptr);
    SetResourceModule(&kModule);
    // The same object found nothing a moment ago, so an earlier miss must not be remembered.
    EXPECT_EQ(seven.GetTemplate(), &kSeven);
    EXPECT_EQ(other.GetTemplate(), nullptr);
    // Copied out during the run, since the window is gone once DoModal returns.
    QString caption;
    WhenOpen(seven, [&] { caption = seven.GetDialogWindow()->windowTitle(); });
    EXPECT_EQ(seven.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, QStringLiteral("Seven"));
    SetResourceModule(saved);
}

// The dialog's pixel size follows its font: twice the point size, about twice the base units.
TEST(DialogWindow, DialogUnitsFollowTheFont) {
    const DialogBaseUnits small = GetDialogBaseUnits(DialogFont("MS Sans Serif", 8));
    const DialogBaseUnits large = GetDialogBaseUnits(DialogFont("MS Sans Serif", 16));
    EXPECT_GE(small.cx, 5);
    EXPECT_GE(small.cy, 11);
    // Font sizes round to whole pixels, so doubling is only approximate: 6 and 13 would pass, as
    // 12 is within 3.25 of 13.
    EXPECT_NEAR(2.0 * small.cx, large.cx, 0.25 * large.cx);
    EXPECT_NEAR(2.0 * small.cy, large.cy, 0.25 * large.cy);

    constexpr DialogControl kControls[] = {
        {IDOK, ControlKind::DefPushButton, 10, 10, 50, 14, "OK", WS_CHILD | WS_VISIBLE}};
    const DialogTemplate kLarge{1, "Large", 100, 50, "MS Sans Serif", 16, WS_POPUP, kControls};
    CDialog dlg(&kLarge);
    WhenOpen(dlg, [&] {
        EXPECT_EQ(dlg.GetBaseUnits().cx, large.cx);
        // A horizontal dialog unit is a quarter of the base width: with a base of 14, 100 units
        // are 350 pixels.
        EXPECT_EQ(dlg.GetDialogWindow()->width(), MulDiv(100, large.cx, 4));
    });
    dlg.DoModal();
}

// QFontInfo reports the font really used, whereas QFont's own family would only repeat the one
// asked for.
TEST(DialogWindow, PlatformFontBecomesKorrinSans) {
    EXPECT_EQ(QFontInfo(DialogFont("MS Sans Serif", 8)).family().toStdString(), "Korrin Sans");
}

// The control's last field, 128, is the id the provider is asked for. The label must measure 32 by
// 32 in each case, even when no icon is found.
TEST(DialogWindow, IconControlShowsTheProvidedIcon) {
    constexpr DialogControl kControls[] = {
        {IDC_STATIC, ControlKind::Icon, 11, 17, 20, 20, "", WS_CHILD | WS_VISIBLE | SS_ICON, 128},
    };
    const DialogTemplate kAbout{100, "About", 100, 60, "MS Sans Serif", 8, WS_POPUP, kControls};
    QPixmap red(32, 32);
    red.fill(Qt::red);
    struct Case {
        const char* name;
        DialogIconProvider provider;
        bool shown;
    };
    const Case kCases[] = {
        {"NoProvider", nullptr, false},
        {"Known", [&](int id) { return id == 128 ? QIcon(red) : QIcon(); }, true},
        {"Unknown", [&](int id) { return id == 129 ? QIcon(red) : QIcon(); }, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const DialogIconProvider previous = SetDialogIconProvider(c.provider);
        CDialog dlg(&kAbout);
        WhenOpen(dlg, [&] {
            auto* icon = dlg.GetDialogWindow()->findChild<QLabel*>();
            // A failed ASSERT leaves only this lambda, so the provider is still restored after
            // DoModal.
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(!icon->pixmap().isNull(), c.shown);
            EXPECT_EQ(icon->size(), QSize(32, 32));
        });
        dlg.DoModal();
        SetDialogIconProvider(previous);
    }
}

// A dialog that counts its exchanges and refuses its one field while refuse is set.
class CountingDlg : public CDialog {
public:
    // The base is constructed before this class's own members, so the template has to be static to
    // be ready by then.
    CountingDlg() : CDialog(&kTemplate) {}
    int loads = 0;
    int saves = 0;
    int value = 5;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // Counted before the field is checked, so a refused save counts as well.
        ++(pDX->m_bSaveAndValidate ? saves : loads);
        DDX_Text(pDX, 10, value);
        // The range check directly follows the exchange of the field it belongs to. It accepts 7
        // and refuses 12.
        DDV_MinMaxInt(pDX, value, 0, 9);
    }

private:
    static constexpr DialogControl kControls[] = {
        {IDOK, ControlKind::DefPushButton, 10, 30, 40, 14, "OK",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {IDCANCEL, ControlKind::PushButton, 60, 30, 40, 14, "Cancel",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {10, ControlKind::Edit, 10, 10, 40, 12, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    };
    static constexpr DialogTemplate kTemplate{1, "Count",  110,      50, "MS Sans Serif",
                                              8, WS_POPUP, kControls};
};

TEST(DialogRun, OkSavesAndClosesOnlyOnSuccessCancelNeverSaves) {
    struct Case {
        const char* name;
        const char* typed;  // null: no change
        bool okFirst;       // press OK before Cancel
        int result;
        int saves;
        int value;
        size_t messages;
    };
    // In the last case OK counts one save, 12 is refused with one message and the window stays
    // open; Cancel then ends the run with value still 5.
    constexpr Case kCases[] = {
        {"Ok", "7", true, IDOK, 1, 7, 0},
        {"Cancel", "7", false, IDCANCEL, 0, 5, 0},
        {"RefusedOkThenCancel", "12", true, IDCANCEL, 1, 5, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        CountingDlg dlg;
        WhenOpen(dlg, [&] {
            EXPECT_EQ(EditOf(dlg, 10)->text().toStdString(), "5");
            Type(dlg, 10, c.typed);
            if (c.okFirst) Click(dlg, IDOK);
            // A successful OK has already closed the window, so Cancel is pressed only if it is
            // still showing.
            if (dlg.GetDialogWindow()->isVisible()) Click(dlg, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        // One load even after a refused OK: the field is not filled again from value.
        EXPECT_EQ(dlg.loads, 1);
        EXPECT_EQ(dlg.saves, c.saves);
        EXPECT_EQ(dlg.value, c.value);
        EXPECT_EQ(messages.texts.size(), c.messages);
    }
}

}  // namespace
