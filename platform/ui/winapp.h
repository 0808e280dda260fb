#pragma once
// The application object. A program defines exactly one global object of a class derived from
// CWinApp and gives it the program's resource module; its constructor makes it the application
// object, and the entry point (RunApplication, called by this layer's main, winmain.cpp) runs
// it: it sets up Qt, hands the resource module to the framework, calls InitInstance, and runs
// the message loop until the main window is destroyed. The program has to name the object, by
// compiling its definition into the program: nothing else refers to it.
//
// Commands that neither the view nor the frame handle reach the application's message table
// last; the base table handles Exit (ID_APP_EXIT), which closes the main window.

#include "platform/framework/cmdtarget.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/text.h"

class CWnd;
struct ResourceModule;

class CWinApp : public CCmdTarget {
public:
    // resources: the program's resources (resources.h), kept by address, so they must outlive
    // the object; the entry point hands them to the framework before the start-up. appName null
    // takes the name from the string IDS_APP_TITLE when the program starts.
    explicit CWinApp(const ResourceModule& resources, const char* appName = nullptr);
    ~CWinApp() override;

    const ResourceModule& GetResources() const { return *m_resources; }

    const MessageMap* GetMessageMap() const override;

    // The program's start-up, called once before the message loop. Returning FALSE ends the
    // program with a failure status and no message loop.
    virtual BOOL InitInstance();
    // Runs the message loop until the main window is destroyed; returns the exit status.
    virtual int Run();
    // Called after the message loop; returns the exit status.
    virtual int ExitInstance();

    // Hosting embedded components in windows and the three-dimensional look of dialog controls
    // have no counterpart on Qt (Qt's widgets look native already): both do nothing.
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
    const ResourceModule* m_resources;
    CString m_registryKey;
};

// The one application object, or null before it is constructed and after it is destroyed.
CWinApp* GetApplication();

// The entry point's work: runs the application object and returns the exit status (EXIT_FAILURE
// without an application object or when InitInstance fails). The object's resource module is
// set (InstallPlatformServices) before the name, the version or InitInstance look anything up.
// The program takes no command-line options: Qt is given the program's name alone
// (toolkit_arguments.h), so none of its options (-reverse, -style, -platform) apply, while its
// environment variables do.
// While it runs, the Qt cursor backend shows the cursor service's cursors.
int RunApplication(int argc, char** argv);
