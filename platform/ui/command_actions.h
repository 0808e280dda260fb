#pragma once
// A frame's commands as Qt actions: one QAction per command id, shared by the menu item, the
// toolbar button and the accelerator keys of that command. An action takes its status-bar
// prompt and its tool tip from the command's string ("prompt\ntool tip"), its text from the
// menu item, and its keys from the accelerator table. Triggering an action routes the command
// through the router with CN_COMMAND, from the event loop right after the trigger; Update()
// asks the router with CN_UPDATE_COMMAND_UI and shows the actions whose command has no handler
// disabled.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>

#include "platform/framework/resources.h"
#include "platform/gdi/types.h"

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
class QWidget;

class CommandActions {
public:
    // Offers a command to the frame: with CN_COMMAND runs its handler, with
    // CN_UPDATE_COMMAND_UI answers whether one exists.
    using Router = std::function<BOOL(UINT id, int code)>;
    // Tells whether a command shows a check mark: -1 no check mark, 0 unchecked, 1 checked.
    using CheckState = std::function<int(UINT id)>;

    // The actions belong to window (a top-level widget), so their keys work while it is
    // active.
    CommandActions(QWidget* window, Router router, CheckState checkState);
    CommandActions(const CommandActions&) = delete;
    CommandActions& operator=(const CommandActions&) = delete;

    // The action of a command, made on first use.
    QAction* Action(UINT id);
    // The action of a command if it has one, else null.
    QAction* FindAction(UINT id) const;

    // Fills the menu bar from a menu resource: one pop-up per bar item, or a plain action for
    // a bar item without pop-up. Each pop-up brings its actions up to date before it shows.
    void BuildMenuBar(QMenuBar* bar, const MenuData& menu);
    // Adds the keys of an accelerator table to the actions of their commands.
    void AddAccelerators(const AccelTableData& table);

    // Enables the actions whose command has a handler along the route and sets the check
    // marks.
    void Update();

    // The prompt (before "\n") and the tool tip (after it) of a command's string; empty when
    // the command has no string.
    static QString PromptOf(UINT id);
    static QString ToolTipOf(UINT id);
    // The key of an accelerator entry, or an empty sequence for a key it does not know.
    static QKeySequence KeyOf(const AccelData& accel);

private:
    void Run(UINT id);

    QWidget* m_window;
    Router m_router;
    CheckState m_checkState;
    QObject m_context;  // owns the connections, so they die with this object
    std::map<UINT, QPointer<QAction>> m_actions;  // deleted with the window's widgets
};
