#pragma once
// The bench's application object: its start-up creates and shows the main frame, and it
// handles the About command. Everything else the application takes (Exit) is the framework's.

#include "platform/ui/winapp.h"

class CKorrinApp : public CWinApp {
public:
    // Brings the bench's resource module (kKorrinResources), which the framework uses from the
    // start. No name of its own: the framework takes it from the string IDS_APP_TITLE, "korrin".
    CKorrinApp();
    ~CKorrinApp() override;

    const MessageMap* GetMessageMap() const override;

    // Makes the main frame from resource set IDR_MAINFRAME and shows it. FALSE, with nothing
    // shown, when the frame could not be loaded; the program then ends with a failure status.
    BOOL InitInstance() override;

    // Shows the About box.
    void OnAbout();
};

// The one application object. It is constructed after the view's click readout, g_box and
// g_box2, and so destroyed before them (see korrin.cpp).
extern CKorrinApp g_app;
