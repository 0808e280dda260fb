/*
 * Stores and clears the one description a font object holds; both creation calls end in
 * CreateFontIndirect, which accepts the record without checking any field.
 */
#include "platform/gdi/font.h"

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                       const char* faceName) {
    LogicalFont font;
    font.height = height;
    font.width = width;
    font.escapement = escapement;
    font.orientation = orientation;
    font.weight = weight;
    font.italic = italic;
    font.underline = underline;
    font.strikeOut = strikeOut;
    font.charSet = charSet;
    font.outPrecision = outPrecision;
    font.clipPrecision = clipPrecision;
    font.quality = quality;
    font.pitchAndFamily = pitchAndFamily;
    // A std::string must not be built from a null pointer, so a null face name becomes the empty
    // name.
    font.faceName = faceName != nullptr ? faceName : "";
    return CreateFontIndirect(font);
}

BOOL CFont::CreateFontIndirect(const LogicalFont& font) {
    m_font = font;
    m_hasFont = true;
    return TRUE;
}

BOOL CFont::DeleteObject() {
    // The flag decides, not the record, since a created font may equal the default record.
    if (!m_hasFont) return FALSE;
    m_font = LogicalFont{};
    m_hasFont = false;
    return TRUE;
}
