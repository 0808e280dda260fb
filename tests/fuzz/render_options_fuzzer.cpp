// korrin-render's command line: any argument vector (the input split at zero bytes, which no
// real argument holds) is either refused with a one-line message, or accepted with options
// that print back as arguments reading the same options, and print the same again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "tools/korrin-render/options.h"

namespace {

std::vector<std::string> SplitAtZeros(std::string_view data) {
    std::vector<std::string> args;
    while (true) {
        const size_t zero = data.find('\0');
        args.emplace_back(data.substr(0, zero));
        if (zero == std::string_view::npos) return args;
        data.remove_prefix(zero + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args =
        SplitAtZeros(std::string_view(reinterpret_cast<const char*>(data), size));

    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(args, &options, &error)) {
        Check(!error.empty(), "a refusal says why");
        Check(Printable(error), "a refusal is one line, the arguments' bytes escaped");
        return 0;
    }
    const std::vector<std::string> printed = RenderArguments(options);
    RenderOptions again;
    std::string againError;
    Check(ParseRenderOptions(printed, &again, &againError), "printed options are accepted");
    Check(again == options, "printed options read back the same");
    Check(RenderArguments(again) == printed, "printing is stable");
    if (options.help) Check(!RenderUsage().empty(), "help has a text");
    return 0;
}
