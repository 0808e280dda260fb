// Any bytes either parse as a trace or are refused with a line number; a parsed trace printed
// back through the recording surface parses again to the same calls, and prints the same text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gdi/recording_surface.h"
#include "platform/gdi/trace_replay.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string PrintBack(const Trace& trace) {
    RecordingSurface surface;
    trace.Replay(surface.hdc());
    return surface.trace();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Trace trace;
    TraceError error;
    if (!Trace::Parse(text, &trace, &error)) {
        Check(error.line >= 1, "an error names its line");
        Check(!error.message.empty(), "an error says what is wrong");
        Check(trace.calls().empty(), "a refused trace yields no calls");
        return 0;
    }
    const std::string printed = PrintBack(trace);
    Trace again;
    Check(Trace::Parse(printed, &again, &error), "a printed trace parses");
    Check(again.calls().size() == trace.calls().size(), "same number of calls");
    for (size_t i = 0; i < trace.calls().size(); ++i) {
        const Trace::Call& a = trace.calls()[i];
        const Trace::Call& b = again.calls()[i];
        Check(a.kind == b.kind && a.text == b.text, "same call");
        for (int k = 0; k < 4; ++k) Check(a.args[k] == b.args[k], "same arguments");
    }
    Check(PrintBack(again) == printed, "printing is a fixpoint");
    return 0;
}
