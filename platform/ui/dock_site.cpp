#include "platform/ui/dock_site.h"

#include <algorithm>
#include <utility>

#include "platform/ui/command_actions.h"
#include "platform/ui/wnd.h"

DockSite::DockSite(QWidget* parent) : QMainWindow(parent) {
    // QMainWindow makes itself a window of its own; here it is part of the frame's client area.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("dock-site"));
    // The frame offers its bars through the View menu's commands only; QMainWindow's own pop-up
    // of dock toggles (on a right click on a bar or between them) is not the frame's.
    setContextMenuPolicy(Qt::NoContextMenu);
    // A child widget paints no background of its own; the bars and the gaps between them
    // show the window colour of the style.
    setAutoFillBackground(true);
}

DockSite* DockSite::Of(const CWnd* window) {
    QWidget* widget = window != nullptr ? window->GetSafeHwnd() : nullptr;
    return widget != nullptr ? widget->findChild<DockSite*>() : nullptr;
}

QAction* DockSite::CommandAction(UINT id) const {
    return m_commands != nullptr ? m_commands->Action(id) : nullptr;
}

void DockSite::RemoveBar(CControlBar* bar) { std::erase(m_bars, bar); }

std::vector<CControlBar*> DockSite::TakeBars() { return std::exchange(m_bars, {}); }
