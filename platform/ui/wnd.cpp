/*
 * Implements message-driven windows on top of Qt widgets. A window is a pair of widgets: an outer
 * one that draws border and edge and places the bar, and inside it a client area that holds the
 * child windows. Qt events cross the bridge to a Handle method, and those meant for handlers
 * become a Message that Deliver passes to WindowProc, which tries the message table before the
 * default handling. A handler may destroy the window or even delete the object, so code that goes
 * on after a delivery has to check what is left. Focus and event depth are shared by all windows.
 */
#include "platform/ui/wnd.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"

// The bridge through which the widgets report to their window.
struct WndEvents {
    static void Paint(CWnd* w, const RECT& area) { w->HandlePaint(area); }
    static void Button(CWnd* w, bool dbl, UINT flags, POINT p) { w->HandleButton(dbl, flags, p); }
    static void Resize(CWnd* w, int ow, int oh, int nw, int nh) { w->HandleResize(ow, oh, nw, nh); }
    static void FocusIn(CWnd* w) { w->HandleFocusIn(); }
    static void FocusOut(CWnd* w) { w->HandleFocusOut(); }
    static void Close(CWnd* w) { w->HandleClose(); }
    static void Gone(CWnd* w) { w->HandleWidgetGone(); }
};

namespace {

// How many of our widgets are inside an event handler now. A window destroyed meanwhile may be
// the one whose handler runs, so its widgets are deleted later, from the event loop.
int g_eventDepth = 0;

// Nested events add up: a handler inside another gives 2, and the count returns to 0 only when the
// outermost one ends. Until then DestroyWidgets defers the deletion.
struct EventScope {
    EventScope() { ++g_eventDepth; }
    ~EventScope() { --g_eventDepth; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

CWnd* g_focus = nullptr;      // the window with the keyboard focus
// Set when a window loses the focus and used up by the next focus-in; DestroyWidgets clears it so
// WM_SETFOCUS does not carry a destroyed window.
CWnd* g_focusLost = nullptr;  // the window that lost it last, for WM_SETFOCUS

Qt::CursorShape CursorShape(int id) { return id == IDC_WAIT ? Qt::WaitCursor : Qt::ArrowCursor; }

// On a press, buttons() already includes the button that caused it, so a left click with Shift
// held gives MK_LBUTTON | MK_SHIFT.
UINT KeyFlags(const QMouseEvent& event) {
    UINT flags = 0;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (event.modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// QRect's right() is left + width - 1, while a RECT's right edge is exclusive: left 10 and width 5
// give 14 there and 15 here.
RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// The client area: takes what happens inside the window and reports it to the window.
class ClientWidget final : public QWidget {
public:
    ClientWidget(CWnd* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        // The window erases and paints every pixel itself, and keeps what it painted when it
        // grows: the class styles decide what a resize repaints.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_StaticContents);
        setFocusPolicy(Qt::NoFocus);  // a window takes the focus only through SetFocus
    }

    // Null once the window has let go of its widgets, so events that arrive before a deferred
    // deletion are ignored.
    CWnd* m_owner;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_owner == nullptr) return;
        EventScope scope;
        WndEvents::Paint(m_owner, ToRect(event->rect()));
    }
    void mousePressEvent(QMouseEvent* event) override { Button(*event, false); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Button(*event, true); }
    void resizeEvent(QResizeEvent* event) override {
        if (m_owner == nullptr) return;
        EventScope scope;
        WndEvents::Resize(m_owner, event->oldSize().width(), event->oldSize().height(),
                          event->size().width(), event->size().height());
    }
    void focusInEvent(QFocusEvent*) override {
        if (m_owner == nullptr) return;
        EventScope scope;
        WndEvents::FocusIn(m_owner);
    }
    void focusOutEvent(QFocusEvent*) override {
        if (m_owner == nullptr) return;
        EventScope scope;
        WndEvents::FocusOut(m_owner);
    }

private:
    void Button(QMouseEvent& event, bool doubleClick) {
        // Taken here in every case: a press never travels on to the parent window.
        event.accept();
        if (m_owner == nullptr || event.button() != Qt::LeftButton) return;
        EventScope scope;
        const QPoint p = event.position().toPoint();
        WndEvents::Button(m_owner, doubleClick, KeyFlags(event), POINT{p.x(), p.y()});
    }
};

// The window as a whole: draws the non-client part and places the bar and the client area.
class WindowWidget final : public QWidget {
public:
    WindowWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags, int border, int edge)
        : QWidget(parent, flags),
          m_owner(owner),
          m_border(border),
          m_edge(edge),
          m_client(new ClientWidget(owner, this)) {
        // Growing repaints only the new part here too, or the client area would be repainted
        // whole along with it.
        setAttribute(Qt::WA_StaticContents);
    }

    // DestroyWidgets clears m_owner first, so this reports only a deletion that came from
    // elsewhere. The client widget still exists here, as Qt deletes children after this body, and
    // HandleWidgetGone relies on that.
    ~WindowWidget() override {
        if (m_owner != nullptr) WndEvents::Gone(m_owner);
    }

    CWnd* m_owner;
    ClientWidget* client() const { return m_client; }

    void SetBar(QWidget* bar) {
        m_bar = bar;
        if (m_bar != nullptr) m_bar->setParent(this);
        Relayout();
        // setParent leaves a widget hidden, so the bar is shown again, once Relayout has given it
        // its place.
        if (m_bar != nullptr) m_bar->show();
    }

    // Places the bar below the edges and the client area below the bar.
    void Relayout() {
        // With border 1 and edge 2 the inset is 3: in a window of 200 by 100 a bar 20 high goes to
        // (3, 3), 194 wide, and the client area to (3, 23), 194 by 74. The clamps keep tiny
        // windows from giving negative sizes.
        const int inset = m_border + m_edge;
        const int width = std::max(0, this->width() - 2 * inset);
        int top = inset;
        if (m_bar != nullptr) {
            // Its preferred height; a bar without one (no layout) gives its minimum.
            const int barHeight = std::max({m_bar->sizeHint().height(), m_bar->minimumHeight(), 0});
            m_bar->setGeometry(inset, top, width, barHeight);
            top += barHeight;
        }
        m_client->setGeometry(inset, top, width, std::max(0, this->height() - inset - top));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_border == 0 && m_edge == 0) return;
        QPainter painter(this);
        const int w = width();
        const int h = height();
        // A frame of one pixel: top and left in one colour, bottom and right in another.
        auto frame = [&](int inset, COLORREF topLeft, COLORREF bottomRight) {
            const int right = w - 1 - inset;
            const int bottom = h - 1 - inset;
            if (right < inset || bottom < inset) return;
            painter.setPen(ToQColor(topLeft));
            painter.drawLine(inset, inset, right, inset);
            painter.drawLine(inset, inset, inset, bottom);
            // Drawn second, so the top right and bottom left corner pixels, which both pairs of
            // lines cover, take this colour.
            painter.setPen(ToQColor(bottomRight));
            painter.drawLine(inset, bottom, right, bottom);
            painter.drawLine(right, inset, right, bottom);
        };
        if (m_border != 0) {
            frame(0, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        }
        if (m_edge != 0) {
            // The sunken edge: shadow above and left, light below and right; outer pair first.
            frame(m_border, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            frame(m_border + 1, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        }
    }
    void resizeEvent(QResizeEvent*) override { Relayout(); }
    void closeEvent(QCloseEvent* event) override {
        // The window decides: WM_CLOSE, whose default destroys it.
        event->ignore();
        if (m_owner == nullptr) return;
        // The default for WM_CLOSE destroys this very widget while its handler runs; the scope
        // turns that into a deferred deletion.
        EventScope scope;
        WndEvents::Close(m_owner);
    }
    void changeEvent(QEvent* event) override {
        // A top-level window that becomes active with nothing focused takes the focus itself,
        // so its WM_SETFOCUS handler can pass it on.
        if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow() &&
            m_owner != nullptr && QWidget::focusWidget() == nullptr) {
            m_client->setFocus(Qt::ActiveWindowFocusReason);
        }
        QWidget::changeEvent(event);
    }

private:
    int m_border;
    int m_edge;
    ClientWidget* m_client;
    QWidget* m_bar = nullptr;
};

struct RegisteredClass {
    std::string name;
    WndClassInfo info;
};

// Entries are only appended, which lets callers keep the name and info pointers that
// RegisterWndClass and FindWndClass return.
std::deque<RegisteredClass>& Classes() {
    static std::deque<RegisteredClass> classes;  // a deque keeps the names where they are
    return classes;
}

}  // namespace

COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_SCROLLBAR: return RGB(200, 200, 200);
        case COLOR_BACKGROUND: return RGB(0, 0, 0);
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
        case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
        case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
        case COLOR_BTNFACE: return RGB(240, 240, 240);
        case COLOR_BTNSHADOW: return RGB(160, 160, 160);
        case COLOR_BTNTEXT: return RGB(0, 0, 0);
        case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
        case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
        case COLOR_3DLIGHT: return RGB(227, 227, 227);
        default: return RGB(0, 0, 0);
    }
}

// Equal settings share one class, so a repeated call returns the same name. New names are numbered
// by the count so far: korrin:0, then korrin:1.
const char* RegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    std::deque<RegisteredClass>& classes = Classes();
    for (const RegisteredClass& c : classes) {
        if (c.info.style == classStyle && c.info.cursor == cursor &&
            c.info.background == background && c.info.icon == icon) {
            return c.name.c_str();
        }
    }
    const CString name = FormatText("korrin:%zu", classes.size());
    classes.push_back(
        RegisteredClass{name.str(), WndClassInfo{classStyle, cursor, background, icon}});
    return classes.back().name.c_str();
}

const WndClassInfo* FindWndClass(const char* className) {
    if (className == nullptr) return nullptr;
    for (const RegisteredClass& c : Classes()) {
        if (c.name == className) return &c.info;
    }
    return nullptr;
}

const char* DefaultWndClass() {
    static const char* name = RegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW));
    return name;
}

// --- CWnd ------------------------------------------------------------------------------------

CWnd::CWnd() = default;

// Deliver calls may still be running on this object further up the stack. Their records live in
// those stack frames, so marking them dead tells each one not to touch the members again. No
// WM_DESTROY is sent here.
CWnd::~CWnd() {
    for (Delivery* d = m_delivery; d != nullptr; d = d->outer) d->alive = false;
    DestroyWidgets();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass.IsEmpty()) cs.lpszClass = DefaultWndClass();
    return TRUE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* context) {
    return CreateEx(0, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, id, context);
}

// Makes its checks before it sets a member, so a refused call leaves the window's state alone.
// Then come the widgets, WM_CREATE, WM_SIZE and showing; the checks in between are there because a
// handler may destroy the window.
BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int cx, int cy, CWnd* parent, UINT id, void* context) {
    if (m_window != nullptr) return FALSE;

    CREATESTRUCT cs;
    cs.lpCreateParams = context;
    cs.id = id;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.style = style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // An override may change any field, so from here on cs is read instead of the arguments.
    if (!PreCreateWindow(cs)) return FALSE;

    const WndClassInfo* info = FindWndClass(cs.lpszClass);
    if (info == nullptr) return FALSE;
    const bool child = (cs.style & WS_CHILD) != 0;
    CWnd* const parentWnd = cs.hwndParent;
    if (parentWnd != nullptr && parentWnd->m_window == nullptr) return FALSE;
    if (child && parentWnd == nullptr) return FALSE;

    m_style = cs.style & ~WS_VISIBLE;
    m_exStyle = cs.dwExStyle;
    m_id = child ? cs.id : 0;
    m_parent = parentWnd;
    m_className = cs.lpszClass;
    m_text = cs.lpszName;
    m_class = *info;

    // The non-client part: a top-level window's border belongs to the window system.
    const int border = child && (m_style & WS_BORDER) != 0 ? 1 : 0;
    const int edge = (m_exStyle & WS_EX_CLIENTEDGE) != 0 ? 2 : 0;
    // A child lives in its parent's client area and is clipped to it. A top-level window with a
    // parent hangs on the outer widget, so Qt keeps it in front of the parent and deletes it along
    // with it.
    QWidget* const parentWidget =
        parentWnd == nullptr ? nullptr : (child ? parentWnd->m_client : parentWnd->m_window);
    auto* window =
        new WindowWidget(this, parentWidget, child ? Qt::Widget : Qt::Window, border, edge);
    m_window = window;
    m_client = window->client();

    if (child) {
        window->setGeometry(cs.x, cs.y, std::max(0, cs.cx), std::max(0, cs.cy));
    } else {
        window->setWindowTitle(ToQString(m_text));
        if (m_class.icon != nullptr) window->setWindowIcon(*m_class.icon);
        if (cs.x != CW_USEDEFAULT) window->move(cs.x, cs.y);
        window->resize(cs.cx == CW_USEDEFAULT ? 640 : std::max(0, cs.cx),
                       cs.cy == CW_USEDEFAULT ? 480 : std::max(0, cs.cy));
    }
    window->Relayout();
    if (m_class.cursor != nullptr) m_client->setCursor(CursorShape(m_class.cursor->id));

    Message create;
    create.message = WM_CREATE;
    create.data = &cs;
    // False means the handler deleted this object, so not even m_window may be read.
    if (!Deliver(create)) return FALSE;
    // A handler refuses creation with -1. The tear-down includes PostNcDestroy, where the object
    // may delete itself, so only the return may follow.
    if (create.result == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (m_window == nullptr) return FALSE;  // destroyed by its own creation handler
    // Qt sends no resize event to a hidden window, so WM_SIZE is sent by hand. It is skipped if
    // the creation handler already caused one for this size, as SetNonClientBar does.
    SendSize();
    if (m_window == nullptr) return FALSE;
    if ((cs.style & WS_VISIBLE) != 0) ShowWindow(SW_SHOW);
    return TRUE;
}

// Sends WM_DESTROY while the widgets still exist, then destroys the children, its own widgets and
// last calls PostNcDestroy. An override of that may delete the object, so a caller must not count
// on it afterwards. FALSE means there was no window.
BOOL CWnd::DestroyWindow() {
    if (m_window == nullptr) return FALSE;
    Message destroy;
    destroy.message = WM_DESTROY;
    if (!Deliver(destroy)) return TRUE;
    if (m_window == nullptr) return TRUE;

    // Children go before their parent, as their widgets live in its client area.
    std::vector<CWnd*> children;
    // The owners are collected before the first is destroyed, because deleting a child's widget
    // changes the list walked here.
    for (QObject* object : m_client->children()) {
        auto* widget = dynamic_cast<WindowWidget*>(object);
        if (widget != nullptr && widget->m_owner != nullptr) children.push_back(widget->m_owner);
    }
    for (CWnd* childWnd : children) childWnd->DestroyWindow();

    DestroyWidgets();
    PostNcDestroy();
    return TRUE;
}

void CWnd::PostNcDestroy() {}

void CWnd::DestroyWidgets() {
    if (g_focus == this) g_focus = nullptr;
    if (g_focusLost == this) g_focusLost = nullptr;
    m_paintSurface.reset();
    m_inPaint = false;
    m_updatePending = m_eraseRequested = m_noEraseRequested = false;
    // No real size is -1, so a window created again with this object gets its first WM_SIZE even
    // at the old size.
    m_lastWidth = m_lastHeight = -1;
    m_bar = nullptr;
    if (m_window == nullptr) return;

    auto* window = static_cast<WindowWidget*>(m_window);
    // Both links are cut before hiding and deleting, since these can raise further events, which
    // then find no owner.
    window->m_owner = nullptr;
    window->client()->m_owner = nullptr;
    m_window = nullptr;
    m_client = nullptr;
    window->hide();
    if (g_eventDepth > 0) {
        window->deleteLater();
    } else {
        delete window;
    }
}

// Runs inside the outer widget's destructor, so the pointers are cleared before DestroyWidgets,
// which would otherwise delete the widget a second time. Neither WM_DESTROY nor PostNcDestroy
// follows.
void CWnd::HandleWidgetGone() {
    // The widgets were deleted from outside (with a parent widget that is not a window's).
    static_cast<WindowWidget*>(m_window)->client()->m_owner = nullptr;
    m_window = nullptr;
    m_client = nullptr;
    DestroyWidgets();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    auto* window = dynamic_cast<WindowWidget*>(hwnd);
    return window == nullptr ? nullptr : window->m_owner;
}

CWnd* CWnd::GetDlgItem(UINT id) const {
    if (m_client == nullptr) return nullptr;
    for (QObject* object : m_client->children()) {
        auto* widget = dynamic_cast<WindowWidget*>(object);
        if (widget != nullptr && widget->m_owner != nullptr && widget->m_owner->m_id == id) {
            return widget->m_owner;
        }
    }
    return nullptr;
}

void CWnd::SetWindowText(const char* text) {
    m_text = text;
    if (m_window != nullptr) m_window->setWindowTitle(ToQString(m_text));
}

void CWnd::GetClientRect(RECT* rect) const {
    if (rect == nullptr) return;
    if (m_client == nullptr) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    *rect = RECT{0, 0, m_client->width(), m_client->height()};
}

void CWnd::GetWindowRect(RECT* rect) const {
    if (rect == nullptr) return;
    if (m_window == nullptr) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    const QPoint topLeft = m_window->mapToGlobal(QPoint(0, 0));
    *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + m_window->width(),
                 topLeft.y() + m_window->height()};
}

void CWnd::ClientToScreen(POINT* point) const {
    if (point == nullptr || m_client == nullptr) return;
    const QPoint p = m_client->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(POINT* point) const {
    if (point == nullptr || m_client == nullptr) return;
    const QPoint p = m_client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
    if (m_window == nullptr) return;
    // For a top-level window move places the outer corner, title bar included, where setGeometry
    // would place the inside.
    if (m_window->isWindow()) {
        m_window->move(x, y);
        m_window->resize(std::max(0, width), std::max(0, height));
    } else {
        m_window->setGeometry(x, y, std::max(0, width), std::max(0, height));
    }
    // A hidden window gets its resize events only when shown; the client size counts now.
    static_cast<WindowWidget*>(m_window)->Relayout();
    SendSize();
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

// The bar becomes a child of the outer widget and is deleted with it. It takes its height from the
// client area, hence the WM_SIZE: 480 pixels with a bar of 24 leave 456.
void CWnd::SetNonClientBar(QWidget* bar) {
    if (m_window == nullptr) return;
    m_bar = bar;
    static_cast<WindowWidget*>(m_window)->SetBar(bar);
    SendSize();
}

BOOL CWnd::ShowWindow(int command) {
    if (m_window == nullptr) return FALSE;
    // The window's own visibility, whatever its parent's.
    const BOOL wasVisible = (m_style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    if (command == SW_HIDE) {
        m_window->hide();
        m_style &= ~WS_VISIBLE;
    } else {
        m_window->show();
        m_style |= WS_VISIBLE;
        if (m_window->isWindow()) {
            m_window->activateWindow();
        }
    }
    return wasVisible;
}

// Unlike the flag that ShowWindow returns, this is FALSE while a parent is hidden.
BOOL CWnd::IsWindowVisible() const {
    return m_window != nullptr && m_window->isVisible() ? TRUE : FALSE;
}

void CWnd::Invalidate(BOOL erase) {
    if (m_client == nullptr) return;
    m_updatePending = true;
    if (erase) {
        m_eraseRequested = true;
    } else {
        m_noEraseRequested = true;
    }
    // This only queues a paint, so several requests before the event loop runs end in one
    // WM_PAINT.
    m_client->update();
    // The children lie in the invalidated area too, unless the window clips them out.
    if ((m_style & WS_CLIPCHILDREN) != 0) return;
    for (QObject* object : m_client->children()) {
        auto* widget = dynamic_cast<WindowWidget*>(object);
        if (widget != nullptr && widget->m_owner != nullptr) widget->m_owner->Invalidate(erase);
    }
}

void CWnd::UpdateWindow() {
    if (m_client == nullptr || !m_updatePending || !m_client->isVisible()) return;
    m_client->repaint();
}

// Erases at most once per paint, and before the surface is made, because EraseBackground needs a
// painter of its own on the widget. Outside HandlePaint the caller gets a surface that draws
// nothing and an unset paint area.
HDC CWnd::BeginPaint(PAINTSTRUCT* paint) {
    PAINTSTRUCT ps;
    if (m_inPaint && m_eraseDue) {
        // Cleared before the delivery, so a BeginPaint inside the erase handler does not send
        // WM_ERASEBKGND again.
        m_eraseDue = false;
        Message erase;
        erase.message = WM_ERASEBKGND;
        if (!Deliver(erase)) return nullptr;
        // A result of 0 means that nothing was erased, which leaves the background to the paint
        // handler.
        ps.fErase = erase.result == 0 ? TRUE : FALSE;
    }
    m_paintSurface.reset();  // one painter on the widget at a time
    if (m_inPaint && m_client != nullptr) {
        m_paintSurface = std::make_unique<QtSurface>(m_client);
    } else {
        m_paintSurface = std::make_unique<NullSurface>();
    }
    ps.hdc = m_paintSurface->hdc();
    if (m_inPaint) ps.rcPaint = m_paintArea;
    if (paint != nullptr) *paint = ps;
    return ps.hdc;
}

void CWnd::EndPaint(const PAINTSTRUCT*) { m_paintSurface.reset(); }

CWnd* CWnd::SetFocus() {
    // Read first, since setFocus can run HandleFocusIn at once and change g_focus.
    CWnd* const previous = g_focus;
    if (m_client != nullptr) m_client->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() { return g_focus; }

// --- Messages --------------------------------------------------------------------------------

bool CWnd::Deliver(Message& msg) {
    // The record lives in this stack frame and links to the delivery it is nested in, as when
    // WM_PAINT leads to WM_ERASEBKGND. The destructor clears alive along the whole chain, so after
    // WindowProc the local record shows whether the object still exists. On false neither this
    // method nor its caller may touch a member.
    Delivery delivery{&msg, m_delivery, true};
    m_delivery = &delivery;
    WindowProc(msg);
    if (!delivery.alive) return false;
    m_delivery = delivery.outer;
    return true;
}

// A message that has a handler gets the default treatment only if that handler calls Default.
void CWnd::WindowProc(Message& msg) {
    if (!DispatchMessage(msg)) DefWindowProc(msg);
}

void CWnd::DefWindowProc(Message& msg) {
    switch (msg.message) {
        case WM_CREATE: msg.result = 0; break;
        // Done for the erase inside BeginPaint: a window without a paint handler still gets its
        // background.
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(&ps);
            EndPaint(&ps);
            break;
        }
        case WM_ERASEBKGND: EraseBackground(msg); break;
        case WM_CLOSE: DestroyWindow(); break;
        default: break;
    }
}

// Works on the innermost message being delivered, so the result lands in that message, and
// arguments a handler changed on the way to its base handler have no effect. Outside a delivery it
// does nothing.
void CWnd::Default() {
    if (m_delivery != nullptr) DefWindowProc(*m_delivery->msg);
}

// The message belongs to the caller, so its result can be read even if the handler deleted the
// window.
long long CWnd::SendMessage(Message& msg) {
    Deliver(msg);
    return msg.result;
}

void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnPaint() { Default(); }

void CWnd::EraseBackground(Message& msg) {
    msg.result = 0;
    if (!m_inPaint || m_client == nullptr || m_class.background.value == 0) return;
    QPainter painter(m_client);
    const RECT& a = m_paintArea;
    // The brush value is a system colour index plus one, which keeps 0 free for no brush: value 6
    // paints with colour index 5.
    painter.fillRect(QRect(a.left, a.top, a.right - a.left, a.bottom - a.top),
                     ToQColor(GetSysColor(m_class.background.value - 1)));
    msg.result = 1;
}

// --- What the window system reports -----------------------------------------------------------

void CWnd::HandlePaint(const RECT& area) {
    m_inPaint = true;
    m_paintArea = area;
    // Erase when a request asked for it, or when there was none and the window system wants the
    // paint. Only requests made with FALSE alone skip it; FALSE followed by TRUE erases.
    m_eraseDue = m_eraseRequested || !m_noEraseRequested;
    // Reset before the delivery, so an Invalidate made by the paint handler counts for the next
    // paint.
    m_updatePending = m_eraseRequested = m_noEraseRequested = false;
    Message paint;
    paint.message = WM_PAINT;
    if (!Deliver(paint)) return;
    m_paintSurface.reset();  // a handler that forgot EndPaint
    m_inPaint = false;
    m_eraseDue = false;
}

// A class without CS_DBLCLKS gets a double click as an ordinary WM_LBUTTONDOWN.
void CWnd::HandleButton(bool doubleClick, UINT flags, POINT point) {
    Message button;
    button.message =
        doubleClick && (m_class.style & CS_DBLCLKS) != 0 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    button.flags = flags;
    button.point = point;
    Deliver(button);
}

void CWnd::HandleResize(int oldWidth, int oldHeight, int width, int height) {
    // Qt repaints only the newly uncovered part; the class styles ask for the whole.
    const bool wider = oldWidth >= 0 && width != oldWidth && (m_class.style & CS_HREDRAW) != 0;
    // Shrinking counts as well as growing: from 100 by 50 to 80 by 50 repaints all with
    // CS_HREDRAW, but not with CS_VREDRAW alone. An old size of -1, which Qt gives for a first
    // resize, asks for nothing.
    const bool taller = oldHeight >= 0 && height != oldHeight && (m_class.style & CS_VREDRAW) != 0;
    if (wider || taller) Invalidate(TRUE);
    SendSize();
}

// Creation, MoveWindow, SetNonClientBar and Qt's resize events all come through here. Comparing
// with the last size sent keeps a change that is reported twice, by hand and later by Qt, to one
// WM_SIZE.
void CWnd::SendSize() {
    if (m_client == nullptr) return;
    const int width = m_client->width();
    const int height = m_client->height();
    if (width == m_lastWidth && height == m_lastHeight) return;
    // Stored before the delivery, so a size handler that leads back here with the same size does
    // not recurse.
    m_lastWidth = width;
    m_lastHeight = height;
    Message size;
    size.message = WM_SIZE;
    size.flags = SIZE_RESTORED;
    if (m_window->isWindow()) {
        if (m_window->isMinimized()) size.flags = SIZE_MINIMIZED;
        if (m_window->isMaximized()) size.flags = SIZE_MAXIMIZED;
    }
    size.point = POINT{width, height};
    Deliver(size);
}

void CWnd::HandleFocusIn() {
    CWnd* const previous = g_focusLost;
    // Set before the delivery, so GetFocus already gives this window inside the handler, which may
    // pass the focus on.
    g_focus = this;
    g_focusLost = nullptr;
    Message focus;
    focus.message = WM_SETFOCUS;
    // A window that gets back the focus it lost itself, say after a switch to another program, is
    // told of no previous window.
    focus.other = previous == this ? nullptr : previous;
    Deliver(focus);
}

// Sends no message. Qt reports the loss before the gain, so the loser is noted here for the
// HandleFocusIn that follows.
void CWnd::HandleFocusOut() {
    if (g_focus == this) g_focus = nullptr;
    g_focusLost = this;
}

void CWnd::HandleClose() {
    Message close;
    close.message = WM_CLOSE;
    Deliver(close);
}
