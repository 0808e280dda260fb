#pragma once
// DockSite: the area inside a frame's client area that docks the control bars along its edges
// and holds the main pane in its middle (a QMainWindow used as a plain child widget), with the
// bars made in it and the commands their buttons trigger. The frame makes it when its window is
// created; a control bar finds it from the frame it is created in, joins it, and takes its
// buttons' commands from it. Bars and frame both use this file; it uses neither.

#include <QMainWindow>
#include <vector>

#include "platform/gdi/types.h"

class CControlBar;
class CWnd;
class CommandActions;
class QAction;

class DockSite final : public QMainWindow {
public:
    explicit DockSite(QWidget* parent);

    // The dock site inside window (a created frame), or null for any other window and for null.
    static DockSite* Of(const CWnd* window);

    // The commands the bars' buttons trigger; null (the start) until the frame sets them, and
    // again once it takes them away.
    void SetCommands(CommandActions* commands) { m_commands = commands; }
    // The command of an id (its QAction, made on first use), or null without commands.
    QAction* CommandAction(UINT id) const;

    // The bars made in this site, in the order they were made. A bar joins when it is created
    // and leaves when it is destroyed; TakeBars hands them all to the frame that goes away.
    void AddBar(CControlBar* bar) { m_bars.push_back(bar); }
    void RemoveBar(CControlBar* bar);
    const std::vector<CControlBar*>& Bars() const { return m_bars; }
    std::vector<CControlBar*> TakeBars();

private:
    CommandActions* m_commands = nullptr;
    std::vector<CControlBar*> m_bars;
};
