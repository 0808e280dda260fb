#pragma once
// CAboutDlg: the About box (template IDD_ABOUTBOX): the program's icon, its name and version,
// one line on what it is, and OK.

#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    const MessageMap* GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
