#pragma once
// The bench's own resource and command ids. The framework's standard ids (Exit, About, the
// Edit commands, the View toggles, the indicators) are in platform/framework/framework_ids.h.

#include "platform/framework/framework_ids.h"

// The About dialog's template.
constexpr UINT IDD_ABOUTBOX = 100;
// The main frame's resource set: menu, accelerators, icon, caption string, toolbar and its
// bitmap.
constexpr UINT IDR_MAINFRAME = 128;

// The bench's commands.
constexpr UINT ID_TEST1 = 32771;
constexpr UINT ID_REDRAW = 32772;
constexpr UINT ID_TEST2 = 32773;
