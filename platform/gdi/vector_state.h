#pragma once

#include "platform/gdi/gdi_export.h"

// Code of other libraries that runs before ours (Qt fills, copies and draws with AVX on
// processors that have it) may leave the upper halves of the wide vector registers in use.
// Until they are cleared, the SSE instructions of our loops (the series' mapping, the pixel
// target's fills) each wait on those halves, and a plotting loop runs at a fraction of its
// speed. LeaveWideVectorState clears them (vzeroupper) where the processor has them; elsewhere,
// and on other processors, it does nothing. Call it after foreign code and before a hot loop of
// ours: it costs a few cycles and changes no value we use.
KORRIN_GDI_EXPORT void LeaveWideVectorState();
