#pragma once
// The settings-dialog cycles of the frame's "test1" and "test2" commands. They live in a file
// of their own, apart from the window headers, whose style constants the dialog templates
// define again.

// "test1": EditBox of a settings dialog (no parent) on g_box.
void EditFirstBox();
// "test2": the same cycle on g_box2, written out: load a copy, run modally, store back.
void EditSecondBox();
