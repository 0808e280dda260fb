#pragma once
// CDlgGBox: the modal dialog "GBox settings" (template IDD_GBOX). It edits every setting of one
// graph box: the four screen percentages, the world window, the title, the five flags and the
// six tick settings. The dialog keeps one member per setting; LoadFromBox fills them from a
// box, the data exchange moves them into the controls as the dialog opens and back when OK is
// pressed, and StoreToBox writes them into a box through its setters, which repair the
// percentages and round the world window. EditBox runs that whole cycle on one box.

#include "gbox/gbox.h"
#include "platform/ui/dialog.h"
#include "platform/gdi/text.h"
#include "res/dlg_gbox_ids.h"

class QWidget;

class CDlgGBox : public CDialog {
public:
    // Members as in the declarations below; LoadFromBox gives them their real values.
    explicit CDlgGBox(QWidget* parent = nullptr);
    ~CDlgGBox() override;

    // The dialog's own map has no entries: OK and Cancel reach CDialog's.
    const MessageMap* GetMessageMap() const override;

    // Copies the settings of box (a copy of the caller's) into the members.
    void LoadFromBox(GBox box);

    // Writes the members into box, in this order: SetScreenPercent, SetWorld (rounded when the
    // box's m_roundScales is set at this moment, that is, by the flag it had before this
    // store), the title, the flags (m_roundScales last), SetTicks. The round-scales choice made
    // in the dialog therefore governs from the next store on.
    void StoreToBox(GBox* box);

    // Loads a copy of box, runs the dialog, and stores the members back into box whatever
    // button closed it. After Cancel they hold what was loaded, except the fields a refused OK
    // had already read.
    void EditBox(GBox* box);

    int m_pctBottom = 0;
    int m_pctRight = 0;
    int m_pctLeft = 0;
    int m_pctTop = 0;
    double m_worldXMax = 0.0;
    double m_worldXMin = 0.0;
    double m_worldYMax = 0.0;
    double m_worldYMin = 0.0;
    CString m_titleText;
    int m_checkVisible = 1;
    int m_checkFatBorder = 0;
    int m_checkShowLabels = 0;
    int m_checkShowTicks = 0;
    int m_tickXDigits = 0;
    int m_tickYDigits = 0;
    int m_tickXNumber = 0;
    int m_tickYNumber = 0;
    int m_tickXWidth = 0;
    int m_tickYWidth = 0;
    int m_checkRoundScales = 0;

protected:
    // The twenty members in declaration order; percentages 1..100, title at most 64 characters.
    void DoDataExchange(CDataExchange* pDX) override;

    // Runs the checked exchange once on its own, without looking at the result, then CDialog's
    // OK processing, which runs it again and closes only when that run succeeds. A refused
    // field is therefore reported twice.
    void OnOK() override;
};
