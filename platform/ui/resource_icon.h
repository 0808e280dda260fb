#pragma once
// Icons of the resource module as Qt icons (every size of the resource in one QIcon).

#include "platform/gdi/types.h"

class QIcon;

// The icon resource with that id, made once and kept for the whole run (window classes and
// dialogs refer to it); null when the module has no such icon.
const QIcon* LoadResourceIcon(UINT id);
