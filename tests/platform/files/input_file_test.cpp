// Reading within limits: every limit stops the read as soon as it is passed, endless inputs
// (/dev/zero, a pipe that never ends) included, and special files are refused without waiting
// where only regular files are wanted.

#include "platform/files/input_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "tests/support/scratch_folder.h"

namespace {

using Kind = ReadFailure::Kind;

TEST(ReadWholeFile, ReadsFilesWithinTheLimitsAndRefusesTheRest) {
    ScratchFolder dir;
    WriteBytes(dir / "ok", "one\ntwo\nthree");
    WriteBytes(dir / "long-third-line", "one\ntwo\n123456789\nfour\n");
    WriteBytes(dir / "long-last-line", "one\n1234567890");
    struct Case {
        const char* name;
        std::string path;
        ReadLimits limits;
        Kind kind;
        size_t line;
    };
    const Case cases[] = {
        {"WithinTheLimits", dir / "ok", {13, 5, true}, Kind::kNone, 0},
        {"OneByteTooMany", dir / "ok", {12, 5, true}, Kind::kTooLarge, 0},
        {"LineAtItsLongest", dir / "long-third-line", {100, 9, false}, Kind::kNone, 0},
        {"LineTooLong", dir / "long-third-line", {100, 8, false}, Kind::kLineTooLong, 3},
        {"LastLineWithoutFeed", dir / "long-last-line", {100, 9, false}, Kind::kLineTooLong, 2},
        {"AnyLineLength", dir / "long-last-line", {100, 0, false}, Kind::kNone, 0},
        {"Missing", dir / "none", {100, 0, false}, Kind::kSystem, 0},
        {"Folder", dir.path(), {100, 0, false}, Kind::kSystem, 0},
        {"DeviceWhereOnlyFilesAreWanted", "/dev/null", {100, 0, true}, Kind::kNotRegular, 0},
        {"EndlessZeros", "/dev/zero", {1 << 20, 0, false}, Kind::kTooLarge, 0},
        {"EndlessZerosOneLongLine", "/dev/zero", {1 << 30, 1000, false}, Kind::kLineTooLong, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = "left from before";
        ReadFailure why;
        EXPECT_EQ(ReadWholeFile(c.path, c.limits, &bytes, &why), c.kind == Kind::kNone);
        EXPECT_EQ(why.kind, c.kind);
        EXPECT_EQ(why.line, c.line);
        if (c.kind == Kind::kNone) {
            EXPECT_EQ(bytes, ReadBytes(c.path));
        } else {
            EXPECT_EQ(bytes, "");
        }
    }
}

TEST(ReadWholeFile, AFifoWithoutAWriterIsRefusedWithoutWaiting) {
    ScratchFolder dir;
    ASSERT_EQ(mkfifo((dir / "LiberationSans-Regular.ttf").c_str(), 0600), 0);
    std::string bytes;
    ReadFailure why;
    EXPECT_FALSE(
        ReadWholeFile(dir / "LiberationSans-Regular.ttf", {1 << 20, 0, true}, &bytes, &why));
    EXPECT_EQ(why.kind, Kind::kNotRegular);
}

// A writer that never stops, in short lines: the read ends at the size limit.
TEST(ReadWholeFile, APipeThatNeverEndsStopsAtTheLimit) {
    ScratchFolder dir;
    const std::string fifo = dir / "endless";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Once the reader closes, the writer's next write fails (EPIPE) and it stops.
    const auto previous = signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string lines(4096, '\n');
        while (fd >= 0 && !stop && write(fd, lines.data(), lines.size()) > 0) {
        }
        if (fd >= 0) close(fd);
    });
    std::string bytes;
    ReadFailure why;
    const bool read = ReadWholeFile(fifo, {10 << 20, 100, false}, &bytes, &why);
    stop = true;
    writer.join();
    signal(SIGPIPE, previous);
    EXPECT_FALSE(read);
    EXPECT_EQ(why.kind, Kind::kTooLarge);
}

}  // namespace
