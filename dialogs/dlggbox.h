#pragma once
// CDlgGBox: the modal dialog "GBox settings" (template IDD_GBOX). It edits every setting of one
// graph box. The dialog is the settings record GBoxSettings (gbox_settings.h), one member per
// setting: LoadFromBox fills them from a box, the data exchange moves them into the controls as
// the dialog opens and back when OK is pressed, and StoreToBox writes them into a box through
// its setters, which repair the percentages and round the world window. EditBox runs that whole
// cycle on one box.

#include "dialogs/gbox_settings.h"
#include "gbox/gbox.h"
#include "platform/ui/dialog.h"
#include "res/dlg_gbox_ids.h"

class QWidget;

class CDlgGBox : public CDialog, public GBoxSettings {
public:
    // Members as GBoxSettings makes them; LoadFromBox gives them their real values.
    explicit CDlgGBox(QWidget* parent = nullptr);
    ~CDlgGBox() override;

    // The dialog's own map has no entries: OK and Cancel reach CDialog's.
    const MessageMap* GetMessageMap() const override;

    // Loads a copy of box, runs the dialog, and stores the members back into box whatever
    // button closed it. After Cancel they hold what was loaded, except the fields a refused OK
    // had already read.
    void EditBox(GBox* box);

protected:
    // The twenty members in declaration order; percentages 1..100, the title at most
    // kTitleChars characters.
    void DoDataExchange(CDataExchange* pDX) override;

    // Runs the checked exchange once on its own, without looking at the result, then CDialog's
    // OK processing, which runs it again and closes only when that run succeeds. A refused
    // field is therefore reported twice.
    void OnOK() override;
};
