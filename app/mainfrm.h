#pragma once
// CMainFrame: the bench's main window. It holds the status bar, the toolbar and the view
// (the main pane, on the program's demo state g_demo), routes commands to the view first, and
// handles the bench's own commands: "test1" and "test2" edit g_box and g_box2 in the settings
// dialog, "Redraw" repaints.

#include "app/childview.h"
#include "platform/framework/framework_ids.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/frame.h"

class CMainFrame : public CFrameWnd {
public:
    // Its view works on g_demo.
    CMainFrame();
    ~CMainFrame() override;

    // Offers a command to the view, then to the frame's standard routing.
    BOOL OnCmdMsg(UINT id, int code) override;
    const MessageMap* GetMessageMap() const override;
    // The frame's own settings on top of the framework's: no client edge, and a plain class
    // (no class style, cursor, brush or icon).
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Constructed in this order after the base, destroyed in the reverse order.
    CStatusBar m_statusBar;
    CToolBar m_toolBar;
    CChildView m_view;

    // The status bar's panes: the prompt pane, then Caps Lock, Num Lock, Scroll Lock.
    static constexpr UINT kIndicators[] = {
        ID_SEPARATOR,
        ID_INDICATOR_CAPS,
        ID_INDICATOR_NUM,
        ID_INDICATOR_SCRL,
    };

protected:
    // Creates the view, the toolbar and the status bar and docks the toolbar; -1 (after a
    // trace) when one of them fails.
    int OnCreate(void* createParams);
    // Passes the focus on to the view.
    void OnSetFocus(CWnd* oldWindow);

    void OnTest1();
    void OnTest2();
    void OnRedraw();
};
