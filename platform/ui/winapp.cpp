#include "platform/ui/winapp.h"

#include <QApplication>
#include <cstdlib>

#include "platform/framework/diagnostics.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/resources.h"
#include "platform/framework/toolkit_arguments.h"
#include "platform/qt/qt_cursor.h"
#include "platform/qt/qt_text.h"
#include "platform/ui/platform_services.h"
#include "platform/ui/wnd.h"

namespace {

CWinApp* g_application = nullptr;

}  // namespace

CWinApp::CWinApp(const ResourceModule& resources, const char* appName)
    : m_appName(appName), m_resources(&resources) {
    // A second application object would leave the entry point guessing; the first one wins.
    if (g_application == nullptr) g_application = this;
}

CWinApp::~CWinApp() {
    if (g_application == this) g_application = nullptr;
}

CWinApp* GetApplication() { return g_application; }

const MessageMap* CWinApp::GetMessageMap() const {
    static constexpr MessageEntry kEntries[] = {
        OnCommand<&CWinApp::OnAppExit>(ID_APP_EXIT),
    };
    static const MessageMap map{CCmdTarget::GetMessageMap(), kEntries};
    return &map;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    if (m_pMainWnd == nullptr) return ExitInstance();
    QApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance() { return EXIT_SUCCESS; }

void CWinApp::EnableControlContainer() {}

void CWinApp::Enable3dControls() {}

void CWinApp::SetRegistryKey(const char* company) {
    m_registryKey = company;
    QCoreApplication::setOrganizationName(ToQString(m_registryKey));
}

HCURSOR CWinApp::LoadStandardCursor(int id) const { return ::LoadStandardCursor(id); }

void CWinApp::OnAppExit() {
    if (m_pMainWnd == nullptr) return;
    Message close;
    close.message = WM_CLOSE;
    m_pMainWnd->SendMessage(close);
}

int RunApplication(int, char** argv) {
    CWinApp* app = GetApplication();
    if (app == nullptr) {
        TRACE("No application object\n");
        return EXIT_FAILURE;
    }
    // Qt gets no arguments: the program takes no options, Qt's among them.
    ToolkitArguments qtArgs(argv);
    QApplication qtApp(qtArgs.argc(), qtArgs.argv());
    // The main window's destruction ends the loop (see CFrameWnd), not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallPlatformServices(app->GetResources());
    // The wait cursor of a paint shows over the program's windows for as long as Qt runs.
    const QtCursorBackend cursors;
    if (app->m_appName.IsEmpty()) app->m_appName = FindString(IDS_APP_TITLE);
    QCoreApplication::setApplicationName(ToQString(app->m_appName));
    if (const CString version = FileVersionText(); !version.IsEmpty()) {
        QCoreApplication::setApplicationVersion(ToQString(version));
    }
    if (!app->InitInstance()) {
        app->ExitInstance();
        return EXIT_FAILURE;
    }
    return app->Run();
}
