// Any bytes either parse as a trace or are refused with a line number; a parsed trace printed
// back through the recording surface parses again to the same calls, and prints the same text;
// and it draws on a small pixel buffer (any coordinates, pens and widths) within the buffer.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/buffer_surface.h"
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
        Check(Printable(error.message), "an error shows the trace's bytes escaped");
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
    // Drawn on a buffer with a guard row above and below it: the guards stay as they were.
    constexpr int kWidth = 40, kHeight = 30;
    constexpr uint32_t kGuard = 0x12345678u;
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * (kHeight + 2), kGuard);
    {
        BufferSurface surface(PixelBuffer{pixels.data() + kWidth, kWidth, kHeight, kWidth});
        trace.Replay(surface.hdc());
    }
    for (int x = 0; x < kWidth; ++x) {
        Check(pixels[static_cast<size_t>(x)] == kGuard &&
                  pixels[pixels.size() - 1 - static_cast<size_t>(x)] == kGuard,
              "drawing stays inside the buffer");
    }
    return 0;
}
