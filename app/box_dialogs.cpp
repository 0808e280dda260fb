#include "app/box_dialogs.h"

#include "dialogs/dlggbox.h"
#include "gbox/gbox.h"

// Defined with the view (childview.cpp), whose header brings the window headers along.
extern GBox g_box;
extern GBox g_box2;

void EditFirstBox() {
    CDlgGBox dlg;
    dlg.EditBox(&g_box);  // stored back after OK and Cancel alike
}

void EditSecondBox() {
    CDlgGBox dlg;
    dlg.LoadFromBox(g_box2);
    dlg.DoModal();  // the result is not looked at
    dlg.StoreToBox(&g_box2);
}
