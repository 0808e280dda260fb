// The dialog's title text: what the user types reaches the box as 8-bit text, one character for
// each character typed (so the length check counts what the user sees), and a title shown in the
// dialog and stored back untouched comes back unchanged, whatever bytes the program put in it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/qt/qt_text.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes as a title the program set.
    const CString title(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(ToCString(ToQString(title)) == title, "a title shown and stored back is unchanged");

    // The bytes as UTF-16 text the user typed.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const QString typed = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    const CString stored = ToCString(typed);
    Check(stored.GetLength() == typed.size(), "one stored character per typed character");
    Check(ToCString(ToQString(stored)) == stored, "a stored title shows as it is stored");
    return 0;
}
