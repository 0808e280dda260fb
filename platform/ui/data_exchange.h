#pragma once
// Data exchange between a dialog's members and its controls. A dialog's DoDataExchange calls
// one DDX_ function per control and member, each followed by the DDV_ checks of that field:
//
//   void CMyDlg::DoDataExchange(CDataExchange* pDX) {
//       CDialog::DoDataExchange(pDX);
//       DDX_Text(pDX, IDC_PERCENT, m_percent);
//       DDV_MinMaxInt(pDX, m_percent, 1, 100);
//       DDX_Text(pDX, IDC_NAME, m_name);
//       DDV_MaxChars(pDX, m_name, 64);
//   }
//
// Load direction (m_bSaveAndValidate FALSE): members to controls; the checks only set up the
// controls (DDV_MaxChars limits typing). Save direction (TRUE): controls to members, then the
// checks. A text that is not a number of the member's kind, or a value a check refuses, fails
// the run at that field: the user is told in a message box what is wrong and what is expected,
// the field gets the focus with its text selected, the member keeps the value it had before
// this run, and every later DDX_ and DDV_ call of the run does nothing. The members of the
// fields before it keep their new values.

#include <functional>
#include <utility>

#include "platform/gdi/text.h"
#include "platform/gdi/types.h"

class CDialog;
class QLineEdit;
class QWidget;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    const BOOL m_bSaveAndValidate;  // TRUE: controls to members, with checks
    CDialog* const m_pDlgWnd;

    // The control with this id, which becomes the field the checks after it and a Fail refer
    // to; null (after an assertion) when the dialog has none. PrepareEditCtrl wants an edit.
    QWidget* PrepareCtrl(int id);
    QLineEdit* PrepareEditCtrl(int id);

    // Before a save step writes member: remembers its value, so that a Fail of this field's
    // checks puts it back.
    template <typename T>
    void KeepForUndo(T& member) {
        m_undo = [&member, old = member]() { member = old; };
    }

    // Ends the run at the field last prepared (see the top of this header).
    void Fail(const CString& message);
    bool Failed() const { return m_failed; }

    // The edit control last prepared, or null when the last control was none.
    QLineEdit* LastEdit() const { return m_lastEdit; }

private:
    QWidget* m_lastControl = nullptr;
    QLineEdit* m_lastEdit = nullptr;
    std::function<void()> m_undo;
    bool m_failed = false;
};

// Edit text as a decimal int, as a double (shortest form that reads back the same; NaN and
// infinities are refused), or as text.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);

// A check box as an int: 0 clear, 1 set. Loading sets the box for any nonzero value.
void DDX_Check(CDataExchange* pDX, int id, int& value);

// Refuses value outside minValue..maxValue, both ends allowed.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);

// Refuses a text longer than maxChars characters. In the load direction it limits typing in
// the edit to maxChars; a longer text put there by the program stays whole, so the save can
// refuse it rather than cut it silently.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
