#pragma once
// CFont: the framework's font object. It holds at most one logical font, described by the
// parameters of a logical-font record; the surfaces turn that description into real glyphs when
// the font is selected.

#include <string>

#include "platform/gdi/gdi_export.h"
#include "platform/gdi/types.h"

// Logical-font constants used by the bench.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE VARIABLE_PITCH = 0x02;
constexpr BYTE FF_ROMAN = 0x10;
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;

// The description of a font. Height in logical units: positive is the cell height (ascent plus
// descent), negative the character height, 0 a default size. Weight 0 to 1000, 0 meaning
// normal. Escapement and orientation in tenths of a degree, counter-clockwise.
struct LogicalFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    BYTE charSet = ANSI_CHARSET;
    BYTE outPrecision = OUT_DEFAULT_PRECIS;
    BYTE clipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE quality = 0;
    BYTE pitchAndFamily = 0;
    std::string faceName;

    friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

class KORRIN_GDI_EXPORT CFont {
public:
    CFont() = default;
    ~CFont() = default;  // Releases the font with the object.
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Creates the font from the parameters, in the order of the logical-font record. A font the
    // object already holds is replaced. Returns TRUE.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* faceName);
    BOOL CreateFontIndirect(const LogicalFont& font);

    // Releases the font. Returns FALSE, and does nothing, when the object holds none.
    BOOL DeleteObject();

    bool HasFont() const { return m_hasFont; }
    // The description of the held font; meaningful only while HasFont().
    const LogicalFont& GetLogicalFont() const { return m_font; }

private:
    LogicalFont m_font;
    bool m_hasFont = false;
};
