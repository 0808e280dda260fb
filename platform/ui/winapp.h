#pragma once
// The application object. A program defines exactly one global object of a class derived from
// CWinApp; its constructor registers it, and the entry point (RunApplication, called by the
// platform's main) runs it: it sets up Qt, calls InitInstance, and runs the message loop until
// the main window is destroyed.
//
// Commands that neither the view nor the frame handle reach the application's message table
// last; the base table handles Exit (ID_APP_EXIT), which closes the main window.

#include "platform/framework/cmdtarget.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/text.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // appName null takes the name from the string IDS_APP_TITLE when the program starts.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    const MessageMap* GetMessageMap() const override;

    // The program's start-up, called once before the message loop. Returning FALSE ends the
    // program with a failure status and no message loop.
    virtual BOOL InitInstance();
    // Runs the message loop until the main window is destroyed; returns the exit status.
    virtual int Run();
    // Called after the message loop; returns the exit status.
    virtual int ExitInstance();

    // Hosting ActiveX controls and the three-dimensional look of dialog controls have no
    // counterpart on Qt (Qt's widgets look native already): both do nothing.
    void EnableControlContainer();
    void Enable3dControls();

    // Names the organisation under which the application's settings would be kept (Qt's
    // organisation name for QSettings; the application name is m_appName). Nothing is read or
    // written here.
    void SetRegistryKey(const char* company);
    const CString& GetRegistryKey() const { return m_registryKey; }

    // A standard cursor (IDC_ARROW, IDC_WAIT) for SetCursor; null for other ids.
    HCURSOR LoadStandardCursor(int id) const;

    // Exit: closes the main window, which ends the message loop.
    void OnAppExit();

    CWnd* m_pMainWnd = nullptr;
    CString m_appName;

private:
    CString m_registryKey;
};

// The one application object, or null before it is constructed and after it is destroyed.
CWinApp* GetApplication();

// The entry point's work: runs the application object and returns the exit status (EXIT_FAILURE
// without an application object or when InitInstance fails). The program takes no command-line
// options: Qt is given the program's name alone (toolkit_arguments.h), so none of its options
// (-reverse, -style, -platform) apply, while its environment variables do.
// While it runs, the Qt cursor backend shows the cursor service's cursors.
int RunApplication(int argc, char** argv);
