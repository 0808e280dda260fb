/*
 * Builds a frame's toolbar and status bar from Qt widgets and ties both to the frame's dock site.
 * Creation finds the site through the parent, makes the widget, places it in the site and ends in
 * Attach, which registers the bar; buttons and panes can be filled in only after that. The
 * toolbar's buttons are actions supplied by the site, so the bar handles no clicks itself. The
 * status bar's indicators follow the lock keys through a dirty flag: an application-wide event
 * filter sets it, and RefreshIndicators reads the keys only when it is set.
 */
#include "platform/ui/control_bars.h"

#include <QAction>
#include <QBitmap>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

#include "platform/framework/framework_ids.h"
#include "platform/framework/resources.h"
#include "platform/qt/qt_text.h"
#include "platform/ui/dock_site.h"

namespace {

// The CBRS_ALIGN_* bits and Qt's area flags differ in value, so each side is translated
// separately: 0x3000 (left and top) gives LeftToolBarArea | TopToolBarArea, and 0 gives no area.
Qt::ToolBarAreas ToAreas(DWORD sides) {
    Qt::ToolBarAreas areas;
    if (sides & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
    if (sides & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
    if (sides & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
    if (sides & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
    return areas;
}

// Keeps tool tips or status-bar prompts away from a toolbar's buttons when the bar's style
// does not ask for them.
class TipFilter final : public QObject {
public:
    TipFilter(QObject* parent, bool toolTips, bool prompts)
        : QObject(parent), m_toolTips(toolTips), m_prompts(prompts) {}

protected:
    // Returning true stops the event before the button sees it. The texts stay on the action
    // itself, so other widgets that show the same action are not affected.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTip && !m_toolTips) return true;
        if (event->type() == QEvent::StatusTip && !m_prompts) return true;
        return false;
    }

private:
    bool m_toolTips;
    bool m_prompts;
};

// Notes when the lock keys may have changed: a lock key went down or up, or the program
// became active (the keys may have been pressed in another program meanwhile).
class LockWatcher final : public QObject {
public:
    // Key events go to the widget with the focus, not to the status bar, so the filter has to sit
    // on the application. dirty points into the CStatusBar that owns the widget; as a child of
    // that widget, the watcher is deleted along with it.
    LockWatcher(QObject* parent, bool* dirty) : QObject(parent), m_dirty(dirty) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock ||
                    key == Qt::Key_ScrollLock) {
                    *m_dirty = true;
                }
                break;
            }
            case QEvent::ApplicationActivate: *m_dirty = true; break;
            default: break;
        }
        // The filter sees the events of the whole program, so it must let each one pass.
        return false;
    }

private:
    bool* m_dirty;
};

}  // namespace

// --- CControlBar -------------------------------------------------------------------------------

CControlBar::CControlBar() = default;

// Both members are QPointers: if Qt destroyed the frame's widgets first they read null, the site
// is not called and the delete does nothing. Otherwise the bar leaves the site before its widget
// goes.
CControlBar::~CControlBar() {
    if (m_site != nullptr) m_site->RemoveBar(this);
    delete m_widget.data();
}

// site must not be null. WS_CHILD and WS_VISIBLE are dropped from the kept style, since visibility
// is asked of the widget later; a toolbar's default style is kept as 0x2800 (CBRS_TOP). The site
// is told last, when the fields are already set.
BOOL CControlBar::Attach(QWidget* widget, DockSite* site, DWORD style, UINT id) {
    m_widget = widget;
    m_site = site;
    m_id = id;
    m_barStyle = style & ~(WS_CHILD | WS_VISIBLE);
    site->AddBar(this);
    return TRUE;
}

// Deletes nothing. Afterwards the bar looks as if it had not been created, and its destructor
// leaves the site and the widget alone.
void CControlBar::Detach() {
    m_site = nullptr;
    m_widget = nullptr;
}

// isHidden tells whether the bar itself is hidden, so a bar that was switched on counts as visible
// even while its frame is not on the screen.
BOOL CControlBar::IsVisible() const {
    return m_widget != nullptr && !m_widget->isHidden() ? TRUE : FALSE;
}

void CControlBar::EnableDocking(DWORD sides) { m_dockSides = sides & CBRS_ALIGN_ANY; }

// --- CToolBar ----------------------------------------------------------------------------------

BOOL CToolBar::CreateEx(CWnd* parent, DWORD toolStyle, DWORD style, RECT borders, UINT id) {
    DockSite* site = DockSite::Of(parent);
    // Tested before anything is made, so a second creation or a parent without a dock site leaves
    // no stray widget.
    if (GetWidget() != nullptr || site == nullptr) return FALSE;
    auto* bar = new QToolBar(site);
    bar->setObjectName(QStringLiteral("toolbar-%1").arg(id));
    bar->setMovable((style & CBRS_GRIPPER) != 0);
    // Until docking is enabled the bar stays on the side it starts on.
    bar->setFloatable(false);
    const DWORD side = style & CBRS_ALIGN_ANY;
    // The last matching test wins, so of several sides top beats right, right beats left and left
    // beats bottom: 0x9000 (bottom and left) starts on the left. With no side given the bar goes
    // to the top.
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (side & CBRS_ALIGN_BOTTOM) area = Qt::BottomToolBarArea;
    if (side & CBRS_ALIGN_LEFT) area = Qt::LeftToolBarArea;
    if (side & CBRS_ALIGN_RIGHT) area = Qt::RightToolBarArea;
    if (side & CBRS_ALIGN_TOP) area = Qt::TopToolBarArea;
    bar->setAllowedAreas(area);
    site->addToolBar(area, bar);
    bar->setVisible((style & WS_VISIBLE) != 0);
    m_toolStyle = toolStyle;
    m_borders = borders;
    return Attach(bar, site, style, id);
}

QToolBar* CToolBar::GetToolBar() const { return static_cast<QToolBar*>(GetWidget()); }

int CToolBar::GetCount() const { return static_cast<int>(m_items.size()); }

// An index outside the items gives 0 as well, so only a comparison with GetCount tells it from a
// separator.
UINT CToolBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)] : 0;
}

// Whatever can fail is checked before the bar is cleared, so a failed load leaves the earlier
// buttons and m_items in place.
BOOL CToolBar::LoadToolBar(UINT resourceId) {
    QToolBar* bar = GetToolBar();
    const ToolBarData* data = FindToolBar(resourceId);
    if (bar == nullptr || data == nullptr || data->bitmap == nullptr) return FALSE;
    QPixmap strip(data->bitmap);
    if (strip.isNull()) return FALSE;
    // The bitmap's light grey is the button face: it shows the bar's own colour.
    strip.setMask(strip.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0)));
    bar->setIconSize(QSize(data->buttonWidth, data->buttonHeight));

    const DWORD style = GetBarStyle();
    // The style is read once per load; later the filter works from these two copies.
    auto* filter = new TipFilter(bar, (style & CBRS_TOOLTIPS) != 0, (style & CBRS_FLYBY) != 0);
    bar->clear();
    m_items.clear();
    // Counts buttons only, because the bitmap has no cell for a separator: with 16-pixel buttons
    // and the items A, separator, B, the image of B is cut at x = 16, although B has index 2 in
    // m_items.
    int image = 0;
    for (const UINT id : data->items) {
        m_items.push_back(id);
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        QAction* action = GetDockSite()->CommandAction(id);
        action->setIcon(
            QIcon(strip.copy(image * data->buttonWidth, 0, data->buttonWidth, data->buttonHeight)));
        action->setIconVisibleInMenu(false);  // menus show their texts only
        ++image;
        bar->addAction(action);
        // The button exists only once addAction has made it, so the filter is installed
        // afterwards.
        if (QWidget* button = bar->widgetForAction(action)) button->installEventFilter(filter);
    }
    return TRUE;
}

// The base class masks sides first, and the masked value decides here. With no side left the bar
// keeps the areas and the floating setting it had.
void CToolBar::EnableDocking(DWORD sides) {
    CControlBar::EnableDocking(sides);
    QToolBar* bar = GetToolBar();
    if (bar == nullptr || GetDockingSides() == 0) return;
    bar->setAllowedAreas(ToAreas(GetDockingSides()));
    bar->setFloatable(true);
}

// --- CStatusBar --------------------------------------------------------------------------------

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    DockSite* site = DockSite::Of(parent);
    if (GetWidget() != nullptr || site == nullptr) return FALSE;
    auto* bar = new QStatusBar(site);
    bar->setObjectName(QStringLiteral("statusbar-%1").arg(id));
    bar->setSizeGripEnabled(false);  // the frame's own border sizes the window
    site->setStatusBar(bar);
    bar->setVisible((style & WS_VISIBLE) != 0);
    m_lockWatcher = new LockWatcher(bar, &m_locksDirty);
    return Attach(bar, site, style, id);
}

QStatusBar* CStatusBar::GetStatusBar() const { return static_cast<QStatusBar*>(GetWidget()); }

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    QStatusBar* bar = GetStatusBar();
    if (bar == nullptr || (ids == nullptr && count > 0) || count < 0) return FALSE;
    // A new call replaces the earlier panes; deleting a label also takes it off the status bar.
    for (Pane& pane : m_panes) delete pane.label.data();
    m_panes.clear();
    for (int i = 0; i < count; ++i) {
        const UINT id = ids[i];
        auto* label = new QLabel(bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Pane pane{id, CString(), label};
        if (id == ID_SEPARATOR) {
            if (i == 0) pane.text = FindString(IDS_IDLE_MESSAGE);
            label->setText(ToQString(pane.text));
            // Qt hides widgets added this way while a temporary message shows, whereas permanent
            // widgets stay visible. The stretch of 1 gives the pane the spare width.
            bar->addWidget(label, 1);
        } else {
            const char* text = FindString(id);
            if (text == nullptr) {
                // The label is not in m_panes yet, so it has to be deleted here. Panes made for
                // earlier ids stay.
                delete label;
                return FALSE;
            }
            pane.text = text;
            // Sized to its text, so the pane keeps its place while the text is hidden.
            const QString shown = ToQString(text);
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(shown) + 8);
            bar->addPermanentWidget(label);
        }
        m_panes.push_back(pane);
    }
    // The new labels are still blank, and without the flag RefreshIndicators would return before
    // filling them.
    m_locksDirty = true;
    RefreshIndicators();
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : 0;
}

CString CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetCount()) return CString();
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    // A prompt covers the first pane without changing its label, so the status bar's message is
    // asked first.
    if (index == 0 && GetStatusBar() != nullptr) {
        const QString prompt = GetStatusBar()->currentMessage();
        if (!prompt.isEmpty()) return ToCString(prompt);
    }
    if (pane.label == nullptr) return CString();
    return ToCString(pane.label->text());
}

// Changes the label but not pane.text, so an indicator pane loses this text at the next
// UpdateIndicators, while a separator pane keeps it.
BOOL CStatusBar::SetPaneText(int index, const char* text) {
    if (index < 0 || index >= GetCount()) return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    if (pane.label == nullptr) return FALSE;
    pane.label->setText(ToQString(text));
    return TRUE;
}

void CStatusBar::UpdateIndicators(const LockKeys& keys) {
    for (Pane& pane : m_panes) {
        bool on = true;
        switch (pane.id) {
            case ID_SEPARATOR: continue;
            case ID_INDICATOR_CAPS: on = keys.caps; break;
            case ID_INDICATOR_NUM: on = keys.num; break;
            case ID_INDICATOR_SCRL: on = keys.scroll; break;
            default: on = false; break;  // modes the bench never turns on
        }
        if (pane.label != nullptr) {
            pane.label->setText(on ? ToQString(pane.text) : QString());
        }
    }
}

// Without a noted change this costs one test, so it can be called often.
void CStatusBar::RefreshIndicators() {
    if (!m_locksDirty) return;
    m_locksDirty = false;
    UpdateIndicators(QueryLockKeys());
}
