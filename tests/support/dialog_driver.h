#pragma once
// Drives a running modal dialog from a test: the script is scheduled before the modal run
// starts and runs inside the dialog's event loop, typing and clicking like a user. Whatever the
// script leaves open is cancelled, so a failed assertion never leaves DoModal waiting.
// Message boxes are recorded instead of shown.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

// Records every message box text while it lives.
class MessageRecorder {
public:
    MessageRecorder()
        : m_previous(SetMessageBoxHook([this](QWidget*, const CString& text, UINT) {
              texts.push_back(text.str());
              return IDOK;
          })) {}
    ~MessageRecorder() { SetMessageBoxHook(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<std::string> texts;

private:
    MessageBoxHook m_previous;
};

// Runs script once the next modal run of dialog has its window up.
inline void WhenOpen(CDialog& dialog, std::function<void()> script) {
    QTimer::singleShot(0, [&dialog, script = std::move(script)] {
        QDialog* window = dialog.GetDialogWindow();
        if (window == nullptr) {
            ADD_FAILURE() << "the dialog is not running";
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        script();
        if (dialog.GetDialogWindow() != nullptr && dialog.GetDialogWindow()->isVisible()) {
            dialog.EndDialog(IDCANCEL);
        }
    });
}

inline QLineEdit* EditOf(const CDialog& dialog, int id) {
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

inline QCheckBox* CheckOf(const CDialog& dialog, int id) {
    return qobject_cast<QCheckBox*>(dialog.GetDlgItem(id));
}

// Replaces an edit's text by typing: select all, delete, then the characters one by one.
inline void Type(const CDialog& dialog, int id, const QString& text) {
    QLineEdit* edit = EditOf(dialog, id);
    ASSERT_NE(edit, nullptr) << "no edit " << id;
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Clicks a button or check box a few pixels in from its left edge (on a check box's mark).
inline void Click(const CDialog& dialog, int id) {
    QWidget* widget = dialog.GetDlgItem(id);
    ASSERT_NE(widget, nullptr) << "no control " << id;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(4, widget->height() / 2));
}

// The id of the control that has the focus in the dialog's window, or 0.
inline int FocusedId(const CDialog& dialog) {
    const QDialog* window = dialog.GetDialogWindow();
    const QWidget* focus = window != nullptr ? window->focusWidget() : nullptr;
    for (const DialogControl& c : dialog.GetTemplate()->controls) {
        if (focus != nullptr && dialog.GetDlgItem(c.id) == focus) return c.id;
    }
    return 0;
}
