#pragma once
// CFrameWnd: a top-level window with a menu, accelerator keys, an icon and a caption loaded
// from one resource set, control bars (toolbar, status bar) along its edges and a main pane
// (the child with id IDW_PANE_FIRST) that fills the space left between the bars. Inside its
// client area the frame keeps its dock site (dock_site.h), which docks the bars on any side, lets a
// toolbar float, and sizes the main pane whenever the frame's size or its bars change.
//
// Commands come from the menu, the accelerator keys and the toolbar buttons, one QAction per
// command id (command_actions.h). They are routed through OnCmdMsg: the frame's own
// message table, then the control-bar toggles (a command equal to a bar's child id shows or
// hides that bar), then the application's table. Derived frames override OnCmdMsg to offer a
// command to their view first. A command without a handler along that route is shown disabled
// and does nothing; the frame brings its commands up to date before a menu opens and whenever
// the event loop goes idle. The first status-bar pane shows the prompt of the highlighted menu
// item or of the button under the pointer, and the idle text otherwise.

#include <QMetaObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/ui/dock_site.h"
#include "platform/ui/wnd.h"

class CControlBar;
class CommandActions;
class QAction;
class QMenuBar;

// The frame style bit that adds the active document's name to the caption. A frame without a
// document (the only kind here) shows its title alone.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    const MessageMap* GetMessageMap() const override;

    // Creates the frame from resource set resourceId: the caption from the string, the menu
    // (required), the accelerator table and the icon (both optional) of that id. Runs
    // PreCreateWindow and the creation handler (WM_CREATE); when that handler gives -1 the
    // window is destroyed again. FALSE when the menu is missing or creation failed; a frame
    // that owns itself (the default) is deleted by then, so the caller must not touch it.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, void* context = nullptr);

    // Adds the sunken client edge and chooses a frame class (the icon of the resource set, the
    // arrow cursor, no brush) when none is given.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The frame's routing: its own message table, the control-bar toggles, then the
    // application's table.
    BOOL OnCmdMsg(UINT id, int code) override;

    // Destroys the main pane and the bars with the frame.
    BOOL DestroyWindow() override;
    // Deletes the frame when it owns itself; the main window's destruction ends the program's
    // message loop.
    void PostNcDestroy() override;

    // Lets control bars dock on the sides in dockSides (CBRS_ALIGN_*).
    void EnableDocking(DWORD dockSides);
    // Docks a bar now: on the side dockSide (a CBRS_ALIGN_* bit), or with 0 on the first side,
    // top, bottom, left, right, that both the bar and the frame allow.
    void DockControlBar(CControlBar* bar, DWORD dockSide = 0);
    // Shows or hides a bar; the main pane takes the space at once.
    void ShowControlBar(CControlBar* bar, BOOL show);
    // The bar with that child id, or null.
    CControlBar* GetControlBar(UINT id) const;

    // Marks the frame's client area for the next paint, and with it the main pane that covers
    // it (the pane's own widget would not see the frame's request). erase as CWnd::Invalidate.
    void Invalidate(BOOL erase = TRUE);

    // The main pane (child id IDW_PANE_FIRST), or null.
    CWnd* GetMainPane() const;
    // Puts the main pane in the space between the bars. Runs after creation, on every size
    // change and whenever a bar is shown, hidden or docked.
    void RecalcLayout();

    // Enables and disables the commands and refreshes the status-bar indicators (done on
    // idle and before a menu opens).
    void OnIdleUpdate();

    // The command of an id (its QAction, made on first use), or null without a window.
    QAction* GetCommandAction(UINT id) const;
    QMenuBar* GetMenuBar() const { return m_menuBar; }
    // The dock site inside the client area that holds the bars and the main pane, or null
    // without a window.
    DockSite* GetDockSite() const { return m_dockSite; }
    // The id of the resource set the frame was loaded from.
    UINT GetResourceId() const { return m_resourceId; }

    // Whether the frame deletes itself when its window is destroyed (default TRUE).
    BOOL m_bAutoDelete = TRUE;

protected:
    // Base handlers: creation builds the dock site, the menu, the keys and the icon; focus
    // goes on to the main pane; a size change lays the pane out again.
    int OnCreate(void* createParams);
    void OnSetFocus(CWnd* oldWindow);
    void OnSize(UINT type, int cx, int cy);

private:
    CommandActions& Commands();
    // Lets go of the bars of the dock site: they no longer belong to a frame.
    void DetachControlBars();

    bool* m_goneFlag = nullptr;  // set while LoadFrame waits for the window's creation
    UINT m_resourceId = 0;
    DWORD m_dockSides = 0;
    QPointer<DockSite> m_dockSite;  // in the client widget, deleted with it
    QMenuBar* m_menuBar = nullptr;  // in the non-client part, deleted with the widgets
    std::unique_ptr<CommandActions> m_commands;
    QMetaObject::Connection m_idleConnection;
};
