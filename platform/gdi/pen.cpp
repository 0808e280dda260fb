/*
 * Creates, replaces and releases the single description a pen or brush object holds, and hands out
 * shared stock objects. The short creation calls build a record and pass it to the indirect ones,
 * where the style is checked and the colour cut to 24 bits. The stock objects are made through
 * these same calls.
 */
#include "platform/gdi/pen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return CreatePenIndirect(LogicalPen{style, width, color});
}

BOOL CPen::CreatePenIndirect(const LogicalPen& pen) {
    // A refused style also drops the pen held before: style 7 leaves HasPen() false and the
    // default record.
    m_hasPen = IsPenStyle(pen.style);
    // Masking makes records that differ only in the top byte compare equal: 0xFF0000FF is kept as
    // 0x000000FF. The width is stored unchanged.
    m_pen = m_hasPen ? LogicalPen{pen.style, pen.width, pen.color & 0x00FFFFFFu} : LogicalPen{};
    return m_hasPen ? TRUE : FALSE;
}

BOOL CPen::DeleteObject() {
    if (!m_hasPen) return FALSE;
    m_pen = LogicalPen{};
    m_hasPen = false;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return CreateBrushIndirect(LogicalBrush{BS_SOLID, color});
}

BOOL CBrush::CreateBrushIndirect(const LogicalBrush& brush) {
    m_hasBrush = brush.style == BS_SOLID || brush.style == BS_NULL;
    m_brush = m_hasBrush ? LogicalBrush{brush.style, brush.color & 0x00FFFFFFu} : LogicalBrush{};
    return m_hasBrush ? TRUE : FALSE;
}

BOOL CBrush::DeleteObject() {
    if (!m_hasBrush) return FALSE;
    m_brush = LogicalBrush{};
    m_hasBrush = false;
    return TRUE;
}

namespace {

// Made once and never released, like the platform's stock objects.
template <class Object, class Make>
const Object* Stock(Make make) {
    auto* object = new Object;
    make(*object);
    return object;
}

}  // namespace

const CPen* GetStockPen(int index) {
    // The first call makes all three, whatever the index; later calls return the same pointers, so
    // callers may compare them.
    static const CPen* black = Stock<CPen>([](CPen& p) { p.CreatePen(PS_SOLID, 1, 0x000000); });
    static const CPen* white = Stock<CPen>([](CPen& p) { p.CreatePen(PS_SOLID, 1, 0xFFFFFF); });
    static const CPen* none = Stock<CPen>([](CPen& p) { p.CreatePen(PS_NULL, 1, 0x000000); });
    switch (index) {
        case BLACK_PEN: return black;
        case WHITE_PEN: return white;
        case NULL_PEN: return none;
        default: return nullptr;
    }
}

const CBrush* GetStockBrush(int index) {
    static const CBrush* white = Stock<CBrush>([](CBrush& b) { b.CreateSolidBrush(0xFFFFFF); });
    static const CBrush* black = Stock<CBrush>([](CBrush& b) { b.CreateSolidBrush(0x000000); });
    static const CBrush* none = Stock<CBrush>([](CBrush& b) {
        b.CreateBrushIndirect(LogicalBrush{BS_NULL, 0});
    });
    switch (index) {
        case WHITE_BRUSH: return white;
        case BLACK_BRUSH: return black;
        case NULL_BRUSH: return none;
        default: return nullptr;
    }
}
