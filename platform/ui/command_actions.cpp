#include "platform/ui/command_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "platform/framework/cmdtarget.h"
#include "platform/qt/qt_text.h"

namespace {

QString StringPart(UINT id, int part) {
    const char* text = FindString(id);
    if (text == nullptr) return {};
    const QStringList parts = ToQString(text).split(QLatin1Char('\n'));
    return part < parts.size() ? parts[part] : QString();
}

}  // namespace

CommandActions::CommandActions(QWidget* window, Router router, CheckState checkState)
    : m_window(window), m_router(std::move(router)), m_checkState(std::move(checkState)) {}

QString CommandActions::PromptOf(UINT id) { return StringPart(id, 0); }

QString CommandActions::ToolTipOf(UINT id) { return StringPart(id, 1); }

QKeySequence CommandActions::KeyOf(const AccelData& accel) {
    int key = 0;
    const WORD vk = accel.key;
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        key = vk;  // Qt's keys for letters and digits are their upper-case codes too
    } else if (vk >= VK_F1 && vk < VK_F1 + 24) {
        key = Qt::Key_F1 + (vk - VK_F1);
    } else {
        switch (vk) {
            case VK_BACK: key = Qt::Key_Backspace; break;
            case VK_RETURN: key = Qt::Key_Return; break;
            case VK_ESCAPE: key = Qt::Key_Escape; break;
            case VK_INSERT: key = Qt::Key_Insert; break;
            case VK_DELETE: key = Qt::Key_Delete; break;
            default: return {};
        }
    }
    Qt::KeyboardModifiers modifiers;
    if (accel.flags & FSHIFT) modifiers |= Qt::ShiftModifier;
    if (accel.flags & FCONTROL) modifiers |= Qt::ControlModifier;
    if (accel.flags & FALT) modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

QAction* CommandActions::FindAction(UINT id) const {
    const auto it = m_actions.find(id);
    return it != m_actions.end() ? it->second.data() : nullptr;
}

QAction* CommandActions::Action(UINT id) {
    if (QAction* existing = FindAction(id)) return existing;
    auto* action = new QAction(m_window);
    action->setStatusTip(PromptOf(id));
    action->setToolTip(ToolTipOf(id));
    action->setData(id);
    // Until the first update an action counts as having no handler.
    action->setEnabled(false);
    // Queued: the command runs from the event loop once the menu, button or key that invoked
    // it has finished its own handling, so a command may close the window it came from.
    QObject::connect(
        action, &QAction::triggered, &m_context, [this, id] { Run(id); }, Qt::QueuedConnection);
    m_window->addAction(action);
    m_actions[id] = action;
    return action;
}

void CommandActions::Run(UINT id) {
    // The command may destroy the frame and this object with it: work on a copy of the router
    // and touch no member afterwards. A command runs only while a handler exists, even if the
    // update has not caught up.
    const Router router = m_router;
    if (router(id, CN_UPDATE_COMMAND_UI)) router(id, CN_COMMAND);
}

void CommandActions::BuildMenuBar(QMenuBar* bar, const MenuData& menu) {
    for (const MenuPopupData& item : menu.bar) {
        if (item.items.empty()) {
            QAction* action = Action(item.id);
            action->setText(ToQString(item.text));
            bar->addAction(action);
            continue;
        }
        QMenu* popup = bar->addMenu(ToQString(item.text));
        for (const MenuItemData& entry : item.items) {
            if (entry.text == nullptr) {
                popup->addSeparator();
                continue;
            }
            // Qt's menus show the text after the tab as the item's key name, as ours do.
            QAction* action = Action(entry.id);
            action->setText(ToQString(entry.text));
            popup->addAction(action);
        }
        QObject::connect(popup, &QMenu::aboutToShow, &m_context, [this] { Update(); });
    }
}

void CommandActions::AddAccelerators(const AccelTableData& table) {
    for (const AccelData& accel : table.entries) {
        const QKeySequence key = KeyOf(accel);
        if (key.isEmpty()) continue;
        QAction* action = Action(accel.cmd);
        QList<QKeySequence> keys = action->shortcuts();
        keys.append(key);
        action->setShortcuts(keys);
    }
}

void CommandActions::Update() {
    for (const auto& [id, action] : m_actions) {
        if (action == nullptr) continue;
        action->setEnabled(m_router(id, CN_UPDATE_COMMAND_UI) != FALSE);
        const int check = m_checkState ? m_checkState(id) : -1;
        action->setCheckable(check >= 0);
        if (check >= 0) action->setChecked(check != 0);
    }
}
