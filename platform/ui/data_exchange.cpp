/*
 * Moves values between a dialog's members and its controls, one field at a time, in the direction
 * m_bSaveAndValidate gives. Each DDX_ function first prepares its control, which makes it the
 * current field; in a save it then remembers the member's old value and writes the new one. The
 * DDV_ checks act on the current field, so they must directly follow its DDX_ call. The first Fail
 * restores that member and sets the flag that the later calls test on entry.
 */
#include "platform/ui/data_exchange.h"

#include <QCheckBox>
#include <QLineEdit>
#include <cassert>
#include <climits>

#include "platform/framework/number_text.h"
#include "platform/qt/qt_text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/message_box.h"

// Clearing m_undo keeps a Fail of this field from putting back the member of the field before it.
// In builds without assertions a missing control comes back as null, so callers still test for it.
QWidget* CDataExchange::PrepareCtrl(int id) {
    QWidget* control = m_pDlgWnd != nullptr ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    assert(control != nullptr && "the dialog has no control with this id");
    m_lastControl = control;
    m_lastEdit = qobject_cast<QLineEdit*>(control);
    m_undo = nullptr;
    return control;
}

QLineEdit* CDataExchange::PrepareEditCtrl(int id) {
    PrepareCtrl(id);
    assert((m_lastControl == nullptr || m_lastEdit != nullptr) && "the control is not an edit");
    return m_lastEdit;
}

// Only the first failure reports. If a member holding 50 gets 200 from the edit and the range is 1
// to 100, the undo puts 50 back before the message box opens. A text that does not parse has
// nothing to undo, as its member was not written.
void CDataExchange::Fail(const CString& message) {
    if (m_failed) return;
    m_failed = true;
    if (m_undo) m_undo();
    m_undo = nullptr;
    QWidget* window = m_lastControl != nullptr ? m_lastControl->window() : nullptr;
    ShowMessageBox(window, message, MB_OK | MB_ICONEXCLAMATION);
    if (m_lastControl != nullptr) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (m_lastEdit != nullptr) m_lastEdit->selectAll();
    }
}

namespace {

// The user's text as the messages quote it: long texts are cut, with "..." at the end.
CString Quoted(const QString& text) {
    // A text of exactly 40 characters is quoted whole; one of 41 becomes its first 40 and "...".
    constexpr int kShown = 40;
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
    return FormatText("\"%s\"", ToCString(shown).c_str());
}

CString IntMessage(NumberParse result, const QString& text) {
    switch (result) {
        case NumberParse::Empty: return "This field is empty. Please enter an integer.";
        case NumberParse::OutOfRange:
            return FormatText(
                "%s is too large for an integer. Please enter an integer from %d to %d.",
                Quoted(text).c_str(), INT_MIN, INT_MAX);
        default:
            return FormatText("%s is not an integer. Please enter a whole number, such as 42.",
                              Quoted(text).c_str());
    }
}

CString DoubleMessage(NumberParse result, const QString& text) {
    switch (result) {
        case NumberParse::Empty: return "This field is empty. Please enter a number.";
        case NumberParse::OutOfRange:
            return FormatText(
                "%s is too large or too close to zero to be held as a number. Please enter a "
                "number such as 2.5 or -1e-3.",
                Quoted(text).c_str());
        case NumberParse::NotFinite:
            return FormatText(
                "%s is not a finite number. Please enter a number such as 2.5 or -1e-3.",
                Quoted(text).c_str());
        default:
            return FormatText("%s is not a number. Please enter a number such as 2.5 or -1e-3.",
                              Quoted(text).c_str());
    }
}

// Shared by the int and double versions, which differ only in the overloads for T and in message,
// the function that words a parse failure. Parsing goes into a local, so a refused text leaves
// value untouched.
template <typename T, typename Message>
void ExchangeNumber(CDataExchange* pDX, int id, T& value, Message message) {
    if (pDX->Failed()) return;
    QLineEdit* edit = pDX->PrepareEditCtrl(id);
    if (edit == nullptr) return;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(ToQString(FormatNumber(value)));
        return;
    }
    const QString text = edit->text();
    T parsed{};
    const NumberParse result = ParseNumber(ToCString(text).view(), parsed);
    if (result != NumberParse::Ok) {
        pDX->Fail(message(result, text));
        return;
    }
    // Must come before the assignment, because it copies the present value. It also holds a
    // reference to value, which therefore has to outlive any Fail of this field.
    pDX->KeepForUndo(value);
    value = parsed;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    ExchangeNumber(pDX, id, value, IntMessage);
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    ExchangeNumber(pDX, id, value, DoubleMessage);
}

// Any text is accepted here; only a check such as DDV_MaxChars can refuse it.
void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    if (pDX->Failed()) return;
    QLineEdit* edit = pDX->PrepareEditCtrl(id);
    if (edit == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        pDX->KeepForUndo(value);
        value = ToCString(edit->text());
    } else {
        edit->setText(ToQString(value));
    }
}

// A save writes only 0 or 1, so a member holding 5 sets the box on loading and comes back as 1.
void DDX_Check(CDataExchange* pDX, int id, int& value) {
    if (pDX->Failed()) return;
    auto* box = qobject_cast<QCheckBox*>(pDX->PrepareCtrl(id));
    assert(box != nullptr && "the control is not a check box");
    if (box == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        pDX->KeepForUndo(value);
        value = box->isChecked() ? 1 : 0;
    } else {
        box->setChecked(value != 0);
    }
}

// value is a copy of what the DDX_ call has just stored; a refusal reaches the member through the
// undo in Fail. Loading does not report a member outside the range.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
    if (pDX->Failed() || !pDX->m_bSaveAndValidate) return;
    if (value >= minValue && value <= maxValue) return;
    pDX->Fail(FormatText("%d is out of range. Please enter an integer from %d to %d.", value,
                         minValue, maxValue));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
    if (pDX->Failed()) return;
    if (!pDX->m_bSaveAndValidate) {
        // An edit that is not a DialogEdit, or no edit at all, gets no typing limit; the length is
        // still checked on saving.
        if (auto* edit = dynamic_cast<DialogEdit*>(pDX->LastEdit())) edit->SetLimitText(maxChars);
        return;
    }
    if (value.GetLength() <= maxChars) return;
    pDX->Fail(FormatText("The text is %d characters long. Please enter no more than %d characters.",
                         value.GetLength(), maxChars));
}
