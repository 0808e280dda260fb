#pragma once
// The Qt widgets behind the controls of a dialog template. Used by CDialog to build its window
// and by the data exchange to reach the controls; nothing else needs them.

#include <QLineEdit>
#include <QString>

#include "platform/ui/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/gdi/text.h"

class QValidator;

// Texts are 8-bit; each character is one Latin-1 character on screen (others become '?'). Every
// character counts, a zero byte included, so a text shown and read back comes back whole.
inline QString ToQString(const CString& text) {
    return QString::fromLatin1(text.view().data(), static_cast<qsizetype>(text.view().size()));
}
inline CString ToCString(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return CString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// An edit control. Digits-only edits refuse typed or pasted characters other than digits. A
// text limit stops typing at that many characters; text the program puts in stays whole even
// when longer, and may be shortened.
class DialogEdit : public QLineEdit {
public:
    DialogEdit(bool digitsOnly, QWidget* parent);

    // 0 takes the limit away.
    void SetLimitText(int limit);
    int GetLimitText() const;

private:
    class InputValidator;
    InputValidator* m_validator;
};

// Makes the widget for one control as a child of parent, placed at rect (client pixels), or
// null for an unknown kind. Command buttons and check boxes call onClick with their id.
QWidget* CreateDialogControl(const DialogControl& control, const RECT& rect, QWidget* parent,
                             const DialogIconProvider& icons,
                             const std::function<void(int id)>& onClick);
