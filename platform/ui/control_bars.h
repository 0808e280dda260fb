#pragma once
// Control bars along the edges of a frame: the toolbar and the status bar. A bar is created
// with its frame as parent and a child id; a bar whose id equals a command (ID_VIEW_TOOLBAR,
// ID_VIEW_STATUS_BAR) is shown and hidden by that command, with a check mark while shown.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/framework/cmdtarget.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/text.h"
#include "platform/ui/lock_keys.h"
#include "platform/ui/wnd.h"

class DockSite;
class QLabel;
class QStatusBar;
class QToolBar;

// Control-bar styles: alignment (and, for a docked bar, the side it sits on), the border
// drawn on the side facing the main pane, the gripper, tool tips, prompts in the status bar
// while the pointer rests on a button, and sizing while floating.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// The toolbar style of flat buttons, raised only under the pointer (Qt's toolbars draw their
// buttons this way in any case).
constexpr DWORD TBSTYLE_FLAT = 0x0800;

class CControlBar : public CCmdTarget {
public:
    CControlBar();
    ~CControlBar() override;

    UINT GetDlgCtrlID() const { return m_id; }
    DWORD GetBarStyle() const { return m_barStyle; }
    // The bar's widget, or null before Create.
    QWidget* GetWidget() const { return m_widget; }
    // The dock site the bar sits in, or null before Create and once its frame is gone.
    DockSite* GetDockSite() const { return m_site; }
    BOOL IsVisible() const;

    // Lets the bar dock on the sides in sides (CBRS_ALIGN_*); 0 keeps it where it is.
    virtual void EnableDocking(DWORD sides);
    DWORD GetDockingSides() const { return m_dockSides; }

protected:
    // Takes the widget and the settings of a new bar, and makes it one of the bars of site.
    BOOL Attach(QWidget* widget, DockSite* site, DWORD style, UINT id);

private:
    friend class CFrameWnd;
    void Detach();

    QPointer<QWidget> m_widget;  // deleted with the frame's widgets
    QPointer<DockSite> m_site;
    UINT m_id = 0;
    DWORD m_barStyle = 0;
    DWORD m_dockSides = 0;
};

class CToolBar : public CControlBar {
public:
    // Creates the bar in a frame. style holds WS_VISIBLE and the CBRS_* bits: the side it
    // starts on, CBRS_GRIPPER, CBRS_TOOLTIPS, CBRS_FLYBY (prompts in the status bar). The
    // borders are kept for the frame's layout and not drawn.
    BOOL CreateEx(CWnd* parent, DWORD toolStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT borders = {0, 0, 0, 0},
                  UINT id = IDW_TOOLBAR);
    // Fills the bar from a toolbar resource: a button per command (its image cut from the
    // resource's bitmap, with the bitmap's light grey showing as the bar's face) and the
    // separators. FALSE when the bar is not created or the resource is missing.
    BOOL LoadToolBar(UINT resourceId);

    QToolBar* GetToolBar() const;
    // The number of items (buttons and separators).
    int GetCount() const;
    // The command of item index, 0 for a separator.
    UINT GetItemID(int index) const;

    void EnableDocking(DWORD sides) override;

private:
    DWORD m_toolStyle = 0;
    RECT m_borders{0, 0, 0, 0};
    std::vector<UINT> m_items;
};

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = IDW_STATUS_BAR);
    // Makes one pane per id: ID_SEPARATOR makes a stretching pane (the first one shows the
    // idle text, "Ready"), any other id an indicator pane sized to its string, which shows the
    // string while its lock key is on (ID_INDICATOR_CAPS, _NUM, _SCRL) and is blank
    // otherwise. FALSE when the bar is not created or an indicator has no string.
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int index) const;
    // What pane index shows now: for the first pane the prompt while one is shown.
    CString GetPaneText(int index) const;
    BOOL SetPaneText(int index, const char* text);

    // Shows the indicator texts for this state of the lock keys.
    void UpdateIndicators(const LockKeys& keys);
    // Reads the lock keys when a lock key was pressed or the program became active since the
    // last time, and updates the indicators.
    void RefreshIndicators();

    QStatusBar* GetStatusBar() const;

private:
    struct Pane {
        UINT id;
        CString text;  // the indicator's string, or the pane's own text
        QPointer<QLabel> label;
    };
    std::vector<Pane> m_panes;
    bool m_locksDirty = true;
    QPointer<QObject> m_lockWatcher;
};
