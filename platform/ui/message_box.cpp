/*
 * Shows a modal message box through Qt, or hands the call to an installed hook, whose result is
 * then returned without a Qt box appearing.
 */
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "platform/framework/dialog_template.h"
#include "platform/qt/qt_text.h"

namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

int ShowQtMessageBox(QWidget* owner, const CString& text, UINT type) {
    QMessageBox box(owner != nullptr ? owner : QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(ToQString(text));
    // The icon is one number in these four bits, not a set of flags: MB_ICONEXCLAMATION stays 0x30
    // under the mask, and 0 leaves the box without an icon.
    switch (type & 0xF0u) {
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

}  // namespace

int ShowMessageBox(QWidget* owner, const CString& text, UINT type) {
    if (Hook()) return Hook()(owner, text, type);
    return ShowQtMessageBox(owner, text, type);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    return std::exchange(Hook(), std::move(hook));
}
