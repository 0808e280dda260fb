#pragma once
// GBoxSettings: every setting of one graph box that the "GBox settings" dialog edits, one member
// per setting: the four screen percentages, the world window, the title, the five flags and the
// six tick settings. LoadFromBox fills the members from a box; StoreToBox writes them into a box
// through its setters, which repair the percentages and round the world window. The dialog
// (CDlgGBox) is a GBoxSettings whose members its controls show; korrin-render fills one from its
// command line. Needs no Qt.

#include "gbox/gbox.h"
#include "platform/gdi/text.h"

struct GBoxSettings {
    // The longest title the dialog takes, in characters; a longer one never reaches a box.
    static constexpr int kTitleChars = 64;

    // Copies the settings of box (a copy of the caller's) into the members.
    void LoadFromBox(GBox box);

    // Writes the members into box, in this order: SetScreenPercent, SetWorld (rounded when the
    // box's m_roundScales is set at this moment, that is, by the flag it had before this
    // store), the title, the flags (m_roundScales last), SetTicks. A round-scales choice in
    // m_checkRoundScales therefore governs from the next store on.
    void StoreToBox(GBox* box) const;

    // In the order of the dialog's data exchange. The values before a LoadFromBox are never
    // shown: every user loads a box first.
    int m_pctBottom = 0;
    int m_pctRight = 0;
    int m_pctLeft = 0;
    int m_pctTop = 0;
    double m_worldXMax = 0.0;
    double m_worldXMin = 0.0;
    double m_worldYMax = 0.0;
    double m_worldYMin = 0.0;
    CString m_titleText;
    int m_checkVisible = 1;
    int m_checkFatBorder = 0;
    int m_checkShowLabels = 0;
    int m_checkShowTicks = 0;
    int m_tickXDigits = 0;
    int m_tickYDigits = 0;
    int m_tickXNumber = 0;
    int m_tickYNumber = 0;
    int m_tickXWidth = 0;
    int m_tickYWidth = 0;
    int m_checkRoundScales = 0;

    bool operator==(const GBoxSettings&) const = default;
};
