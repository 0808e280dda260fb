/*
 * Reads a file through one descriptor, appending chunks to the caller's string until read returns
 * 0. Kind and size are checked on the open descriptor first, then both limits again after each
 * chunk, so a wrong or growing size is still caught. The line count and length carry over from
 * chunk to chunk. Failures after the open close the descriptor, then go through one helper that
 * empties the string.
 */
#include "platform/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kChunk = 64 * 1024;

// Returns false in every case, so a caller can report and leave in one statement.
bool Failed(ReadFailure* why, ReadFailure::Kind kind, int error, size_t line, std::string* bytes) {
    *why = ReadFailure{kind, error, line};
    bytes->clear();
    bytes->shrink_to_fit();
    return false;
}

}  // namespace

bool ReadWholeFile(const std::string& path, const ReadLimits& limits, std::string* bytes,
                   ReadFailure* why) {
    using Kind = ReadFailure::Kind;
    bytes->clear();
    *why = ReadFailure{};
    const int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC | (limits.regularOnly ? O_NONBLOCK : 0);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) return Failed(why, Kind::kSystem, errno, 0, bytes);
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        close(fd);
        return Failed(why, Kind::kSystem, error, 0, bytes);
    }
    if (limits.regularOnly && !S_ISREG(info.st_mode)) {
        close(fd);
        return Failed(why, Kind::kNotRegular, 0, 0, bytes);
    }
    if (S_ISREG(info.st_mode)) {
        if (static_cast<unsigned long long>(info.st_size) > limits.largest) {
            close(fd);
            return Failed(why, Kind::kTooLarge, 0, 0, bytes);
        }
        // With room for the last read, which asks for a whole chunk (or one byte more than the
        // limit), so the string never grows to twice the file.
        bytes->reserve(static_cast<size_t>(info.st_size) + kChunk + 1);
    }

    size_t line = 1;
    size_t lineLength = 0;  // of the line being read, so far
    while (true) {
        // Never more than one byte past the limit: that byte tells the file is too large.
        const size_t room = limits.largest + 1 - bytes->size();
        // At least 1, because a size above the limit has already returned; a want of 0 would look
        // like the end of the file. With largest 100000, the second pass asks for 100001 - 65536 =
        // 34465 bytes.
        const size_t want = room < kChunk ? room : kChunk;
        const size_t start = bytes->size();
        bytes->resize(start + want);
        const ssize_t n = read(fd, bytes->data() + start, want);
        if (n < 0) {
            const int error = errno;
            bytes->resize(start);
            if (error == EINTR) continue;
            close(fd);
            return Failed(why, Kind::kSystem, error, 0, bytes);
        }
        // Drops the tail that a short read left unfilled.
        bytes->resize(start + static_cast<size_t>(n));
        if (n == 0) break;
        if (limits.longestLine > 0) {
            const char* p = bytes->data() + start;
            const char* end = p + n;
            while (p < end) {
                const void* feed = std::memchr(p, '\n', static_cast<size_t>(end - p));
                const char* stop = feed != nullptr ? static_cast<const char*>(feed) : end;
                // Adds to what earlier chunks held: 7 bytes before a chunk's end and 5 after it
                // make 12.
                lineLength += static_cast<size_t>(stop - p);
                if (lineLength > limits.longestLine) {
                    close(fd);
                    return Failed(why, Kind::kLineTooLong, 0, line, bytes);
                }
                if (feed == nullptr) break;
                ++line;
                lineLength = 0;
                p = stop + 1;
            }
        }
        if (bytes->size() > limits.largest) {
            close(fd);
            return Failed(why, Kind::kTooLarge, 0, 0, bytes);
        }
    }
    close(fd);
    return true;
}
