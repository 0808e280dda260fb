#include "app/korrin.h"

#include "app/aboutdlg.h"
#include "app/korrin_globals.h"
#include "app/mainfrm.h"
#include "platform/framework/framework_ids.h"
#include "res/resource.h"
#include "res/resource_module.h"

// The program's globals, constructed in the order they are defined here and destroyed in the
// reverse order: the demo's state (the click readout, g_box, g_box2), then the application
// object. The boxes therefore exist with their defaults before start-up and outlive the frame.
DemoState g_demo;
CKorrinApp g_app;

// The state's parts under their own names, bound before anything runs.
constinit GBox& g_box = g_demo.m_box;
constinit GBox& g_box2 = g_demo.m_box2;
constinit POINT& g_clickPixel = g_demo.m_readout.pixel;
constinit double& g_clickX = g_demo.m_readout.x;
constinit double& g_clickY = g_demo.m_readout.y;

CKorrinApp::CKorrinApp() : CWinApp(kKorrinResources) {}

CKorrinApp::~CKorrinApp() = default;

const MessageMap* CKorrinApp::GetMessageMap() const {
    static constexpr MessageEntry kEntries[] = {
        OnCommand<&CKorrinApp::OnAbout>(ID_APP_ABOUT),
    };
    static const MessageMap map{CWinApp::GetMessageMap(), kEntries};
    return &map;
}

BOOL CKorrinApp::InitInstance() {
    EnableControlContainer();
    Enable3dControls();
    // The settings key names the organisation; the bench reads and writes no settings.
    SetRegistryKey("Local AppWizard-Generated Applications");

    auto* frame = new CMainFrame;
    m_pMainWnd = frame;
    // A frame that fails to load has deleted itself (and left m_pMainWnd): show nothing.
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

void CKorrinApp::OnAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
