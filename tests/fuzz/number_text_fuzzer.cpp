// The dialog's number texts: any bytes read as an int or a double either give the value the C
// library reads from them, whose printed form reads back as the same value, or are refused; a
// refusal never writes the value. The other way round, the bytes taken as an int or a double
// print to a text that reads back as that very value (the dialog shows a value and reads it
// back untouched). The title's conversion has a fuzzer of its own.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/framework/number_text.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // What the C library reads from the whole text (blanks are the parser's own rule; the C
    // library skips more); only used for texts the parser accepted.
    const std::string copy(text);
    char* end = nullptr;

    int i = 12345;
    if (ParseNumber(text, i) == NumberParse::Ok) {
        Check(std::strtoll(copy.c_str(), &end, 10) == i, "int value as the C library reads it");
        int back = 0;
        Check(ParseNumber(FormatNumber(i).view(), back) == NumberParse::Ok, "int prints back");
        Check(back == i, "int round trip");
    } else {
        Check(i == 12345, "a refused int leaves the value");
    }

    double d = 0.25;
    if (ParseNumber(text, d) == NumberParse::Ok) {
        Check(std::isfinite(d), "only finite doubles are accepted");
        const double c = std::strtod(copy.c_str(), &end);
        Check(std::memcmp(&c, &d, sizeof d) == 0, "double value as the C library reads it");
        double back = 0;
        Check(ParseNumber(FormatNumber(d).view(), back) == NumberParse::Ok, "double prints back");
        Check(std::memcmp(&back, &d, sizeof d) == 0 || (back == 0 && d == 0), "double round trip");
    } else {
        Check(d == 0.25, "a refused double leaves the value");
    }

    if (size >= sizeof(double)) {
        double shown;
        std::memcpy(&shown, data, sizeof shown);
        double back = 0.25;
        if (std::isfinite(shown)) {
            Check(ParseNumber(FormatNumber(shown).view(), back) == NumberParse::Ok &&
                      std::memcmp(&back, &shown, sizeof shown) == 0,
                  "every finite double shown reads back as itself");
        } else {
            Check(ParseNumber(FormatNumber(shown).view(), back) != NumberParse::Ok && back == 0.25,
                  "a double that is not finite is refused");
        }
        int shownInt;
        std::memcpy(&shownInt, data, sizeof shownInt);
        int backInt = 0;
        Check(ParseNumber(FormatNumber(shownInt).view(), backInt) == NumberParse::Ok &&
                  backInt == shownInt,
              "every int shown reads back as itself");
    }
    return 0;
}
