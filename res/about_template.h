#pragma once
// The template of the About dialog, IDD_ABOUTBOX. The bench's resource module lists it, so
// CDialog(IDD_ABOUTBOX) finds it.

#include "platform/framework/dialog_template.h"
#include "res/resource.h"

extern const DialogTemplate kAboutTemplate;
