// The dialog's number texts: any bytes read as an int or a double either give a value whose
// printed form reads back as the same value, or are refused; a refusal never writes the value.
// The title's length check is a plain count, so only the number forms need fuzzing.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/number_text.h"

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    int i = 12345;
    if (ParseNumber(text, i) == NumberParse::Ok) {
        int back = 0;
        Check(ParseNumber(FormatNumber(i).view(), back) == NumberParse::Ok, "int prints back");
        Check(back == i, "int round trip");
    } else {
        Check(i == 12345, "a refused int leaves the value");
    }

    double d = 0.25;
    if (ParseNumber(text, d) == NumberParse::Ok) {
        Check(std::isfinite(d), "only finite doubles are accepted");
        double back = 0;
        Check(ParseNumber(FormatNumber(d).view(), back) == NumberParse::Ok, "double prints back");
        Check(std::memcmp(&back, &d, sizeof d) == 0 || (back == 0 && d == 0), "double round trip");
    } else {
        Check(d == 0.25, "a refused double leaves the value");
    }
    return 0;
}
