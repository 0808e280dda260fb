// The bench's main frame as a real window on the offscreen platform: menu, keys, toolbar,
// status bar, the View toggles, routing, the focus handler and the commands. Commands run from
// the event loop right after their trigger, so the tests process events after each one.

#include "app/mainfrm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/korrin.h"
#include "app/korrin_globals.h"
#include "platform/framework/resources.h"
#include "platform/ui/lock_keys.h"
#include "platform/ui/platform_services.h"
#include "res/resource.h"

namespace {

// The frame with a log of the commands that reach its routing to run, and a set of commands it
// pretends to handle (to show that a key or button works once its command has a handler).
class SpyFrame : public CMainFrame {
public:
    BOOL OnCmdMsg(UINT id, int code) override {
        if (handled.count(id) != 0) {
            if (code == CN_COMMAND) ran.push_back(id);
            return TRUE;
        }
        if (code == CN_COMMAND) ran.push_back(id);
        return CMainFrame::OnCmdMsg(id, code);
    }
    std::set<UINT> handled;
    std::vector<UINT> ran;
};

// Runs script inside the next modal dialog's event loop, as soon as the dialog is up; closes
// whatever the script leaves open, so a failed expectation never leaves the command waiting.
void WhenDialogOpens(std::function<void(QDialog*)> script, int triesLeft = 500) {
    QTimer::singleShot(10, [script = std::move(script), triesLeft]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            if (triesLeft > 0) {
                WhenDialogOpens(std::move(script), triesLeft - 1);
            } else {
                ADD_FAILURE() << "no dialog came up";
            }
            return;
        }
        script(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

QPushButton* ButtonOf(QDialog* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

QStringList LabelsOf(QDialog* dialog) {
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

// Counts the paints a widget gets.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override {
        InstallPlatformServices(g_app.GetResources());
        g_demo = DemoState();
        m_frame = new SpyFrame;
        g_app.m_pMainWnd = m_frame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_window = m_frame->GetSafeHwnd();
        m_frame->MoveWindow(0, 0, 800, 600);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->UpdateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        m_frame->OnIdleUpdate();
    }
    void TearDown() override {
        if (m_window != nullptr) m_frame->DestroyWindow();  // deletes the frame
        g_app.m_pMainWnd = nullptr;
        SetLockKeySource(nullptr);
    }

    QAction* Action(UINT id) const { return m_frame->GetCommandAction(id); }

    // Triggers a command's action, as a click on its item or button does, and lets it run.
    void Trigger(UINT id) {
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr);
        action->trigger();
        QCoreApplication::processEvents();
        m_frame->OnIdleUpdate();
    }

    QSize ViewSize() const {
        RECT r;
        m_frame->m_view.GetClientRect(&r);
        return QSize(r.right, r.bottom);
    }

    QImage ViewPicture() const { return m_frame->m_view.GetSafeHwnd()->grab().toImage(); }

    SpyFrame* m_frame = nullptr;
    QPointer<QWidget> m_window;
};

TEST_F(MainFrameTest, ShowsCaptionIconBarsAndView) {
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("korrin"));
    EXPECT_FALSE(m_window->windowIcon().isNull());
    QMainWindow* site = m_frame->GetDockSite();
    EXPECT_EQ(site->centralWidget(), m_frame->m_view.GetSafeHwnd());
    EXPECT_EQ(site->toolBarArea(m_frame->m_toolBar.GetToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(site->statusBar(), m_frame->m_statusBar.GetStatusBar());
    EXPECT_GT(ViewSize().width(), 600);
    EXPECT_GT(ViewSize().height(), 400);
    EXPECT_EQ(m_frame->GetMainPane(), &m_frame->m_view);
    EXPECT_EQ(m_frame->m_view.GetDlgCtrlID(), IDW_PANE_FIRST);
}

TEST_F(MainFrameTest, PreCreationTakesAwayTheEdgeAndPlainsTheClass) {
    // The framework's frame adds a sunken client edge and a class of its own; the bench's
    // frame takes the edge away and uses a class with no style, cursor, brush or icon.
    CREATESTRUCT base;
    CFrameWnd plain;
    ASSERT_TRUE(plain.PreCreateWindow(base));
    EXPECT_NE(base.dwExStyle & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(m_frame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    const WndClassInfo* info = FindWndClass(m_frame->GetWndClassName().c_str());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->style, 0u);
    EXPECT_EQ(info->cursor, nullptr);
    EXPECT_EQ(info->background, HBRUSH{});
    EXPECT_EQ(info->icon, nullptr);
}

TEST_F(MainFrameTest, MenuBarHoldsTheMenusAndTheirItems) {
    struct Item {
        const char* text;  // null: a separator
        UINT id;
    };
    struct MenuCase {
        const char* title;
        std::vector<Item> items;
    };
    const std::vector<MenuCase> cases = {
        {"&File", {{"E&xit", ID_APP_EXIT}, {"test1", ID_TEST1}, {"test2", ID_TEST2}}},
        {"&Edit",
         {{"&Undo\tCtrl+Z", ID_EDIT_UNDO},
          {nullptr, 0},
          {"Cu&t\tCtrl+X", ID_EDIT_CUT},
          {"&Copy\tCtrl+C", ID_EDIT_COPY},
          {"&Paste\tCtrl+V", ID_EDIT_PASTE}}},
        {"&View", {{"&Toolbar", ID_VIEW_TOOLBAR}, {"&Status Bar", ID_VIEW_STATUS_BAR}}},
        {"&Help", {{"&About korrin...", ID_APP_ABOUT}}},
    };
    const QList<QAction*> bar = m_frame->GetMenuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].title);
        EXPECT_EQ(bar[static_cast<int>(i)]->text(), QString::fromLatin1(cases[i].title));
        QMenu* menu = bar[static_cast<int>(i)]->menu();
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<int>(cases[i].items.size()));
        for (int j = 0; j < items.size(); ++j) {
            const Item& want = cases[i].items[static_cast<size_t>(j)];
            if (want.text == nullptr) {
                EXPECT_TRUE(items[j]->isSeparator());
                continue;
            }
            EXPECT_EQ(items[j]->text(), QString::fromLatin1(want.text));
            EXPECT_EQ(items[j], Action(want.id));
        }
    }
    // The last bar item is a command of its own, without a pop-up.
    EXPECT_EQ(bar[4]->text(), QStringLiteral("Redraw"));
    EXPECT_EQ(bar[4]->menu(), nullptr);
    EXPECT_EQ(bar[4], Action(ID_REDRAW));
}

TEST_F(MainFrameTest, CommandsWithoutHandlerAreDisabledEverywhere) {
    struct Case {
        UINT id;
        bool enabled;
    };
    const Case cases[] = {
        {ID_APP_EXIT, true},        {ID_TEST1, true},       {ID_TEST2, true},
        {ID_REDRAW, true},          {ID_APP_ABOUT, true},   {ID_VIEW_TOOLBAR, true},
        {ID_VIEW_STATUS_BAR, true}, {ID_EDIT_UNDO, false},  {ID_EDIT_CUT, false},
        {ID_EDIT_COPY, false},      {ID_EDIT_PASTE, false}, {ID_FILE_PRINT, false},
        {ID_NEXT_PANE, false},      {ID_PREV_PANE, false},
    };
    QToolBar* toolBar = m_frame->m_toolBar.GetToolBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QAction* action = Action(c.id);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        if (QWidget* button = toolBar->widgetForAction(action)) {
            EXPECT_EQ(button->isEnabled(), c.enabled);
        }
    }
    // A disabled command does not run when its action is triggered anyway.
    Trigger(ID_EDIT_COPY);
    EXPECT_TRUE(m_frame->ran.empty());
}

TEST_F(MainFrameTest, ToolbarHasTheButtonsInResourceOrder) {
    const UINT want[] = {ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR,
                         ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT};
    const QList<QAction*> items = m_frame->m_toolBar.GetToolBar()->actions();
    ASSERT_EQ(items.size(), static_cast<int>(std::size(want)));
    for (int i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const UINT id = want[i];
        EXPECT_EQ(m_frame->m_toolBar.GetItemID(i), id);
        if (id == ID_SEPARATOR) {
            EXPECT_TRUE(items[i]->isSeparator());
        } else {
            EXPECT_EQ(items[i], Action(id));
            EXPECT_EQ(items[i]->icon().actualSize(QSize(16, 15)), QSize(16, 15));
        }
    }
    // Docks on every side, floats, and has a gripper.
    QToolBar* bar = m_frame->m_toolBar.GetToolBar();
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_TRUE(bar->isMovable());
}

TEST_F(MainFrameTest, AcceleratorsRunOnlyCommandsThatHaveAHandler) {
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT id;
    };
    const Key keys[] = {
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
        {"F6", Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
        {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
    };
    QWidget* view = m_frame->m_view.GetSafeHwnd();
    const auto press = [&](const Key& k) {
        m_frame->ran.clear();
        QTest::keyClick(view, k.key, k.modifiers);
        QCoreApplication::processEvents();
        return m_frame->ran;
    };
    // As the bench has it: no handler, so every key does nothing.
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(press(k).empty());
    }
    // With handlers the same keys run their commands, so the keys above were really there.
    for (const Key& k : keys) m_frame->handled.insert(k.id);
    m_frame->OnIdleUpdate();
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(press(k), std::vector<UINT>{k.id});
    }
}

TEST_F(MainFrameTest, ViewTogglesHideBarsGiveTheViewTheSpaceAndFollowWithCheckMarks) {
    struct Case {
        const char* name;
        UINT id;
        CControlBar* bar;
    };
    const Case cases[] = {
        {"toolbar", ID_VIEW_TOOLBAR, &m_frame->m_toolBar},
        {"status bar", ID_VIEW_STATUS_BAR, &m_frame->m_statusBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSize before = ViewSize();
        const int barHeight = c.bar->GetWidget()->height();
        EXPECT_TRUE(Action(c.id)->isCheckable());
        EXPECT_TRUE(Action(c.id)->isChecked());

        Trigger(c.id);
        EXPECT_FALSE(c.bar->IsVisible());
        EXPECT_FALSE(Action(c.id)->isChecked());
        EXPECT_EQ(ViewSize().width(), before.width());
        EXPECT_GE(ViewSize().height(), before.height() + barHeight);

        Trigger(c.id);
        EXPECT_TRUE(c.bar->IsVisible());
        EXPECT_TRUE(Action(c.id)->isChecked());
        EXPECT_EQ(ViewSize(), before);
    }
}

// The bars are offered through View > Toolbar and View > Status Bar only: a right click on a
// bar, between them or on the view opens no pop-up menu of its own.
TEST_F(MainFrameTest, RightClicksOpenNoPopUp) {
    struct Case {
        const char* name;
        QWidget* widget;
    };
    const Case cases[] = {
        {"toolbar", m_frame->m_toolBar.GetWidget()},
        {"status bar", m_frame->m_statusBar.GetWidget()},
        {"dock area", m_frame->GetDockSite()},
        {"view", m_frame->m_view.GetSafeHwnd()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.widget, nullptr);
        // Whatever opens is recorded and closed, so that a menu that runs modally returns.
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = popup->metaObject()->className();
                popup->close();
            }
        });
        const QPoint at(3, 3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, c.widget->mapToGlobal(at));
        QCoreApplication::sendEvent(c.widget, &event);
        QCoreApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = popup->metaObject()->className();
            popup->close();
        }
        EXPECT_EQ(opened.toStdString(), "");
    }
}

TEST_F(MainFrameTest, StatusPaneShowsPromptsAndButtonsShowToolTips) {
    CStatusBar& status = m_frame->m_statusBar;
    ASSERT_EQ(status.GetCount(), 4);
    EXPECT_STREQ(status.GetPaneText(0).c_str(), "Ready");

    struct Case {
        UINT id;
        const char* prompt;  // what the first pane shows while the pointer rests on the button
        const char* tip;
    };
    const Case buttons[] = {
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard", "Cut"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard", "Copy"},
        {ID_EDIT_PASTE, "Insert Clipboard contents", "Paste"},
        {ID_FILE_PRINT, "Ready", ""},  // no string: no prompt and no tool tip
        {ID_APP_ABOUT, "Display program information, version number and copyright", "About"},
    };
    QToolBar* bar = m_frame->m_toolBar.GetToolBar();
    for (const Case& c : buttons) {
        SCOPED_TRACE(c.tip);
        QWidget* button = bar->widgetForAction(Action(c.id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.tip));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        EXPECT_STREQ(status.GetPaneText(0).c_str(), c.prompt);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_STREQ(status.GetPaneText(0).c_str(), "Ready");
    }

    // A highlighted menu item shows its prompt; closing the menu brings "Ready" back.
    const Case items[] = {
        {ID_APP_EXIT, "Quit the application; prompts to save documents", ""},
        {ID_TEST1, "Ready", ""},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar", ""},
    };
    for (const Case& c : items) {
        SCOPED_TRACE(c.prompt);
        QAction* action = Action(c.id);
        // Opened from the menu bar, as a click on its title does.
        QAction* title = nullptr;
        for (QAction* top : m_frame->GetMenuBar()->actions()) {
            if (top->menu() != nullptr && top->menu()->actions().contains(action)) title = top;
        }
        ASSERT_NE(title, nullptr);
        QMenu* menu = title->menu();
        m_frame->GetMenuBar()->setActiveAction(title);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(action);
        EXPECT_STREQ(status.GetPaneText(0).c_str(), c.prompt);
        menu->hide();
        QCoreApplication::processEvents();
        EXPECT_STREQ(status.GetPaneText(0).c_str(), "Ready");
    }
}

TEST_F(MainFrameTest, IndicatorsShowTheirTextWhileTheirLockKeyIsOn) {
    struct Case {
        const char* name;
        LockKeys keys;
        const char* panes[3];
    };
    static LockKeys s_keys;
    SetLockKeySource([] { return s_keys; });
    const Case cases[] = {
        {"all off", {false, false, false}, {"", "", ""}},
        {"caps", {true, false, false}, {"CAP", "", ""}},
        {"num and scroll", {false, true, true}, {"", "NUM", "SCRL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_keys = c.keys;
        // A lock key going down is what makes the bar read the keys again.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
        QApplication::sendEvent(m_frame->m_view.GetSafeHwnd(), &key);
        m_frame->OnIdleUpdate();
        for (int i = 0; i < 3; ++i) {
            EXPECT_STREQ(m_frame->m_statusBar.GetPaneText(i + 1).c_str(), c.panes[i]);
        }
    }
}

TEST_F(MainFrameTest, FocusOnTheFrameMovesOnToTheView) {
    // Focus somewhere else first, then on the frame's own client area.
    m_frame->m_view.GetSafeHwnd()->clearFocus();
    m_frame->GetClientWidget()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(CWnd::GetFocus(), &m_frame->m_view);
    EXPECT_TRUE(m_frame->m_view.GetClientWidget()->hasFocus());
}

// The frame's view works on the program's state in place: a click in it reaches the click
// readout's globals, mapped through g_box as the view's last paint laid it out.
TEST_F(MainFrameTest, TheViewPaintsAndClicksOnTheProgramsState) {
    const QSize size = ViewSize();
    // Inside the box (50..90 % across, 10..90 % down) and off both axes.
    const POINT inside{size.width() * 7 / 10, size.height() * 3 / 10};
    double x = 0.0, y = 0.0;
    ASSERT_EQ(g_box.PixelToWorld(inside.x, inside.y, &x, &y), 1);
    ASSERT_NE(x, 0.0);
    ASSERT_NE(y, 0.0);
    QTest::mouseClick(m_frame->m_view.GetClientWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(inside.x, inside.y));
    EXPECT_EQ(g_clickPixel, inside);
    EXPECT_EQ(g_clickX, x);
    EXPECT_EQ(g_clickY, y);
}

TEST_F(MainFrameTest, Test1CancelledStillStoresTheBox) {
    // A world window stored unrounded, in a box that rounds from now on: storing the loaded
    // values back through the setters rounds it, so the window changes only if Cancel stores.
    // x 0.123..0.987 spans 0.864, whose log10 is -0.06: step 10^(int(-0.06 + 0.5) - 1) = 0.1,
    // floor(1.23 + 0.0555) = 1 and ceil(9.87 - 0.0555) = 10 steps give 0.1..1.0. y -0.77..0.91
    // spans 1.68 (log10 0.23): step 0.1 again, floor(-7.7 + 0.0555) = -8 and
    // ceil(9.1 - 0.0555) = 10 give -0.8..1.0.
    g_box.m_roundScales = 0;
    g_box.SetWorld(0.123, -0.77, 0.987, 0.91);
    g_box.m_roundScales = 1;
    const double want[4] = {0.1, -0.8, 1.0, 1.0};  // xMin, yMin, xMax, yMax
    bool opened = false;
    WhenDialogOpens([&](QDialog* dialog) {
        opened = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("GBox settings"));
        QPushButton* cancel = ButtonOf(dialog, QStringLiteral("Cancel"));
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    Trigger(ID_TEST1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(m_frame->ran, std::vector<UINT>{ID_TEST1});
    double got[4];
    g_box.GetWorld(&got[0], &got[1], &got[2], &got[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[i]) << i;
}

TEST_F(MainFrameTest, Test1RepaintsTheViewWithTheChangedBox) {
    const QImage before = ViewPicture();
    WhenDialogOpens([](QDialog* dialog) {
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->text() == QStringLiteral("tobrel")) edit->setText("changed");
        }
        QTest::mouseClick(ButtonOf(dialog, QStringLiteral("OK")), Qt::LeftButton);
    });
    Trigger(ID_TEST1);
    EXPECT_STREQ(g_box.m_title.c_str(), "changed");
    // The paint the command asked for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ViewPicture() != before; }, 5000));
}

TEST_F(MainFrameTest, Test2ChangesTheSecondBoxButNotThePicture) {
    g_box2.m_title = "second box";
    const QImage before = ViewPicture();
    PaintCounter counter(m_frame->m_view.GetClientWidget());
    WhenDialogOpens([](QDialog* dialog) {
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->text() == QStringLiteral("second box")) edit->setText("changed");
        }
        QTest::mouseClick(ButtonOf(dialog, QStringLiteral("OK")), Qt::LeftButton);
    });
    Trigger(ID_TEST2);
    EXPECT_STREQ(g_box2.m_title.c_str(), "changed");
    EXPECT_STREQ(g_box.m_title.c_str(), "tobrel");
    // Repainted, and the same picture.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));
    EXPECT_EQ(ViewPicture(), before);

    // Opening "test2" again shows the changed value.
    bool shown = false;
    WhenDialogOpens([&](QDialog* dialog) {
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            shown = shown || edit->text() == QStringLiteral("changed");
        }
    });
    Trigger(ID_TEST2);
    EXPECT_TRUE(shown);
}

TEST_F(MainFrameTest, AboutShowsNameVersionAndOk) {
    bool opened = false;
    WhenDialogOpens([&](QDialog* dialog) {
        opened = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About korrin"));
        EXPECT_TRUE(LabelsOf(dialog).contains(QStringLiteral("korrin Version 1.0")));
        bool icon = false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            icon = icon || !label->pixmap().isNull();
        EXPECT_TRUE(icon);
        QPushButton* ok = ButtonOf(dialog, QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    Trigger(ID_APP_ABOUT);
    EXPECT_TRUE(opened);
}

TEST_F(MainFrameTest, RedrawRepaintsTheSamePicture) {
    const QImage before = ViewPicture();
    PaintCounter counter(m_frame->m_view.GetClientWidget());
    Trigger(ID_REDRAW);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));
    EXPECT_EQ(ViewPicture(), before);
    EXPECT_EQ(m_frame->ran, std::vector<UINT>{ID_REDRAW});
}

TEST_F(MainFrameTest, ExitDestroysTheFrameAndClearsTheMainWindow) {
    Action(ID_APP_EXIT)->trigger();  // not Trigger(): the frame is gone afterwards
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_window.isNull());
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    m_window = nullptr;  // the frame deleted itself
}

// A resource module like the bench's, less what one case takes away.
class BrokenResources {
public:
    explicit BrokenResources(const std::function<void(ResourceModule&)>& breakIt)
        : m_saved(GetResourceModule()), m_module(*m_saved) {
        breakIt(m_module);
        SetResourceModule(&m_module);
    }
    ~BrokenResources() { SetResourceModule(m_saved); }
    BrokenResources(const BrokenResources&) = delete;
    BrokenResources& operator=(const BrokenResources&) = delete;

private:
    const ResourceModule* m_saved;
    ResourceModule m_module;
};

// Strings without the indicator texts, which the status bar needs.
std::vector<StringData> StringsWithoutIndicators() {
    std::vector<StringData> kept;
    for (const StringData& s : GetResourceModule()->strings) {
        if (s.id != ID_INDICATOR_CAPS) kept.push_back(s);
    }
    return kept;
}

TEST(MainFrameFailure, FailedBarsTraceAbandonTheWindowAndShowNothing) {
    InstallPlatformServices(g_app.GetResources());
    static const std::vector<StringData> strings = StringsWithoutIndicators();
    struct Case {
        const char* name;
        std::function<void(ResourceModule&)> breakIt;
        const char* trace;
    };
    const Case cases[] = {
        {"no toolbar", [](ResourceModule& m) { m.toolbars = {}; }, "Failed to create toolbar\n"},
        {"no indicator text", [](ResourceModule& m) { m.strings = strings; },
         "Failed to create status bar\n"},
        {"no menu", [](ResourceModule& m) { m.menus = {}; }, "Failed to load the frame's menu\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrokenResources broken(c.breakIt);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(g_app.InitInstance());
        const std::string trace = testing::internal::GetCapturedStderr();
        EXPECT_NE(trace.find(c.trace), std::string::npos) << trace;
        EXPECT_EQ(g_app.m_pMainWnd, nullptr);
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
    }
}

TEST(MainFrameFailure, AViewThatCannotBeCreatedAbandonsTheFrame) {
    InstallPlatformServices(g_app.GetResources());
    // A view that has a window already cannot create another one.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0));
    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->m_view.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, &host, 1));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(frame->LoadFrame(IDR_MAINFRAME));  // deletes the frame
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to create view window\n");
}

TEST(Application, StartsWithItsFrameAndSettingsKey) {
    InstallPlatformServices(g_app.GetResources());
    ASSERT_TRUE(g_app.InitInstance());
    ASSERT_NE(g_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(g_app.m_pMainWnd->IsWindowVisible());
    EXPECT_EQ(QCoreApplication::organizationName(),
              QStringLiteral("Local AppWizard-Generated Applications"));
    EXPECT_EQ(g_app.LoadStandardCursor(IDC_WAIT), LoadStandardCursor(IDC_WAIT));
    EXPECT_NE(g_app.LoadStandardCursor(IDC_ARROW), nullptr);
    EXPECT_EQ(g_app.LoadStandardCursor(12345), nullptr);
    // The frame is the application's: Exit through the routing destroys it.
    g_app.OnAppExit();
    QCoreApplication::processEvents();
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
}

}  // namespace
