#pragma once
// Box settings from the command line, stored into a box by the settings dialog's own store
// (GBoxSettings::StoreToBox), so repair and rounding are exactly the program's. No dialog is
// shown: the dialog's record is filled from the box (LoadFromBox), the given settings replace
// some of its members, and the store writes them back.

#include <string>

#include "gbox/gbox.h"
#include "tools/korrin-render/options.h"

// Stores the settings into box in two stores, as two closes of the dialog would: the first
// changes only the round-scales flag; the second everything else, so SetWorld rounds by the flag
// just chosen. Nothing happens when no setting is given.
//
// The title is taken as local 8-bit text (UTF-8) and becomes the box's 8-bit text, one Latin-1
// character per character ('?' for others), as the dialog's title field does. A title of more
// than GBoxSettings::kTitleChars characters is refused (returns false with a message, box
// untouched), as the dialog refuses it.
bool ApplyBoxOptions(const BoxOptions& options, GBox& box, std::string* error);
