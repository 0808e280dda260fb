#include "platform/ui/frame.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/framework/diagnostics.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/resources.h"
#include "platform/ui/command_actions.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/resource_icon.h"
#include "platform/ui/winapp.h"

namespace {

// The control-bar ids, which are also the commands that show and hide them.
constexpr UINT kFirstBarId = 0xE800;
constexpr UINT kLastBarId = 0xE8FF;

// The menu bar sits in the frame's non-client part, outside the dock site that owns the status
// bar; the prompts of its menus (status tips sent to the bar) go on to the dock site.
class PromptForwarder final : public QObject {
public:
    PromptForwarder(QObject* parent, QMainWindow* site) : QObject(parent), m_site(site) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::StatusTip || m_site == nullptr) return false;
        QCoreApplication::sendEvent(m_site, event);
        return true;
    }

private:
    QPointer<QMainWindow> m_site;
};

Qt::ToolBarArea AreaOf(DWORD side) {
    switch (side) {
        case CBRS_ALIGN_LEFT: return Qt::LeftToolBarArea;
        case CBRS_ALIGN_RIGHT: return Qt::RightToolBarArea;
        case CBRS_ALIGN_BOTTOM: return Qt::BottomToolBarArea;
        default: return Qt::TopToolBarArea;
    }
}

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    QObject::disconnect(m_idleConnection);
    DetachControlBars();
    CWinApp* app = GetApplication();
    if (app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

const MessageMap* CFrameWnd::GetMessageMap() const {
    static constexpr MessageEntry kEntries[] = {
        OnMessage<&CFrameWnd::OnCreate>(WM_CREATE),
        OnMessage<&CFrameWnd::OnSetFocus>(WM_SETFOCUS),
        OnMessage<&CFrameWnd::OnSize>(WM_SIZE),
    };
    static const MessageMap map{CWnd::GetMessageMap(), kEntries};
    return &map;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context) {
    m_resourceId = resourceId;
    if (FindMenu(resourceId) == nullptr) {
        TRACE("Failed to load the frame's menu\n");
        if (m_bAutoDelete) delete this;
        return FALSE;
    }
    const char* title = FindString(resourceId);
    // A window that is made and destroyed again runs PostNcDestroy, which may delete this
    // object; the flag on the stack tells.
    bool gone = false;
    m_goneFlag = &gone;
    // With no document the caption is the title alone, FWS_ADDTOTITLE or not.
    const BOOL created = CreateEx(0, nullptr, title != nullptr ? title : "", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, 0, context);
    if (gone) return FALSE;
    m_goneFlag = nullptr;
    if (!created) {
        // Refused before a window existed: nothing ran PostNcDestroy.
        if (m_bAutoDelete) delete this;
        return FALSE;
    }
    RecalcLayout();
    OnIdleUpdate();
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    if (cs.lpszClass.IsEmpty()) {
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW), HBRUSH{},
                                        LoadResourceIcon(m_resourceId));
    }
    return TRUE;
}

int CFrameWnd::OnCreate(void*) {
    QWidget* client = GetClientWidget();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dockSite = new DockSite(client);
    m_dockSite->show();
    layout->addWidget(m_dockSite);

    m_commands = std::make_unique<CommandActions>(
        m_dockSite, [this](UINT id, int code) { return OnCmdMsg(id, code); },
        [this](UINT id) {
            const CControlBar* bar = GetControlBar(id);
            return bar == nullptr ? -1 : (bar->IsVisible() ? 1 : 0);
        });
    m_dockSite->SetCommands(m_commands.get());
    m_menuBar = new QMenuBar;
    if (const MenuData* menu = FindMenu(m_resourceId)) m_commands->BuildMenuBar(m_menuBar, *menu);
    m_menuBar->installEventFilter(new PromptForwarder(m_menuBar, m_dockSite));
    SetNonClientBar(m_menuBar);
    if (const AccelTableData* keys = FindAccelerators(m_resourceId)) {
        m_commands->AddAccelerators(*keys);
    }
    // The icon of the resource set, whatever class the frame's pre-creation chose.
    if (const QIcon* icon = LoadResourceIcon(m_resourceId)) GetSafeHwnd()->setWindowIcon(*icon);

    // Idle: the event loop has handled what was waiting and is about to wait for more.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        m_idleConnection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                            m_dockSite, [this] { OnIdleUpdate(); });
    }
    return 0;
}

void CFrameWnd::OnSetFocus(CWnd*) {
    if (CWnd* pane = GetMainPane()) {
        pane->SetFocus();
        return;
    }
    Default();
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

BOOL CFrameWnd::OnCmdMsg(UINT id, int code) {
    if (CCmdTarget::OnCmdMsg(id, code)) return TRUE;
    if (id >= kFirstBarId && id <= kLastBarId) {
        if (CControlBar* bar = GetControlBar(id)) {
            if (code == CN_COMMAND) ShowControlBar(bar, !bar->IsVisible());
            return TRUE;
        }
    }
    CWinApp* app = GetApplication();
    return app != nullptr && app->OnCmdMsg(id, code) ? TRUE : FALSE;
}

BOOL CFrameWnd::DestroyWindow() {
    if (GetSafeHwnd() == nullptr) return FALSE;
    // The main pane lives in the dock site; back in the client area it is destroyed as a
    // child of the frame, after the frame's own WM_DESTROY.
    if (m_dockSite != nullptr) {
        if (QWidget* pane = m_dockSite->takeCentralWidget()) pane->setParent(GetClientWidget());
    }
    // The widgets may outlive the frame for a moment (deleted from the event loop); idle
    // updates stop now.
    QObject::disconnect(m_idleConnection);
    DetachControlBars();
    if (m_dockSite != nullptr) m_dockSite->SetCommands(nullptr);
    m_commands.reset();
    m_dockSite = nullptr;
    m_menuBar = nullptr;
    return CWnd::DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
    CWinApp* app = GetApplication();
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        QCoreApplication::quit();
    }
    if (m_goneFlag != nullptr) *m_goneFlag = m_bAutoDelete != FALSE;
    m_goneFlag = nullptr;
    if (m_bAutoDelete) delete this;
}

void CFrameWnd::EnableDocking(DWORD dockSides) { m_dockSides = dockSides & CBRS_ALIGN_ANY; }

void CFrameWnd::DockControlBar(CControlBar* bar, DWORD dockSide) {
    auto* toolBar = bar != nullptr ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
    if (toolBar == nullptr || m_dockSite == nullptr) return;
    const DWORD allowed =
        m_dockSides & (bar->GetDockingSides() != 0 ? bar->GetDockingSides() : bar->GetBarStyle());
    DWORD side = dockSide & allowed;
    for (const DWORD candidate :
         {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if (side == 0 && (allowed & candidate) != 0) side = candidate;
    }
    if (side == 0) return;  // neither the bar nor the frame allows a side
    const bool visible = !toolBar->isHidden();
    m_dockSite->addToolBar(AreaOf(side), toolBar);
    toolBar->setVisible(visible);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show) {
    if (bar == nullptr || bar->GetWidget() == nullptr) return;
    bar->GetWidget()->setVisible(show != FALSE);
    RecalcLayout();
    if (m_commands) m_commands->Update();
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    if (m_dockSite == nullptr) return nullptr;
    for (CControlBar* bar : m_dockSite->Bars()) {
        if (bar->GetDlgCtrlID() == id) return bar;
    }
    return nullptr;
}

void CFrameWnd::DetachControlBars() {
    if (m_dockSite == nullptr) return;
    for (CControlBar* bar : m_dockSite->TakeBars()) bar->Detach();
}

CommandActions& CFrameWnd::Commands() { return *m_commands; }

QAction* CFrameWnd::GetCommandAction(UINT id) const {
    return m_commands ? m_commands->Action(id) : nullptr;
}

CWnd* CFrameWnd::GetMainPane() const {
    if (m_dockSite != nullptr) {
        if (CWnd* pane = CWnd::FromHandle(m_dockSite->centralWidget())) return pane;
    }
    return GetDlgItem(IDW_PANE_FIRST);
}

void CFrameWnd::Invalidate(BOOL erase) {
    CWnd::Invalidate(erase);
    if (CWnd* pane = GetMainPane()) pane->Invalidate(erase);
}

void CFrameWnd::RecalcLayout() {
    if (m_dockSite == nullptr) return;
    CWnd* pane = GetDlgItem(IDW_PANE_FIRST);  // a new pane, still in the client area
    if (pane != nullptr && pane->GetSafeHwnd() != m_dockSite->centralWidget()) {
        m_dockSite->setCentralWidget(pane->GetSafeHwnd());
        pane->GetSafeHwnd()->show();
    }
    // Now, not at the next event: whoever changed the bars reads the pane's new size at once.
    if (QLayout* layout = GetClientWidget()->layout()) layout->activate();
    if (m_dockSite->layout() != nullptr) m_dockSite->layout()->activate();
}

void CFrameWnd::OnIdleUpdate() {
    if (m_commands) m_commands->Update();
    if (m_dockSite == nullptr) return;
    for (CControlBar* bar : m_dockSite->Bars()) {
        if (auto* status = dynamic_cast<CStatusBar*>(bar)) status->RefreshIndicators();
    }
}
