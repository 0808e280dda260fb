#include "app/korrin.h"

#include "app/aboutdlg.h"
#include "app/mainfrm.h"
#include "platform/framework/framework_ids.h"
#include "res/resource.h"
#include "res/resource_module.h"

// Construction order of the globals: the click readout (constant-initialised), g_box and g_box2
// (childview.cpp, which gives them an early GCC init_priority), then g_app, which has the
// default priority and so comes after every prioritised object whatever the link order.
// Destruction runs the other way: the boxes outlive the application object.
CKorrinApp g_app;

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
