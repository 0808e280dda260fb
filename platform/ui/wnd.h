#pragma once
// CWnd: the framework's generic window, on Qt widgets. A window is made in two steps, as the
// framework does it: construct the object, then Create the window, which runs the pre-creation
// hook, builds the widgets, and sends WM_CREATE through the message table. The object outlives
// its window and may create another one after DestroyWindow.
//
// Every window is two widgets: the window widget, which draws the non-client part (WS_BORDER, a
// one-pixel line, then WS_EX_CLIENTEDGE, a sunken edge two pixels wide, both only on child
// windows; a top-level window gets its border and caption from the window system), and the
// client widget inside it, which takes the paint, mouse, focus and size events. Client
// coordinates are pixels of the client widget, so the client rectangle starts at (0, 0). Child
// windows are placed in their parent's client area.
//
// A window takes the settings of its window class (RegisterWndClass): the class cursor over the
// client area, the class brush that erases the client area before a paint, CS_DBLCLKS for double
// clicks and CS_HREDRAW / CS_VREDRAW for resizing.

#include <memory>

#include "platform/framework/cmdtarget.h"
#include "platform/framework/wnd_styles.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/gdi/types.h"

class QIcon;
class QWidget;
class Surface;

// A window handle is its window widget.
using HWND = QWidget*;
// A class icon. It must live as long as the windows of the class (a static QIcon, say).
using HICON = const QIcon*;

// A class background brush. A system colour stands for its brush as its index plus one, the
// framework's convention: HBRUSH{COLOR_WINDOW + 1}. HBRUSH{} is no brush: the window erases
// nothing and its client area keeps what was there.
struct HBRUSH {
    int value = 0;
    friend bool operator==(const HBRUSH&, const HBRUSH&) = default;
};

// The colour of a system colour index (the usual desktop scheme: COLOR_WINDOW is white,
// COLOR_WINDOWTEXT black). Unknown indices give black.
COLORREF GetSysColor(int index);

// The settings of a registered window class.
struct WndClassInfo {
    UINT style = 0;            // CS_*
    HCURSOR cursor = nullptr;  // shown over the client area; null: the parent's cursor
    HBRUSH background;         // erases the client area before a paint
    HICON icon = nullptr;      // a top-level window's icon
};

// Registers a window class with these settings and returns its name, which lives for the whole
// run. The same settings give the same name, so registering again costs nothing.
const char* RegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = {},
                             HICON icon = nullptr);

// The settings of the class with that name, or null when no class of that name was registered.
const WndClassInfo* FindWndClass(const char* className);

// The class CWnd::PreCreateWindow chooses when the creator names none: double clicks, the arrow
// cursor, no brush, no icon.
const char* DefaultWndClass();

// The creation parameters. Position and size are the window rectangle, non-client part
// included: in the parent's client coordinates for a child, on the screen for a top-level
// window (CW_USEDEFAULT lets the window system choose).
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;  // the creation context, passed on to WM_CREATE handlers
    UINT id = 0;                     // the child id (children only)
    CWnd* hwndParent = nullptr;      // the parent window; null for a top-level window
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;      // WS_*
    CString lpszName;     // the window text (a top-level window's caption)
    CString lpszClass;    // the registered class; empty lets PreCreateWindow choose
    DWORD dwExStyle = 0;  // WS_EX_*
};

// What a paint works on: the surface, whether the background still needs erasing (the class
// has no brush or a WM_ERASEBKGND handler declined) and the rectangle that needs painting.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{0, 0, 0, 0};
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    // Destroys a window that still exists, without sending it messages: the derived parts of
    // the object are gone by then. Call DestroyWindow first to have WM_DESTROY handled.
    ~CWnd() override;

    // --- Creation -------------------------------------------------------------------------

    // The hook that sees the creation parameters before the window exists; it may change them,
    // and returns 0 to refuse the creation. This one chooses DefaultWndClass() when the class
    // is empty and accepts.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Creates the window: fills the creation parameters, runs PreCreateWindow, builds the
    // widgets with the class's settings, sends WM_CREATE (a result of -1 destroys the window
    // again), sends WM_SIZE with the first client size, and shows the window when the style
    // has WS_VISIBLE. Fails (FALSE) when the object already has a window, PreCreateWindow
    // refuses, the class is not registered, a WS_CHILD window has no parent window, or
    // WM_CREATE gives -1.
    virtual BOOL Create(const char* className, const char* windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, void* context = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                  int y, int cx, int cy, CWnd* parent, UINT id, void* context = nullptr);

    // Sends WM_DESTROY, destroys the child windows, then the window itself, and last calls
    // PostNcDestroy. FALSE when there is no window.
    virtual BOOL DestroyWindow();

    // The last call a window makes on its object, after the widgets are gone. A window that
    // owns itself (a frame made with new) deletes itself here. This one does nothing.
    virtual void PostNcDestroy();

    // --- Identity -------------------------------------------------------------------------

    // The window widget, or null while there is no window.
    HWND GetSafeHwnd() const { return m_window; }
    // The widget of the client area (children of this window are its children), or null.
    QWidget* GetClientWidget() const { return m_client; }
    // The window whose window widget that is, or null.
    static CWnd* FromHandle(HWND hwnd);

    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    UINT GetDlgCtrlID() const { return m_id; }
    const CString& GetWndClassName() const { return m_className; }
    CWnd* GetParent() const { return m_parent; }
    // The child window with that id, or null.
    CWnd* GetDlgItem(UINT id) const;

    // The caption a top-level window shows (children keep the text only). Each byte is one
    // Latin-1 character, as in every text of the framework, whatever the locale: "caf\xE9"
    // shows as "café".
    void SetWindowText(const char* text);
    CString GetWindowText() const { return m_text; }

    // --- Geometry -------------------------------------------------------------------------

    // The client area: left and top 0, right the width and bottom the height in pixels.
    // (0, 0, 0, 0) without a window.
    void GetClientRect(RECT* rect) const;
    // The window rectangle on the screen, non-client part included.
    void GetWindowRect(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ScreenToClient(POINT* point) const;
    // Moves and sizes the window: a child in its parent's client coordinates, a top-level
    // window on the screen. The non-client part is included in the size.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);

    // A widget across the top of the non-client part, above the client area (a menu bar).
    // Null removes it; the caller keeps ownership.
    void SetNonClientBar(QWidget* bar);

    // --- Showing and painting -------------------------------------------------------------

    // SW_SHOW / SW_SHOWNORMAL show the window, SW_HIDE hides it. Returns whether it had been
    // shown before (WS_VISIBLE, whatever its parent's state).
    BOOL ShowWindow(int command);
    // Whether the window and all its parents are shown.
    BOOL IsWindowVisible() const;

    // Marks the whole client area for the next paint; with erase the class brush erases it
    // first. Painting happens later, from the event loop, or at once through UpdateWindow.
    // Child windows are marked too, unless this window has WS_CLIPCHILDREN.
    void Invalidate(BOOL erase = TRUE);
    // Paints now when part of the client area is waiting for a paint.
    void UpdateWindow();

    // Begins a paint: erases when due (WM_ERASEBKGND, whose default fills the part to paint
    // with the class brush) and gives the surface of the client area. Only a paint that the
    // window system asked for (WM_PAINT) can draw on the window; elsewhere the surface draws
    // nothing. EndPaint ends it; the surface is gone afterwards. CPaintDC does both.
    HDC BeginPaint(PAINTSTRUCT* paint);
    void EndPaint(const PAINTSTRUCT* paint);

    // --- Focus ----------------------------------------------------------------------------

    // Gives the keyboard focus to the window (WM_SETFOCUS follows) and returns the window that
    // had it, or null.
    CWnd* SetFocus();
    // The window with the keyboard focus, or null.
    static CWnd* GetFocus();

    // --- Messages -------------------------------------------------------------------------

    // Every message the window takes passes here, from the window system or from
    // SendMessage: it is offered to the message table, and when no entry takes it, to
    // DefWindowProc. Overriders call the base for what they leave alone.
    virtual void WindowProc(Message& msg);
    // What the window system does with a message nobody handled:
    //   WM_CREATE gives 0; WM_PAINT begins and ends a paint (erasing when due);
    //   WM_ERASEBKGND fills the part to paint with the class brush (result 1, or 0 without a
    //   brush); WM_CLOSE destroys the window; every other message is left alone.
    virtual void DefWindowProc(Message& msg);
    // The default processing of the message being handled now, as DefWindowProc does it. It
    // does nothing outside a message.
    void Default();
    // Sends a message through WindowProc at once and returns its result.
    long long SendMessage(Message& msg);

    // Base handlers that derived classes' handlers call on; each passes the message on to
    // Default().
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnSetFocus(CWnd* oldWindow);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();

private:
    friend struct WndEvents;

    // What the window system reports, turned into messages (called by the widgets).
    void HandlePaint(const RECT& area);
    void HandleButton(bool doubleClick, UINT flags, POINT point);
    void HandleResize(int oldWidth, int oldHeight, int width, int height);
    void HandleFocusIn();
    void HandleFocusOut();
    void HandleClose();
    void HandleWidgetGone();

    // Sends a message through WindowProc; false when the object was destroyed meanwhile (a
    // window that deletes itself in PostNcDestroy), so the caller must not touch it again.
    bool Deliver(Message& msg);
    void SendSize();
    void DestroyWidgets();
    void EraseBackground(Message& msg);

    // One message under way, innermost first; the destructor marks them all dead.
    struct Delivery {
        Message* msg;
        Delivery* outer;
        bool alive;
    };

    QWidget* m_window = nullptr;  // the window widget; null while there is no window
    QWidget* m_client = nullptr;  // its client widget
    QWidget* m_bar = nullptr;     // the non-client bar, not owned
    CWnd* m_parent = nullptr;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    UINT m_id = 0;
    CString m_className;
    CString m_text;
    WndClassInfo m_class;

    Delivery* m_delivery = nullptr;  // the message being handled, for Default()

    // The paint waiting to happen and how. A paint that no Invalidate asked for (the window
    // shown or uncovered, a new part after growing) always erases.
    bool m_updatePending = false;
    bool m_eraseRequested = false;
    bool m_noEraseRequested = false;

    // The paint under way, between the window system's paint request and its end.
    bool m_inPaint = false;
    bool m_eraseDue = false;
    RECT m_paintArea{0, 0, 0, 0};
    std::unique_ptr<Surface> m_paintSurface;

    int m_lastWidth = -1;  // the client size WM_SIZE reported last
    int m_lastHeight = -1;
};
