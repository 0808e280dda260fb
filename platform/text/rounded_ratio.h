#pragma once
// The rounding the face and its sizes scale by (a cell height to an em, font units to pixels;
// font_face.h, sized_font.h), written once so that both round alike. Used inside the text
// rasteriser only.

#include <cstdint>

// round(a * b / c) with halves up, for positive c and a * b >= 0.
inline int64_t RoundedRatio(int64_t a, int64_t b, int64_t c) { return (2 * a * b + c) / (2 * c); }
