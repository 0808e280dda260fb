/*
 * Rebuilds one font object for each selection, with the surface's own font put back first because
 * GBox::MakeFont releases the old one.
 */
#include "gbox/box_fonts.h"

BoxFontSelection::~BoxFontSelection() {
    if (m_original != nullptr) SelectFont(m_hdc, m_original);
}

void BoxFontSelection::Select(const BoxFont& font) {
    if (m_original != nullptr) SelectFont(m_hdc, m_original);
    GBox::MakeFont(font.height, font.weightHundreds, font.italic, font.vertical, m_font);
    const CFont* previous = SelectFont(m_hdc, &m_font);
    if (m_original == nullptr) m_original = previous;
}
