#pragma once
// The Qt widgets behind the controls of a dialog template. Used by CDialog to build its window
// and by the data exchange to reach the controls; nothing else needs them.

#include <QLineEdit>
#include <QString>

#include "platform/framework/dialog_template.h"
#include "platform/gdi/text.h"
#include "platform/ui/dialog.h"

class QValidator;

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
