/*
 * Carries the settings between a graph box and the plain members, one method for each direction.
 * Both must cover the same settings, or an edit is lost on the way.
 */
#include "dialogs/gbox_settings.h"

void GBoxSettings::LoadFromBox(GBox box) {
    // Passed as left, top, right, bottom, unlike the members' declaration order; all are int, so a
    // swap would still compile.
    box.GetScreenPercent(&m_pctLeft, &m_pctTop, &m_pctRight, &m_pctBottom);
    box.GetWorld(&m_worldXMin, &m_worldYMin, &m_worldXMax, &m_worldYMax);
    m_titleText = box.m_title;
    m_checkVisible = box.m_visible;
    m_checkShowTicks = box.m_showTicks;
    m_checkShowLabels = box.m_showLabels;
    m_checkFatBorder = box.m_fatBorder;
    m_checkRoundScales = box.m_roundScales;
    box.GetTicks(&m_tickXNumber, &m_tickYNumber, &m_tickXWidth, &m_tickYWidth, &m_tickXDigits,
                 &m_tickYDigits);
}

void GBoxSettings::StoreToBox(GBox* box) const {
    box->SetScreenPercent(m_pctLeft, m_pctTop, m_pctRight, m_pctBottom);
    box->SetWorld(m_worldXMin, m_worldYMin, m_worldXMax, m_worldYMax);
    box->m_title = m_titleText;
    box->m_visible = m_checkVisible;
    box->m_showLabels = m_checkShowLabels;
    box->m_showTicks = m_checkShowTicks;
    box->m_fatBorder = m_checkFatBorder;
    // With the box's flag at 0 and m_checkRoundScales at 1, the SetWorld above has already run
    // unrounded.
    box->m_roundScales = m_checkRoundScales;
    box->SetTicks(m_tickXNumber, m_tickYNumber, m_tickXWidth, m_tickYWidth, m_tickXDigits,
                  m_tickYDigits);
}
