#pragma once
// The template of the "GBox settings" dialog, IDD_GBOX. The bench's resource module lists it,
// so CDialog(IDD_GBOX) finds it.

#include "platform/framework/dialog_template.h"
#include "res/dlg_gbox_ids.h"

extern const DialogTemplate kGBoxDialogTemplate;
