#pragma once
// Reading a whole file with limits, so that no input (an endless device such as /dev/zero, a
// pipe that never ends, a huge file) can take the program's memory or hang it. POSIX, no Qt.

#include <cstddef>
#include <string>

#include "platform/files/files_export.h"

struct ReadLimits {
    size_t largest = 0;      // the most bytes the file may hold
    size_t longestLine = 0;  // the most bytes between two line feeds, the feed not counted; 0: any
    // Devices, FIFOs and sockets are refused before anything is read. They are opened without
    // waiting (O_NONBLOCK), so a FIFO without a writer does not hang the open either. Without
    // it, a FIFO is opened as any reader opens it, waiting for its writer.
    bool regularOnly = false;
};

struct ReadFailure {
    enum class Kind {
        kNone,
        kSystem,       // open or read failed: `error` is the errno
        kNotRegular,   // regularOnly, and the path names something else
        kTooLarge,     // more than `largest` bytes
        kLineTooLong,  // line `line` (1-based) has more than `longestLine` bytes
    };
    Kind kind = Kind::kNone;
    int error = 0;
    size_t line = 0;
};

// Reads the file at path into bytes. Reading stops at the first limit passed, having held at most
// largest + 1 bytes (a line too long is found as it is read: /dev/zero is refused after
// longestLine + 1 bytes). On a failure returns false with why, and bytes is empty.
KORRIN_FILES_EXPORT bool ReadWholeFile(const std::string& path, const ReadLimits& limits,
                                       std::string* bytes, ReadFailure* why);
