#pragma once
// Message boxes: a short text for the user, with an OK button. Everything that tells the user
// something goes through ShowMessageBox, so a test can put a hook in its place and record the
// texts instead of showing a window that waits for a click.

#include <functional>

#include "platform/gdi/text.h"
#include "platform/gdi/types.h"

class QWidget;

// Buttons and icons of a message box.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

// Shows text in a modal message box over owner (null: over the active window) and returns the
// id of the button that closed it (IDOK). type combines MB_* values.
using MessageBoxHook = std::function<int(QWidget* owner, const CString& text, UINT type)>;

int ShowMessageBox(QWidget* owner, const CString& text, UINT type = MB_OK | MB_ICONEXCLAMATION);

// Puts hook in place of the real message box and returns the one it replaces. An empty hook
// brings back the real message box.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
