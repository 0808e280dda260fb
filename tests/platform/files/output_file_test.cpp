// The output file: a replaced file changes only at Commit and keeps its permission bits and
// links; every failure, refusal and drop leaves the old file byte for byte and no temporary
// file; special files are written to, never replaced; stale temporary files of the target are
// removed and a signal removes the process's own.

#include "platform/files/output_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include "platform/files/temporary_files.h"
#include "tests/support/scratch_folder.h"

namespace {

using Names = std::vector<std::string>;

// Drives OutputFile through Open, Write, Finish and Commit, and after each run checks the bytes,
// the mode and the full listing of a scratch folder, where a forgotten temporary file would show
// up as an extra name. Failures are provoked with real system means: a file size limit, permission
// bits, /dev/full, link loops and signals. Some of these change state of the whole process, such
// as the umask, the limits and signal actions, so the tests put it back after use. The
// TemporaryFiles tests cover the naming rule and the removal on signals that OutputFile's
// temporary files depend on.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

bool IsLink(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself where stat would follow it, so a dangling link still counts;
    // a missing name gives false.
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Bytes of every value, longer than the writer's buffer, so they go out in several blocks.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    // Times 7 alone would repeat every 256 bytes. The slow i / 251 term breaks that: byte 0 is 0,
    // but byte 256 is 1792 + 1, which is 1 after the cut to a char, so a lost or swapped block
    // shows.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(OutputFile, ReplacesTheFileAtTheEndOfTheLinksWholeAtCommit) {
    ScratchFolder dir;
    WriteBytes(dir / "old.png", "an older picture");
    // A mode unlike the usual 0644, so the check at the end can tell kept bits from default ones.
    ASSERT_EQ(chmod((dir / "old.png").c_str(), 0640), 0);
    ASSERT_EQ(symlink("old.png", (dir / "link.png").c_str()), 0);
    const std::string bytes = Pattern(200000);

    OutputFile out;
    ASSERT_TRUE(out.Open(dir / "link.png")) << out.Error();
    EXPECT_FALSE(out.Direct());
    // In pieces of every size: one byte, a few, and more than the buffer at once.
    size_t at = 0;
    // The pieces add up to 200000, the length of the pattern; the assertion after the loop guards
    // this sum when a piece is changed.
    for (const size_t piece : {size_t{1}, size_t{10}, size_t{70000}, size_t{3}, size_t{129986}}) {
        ASSERT_TRUE(out.Write(std::string_view(bytes).substr(at, piece))) << out.Error();
        at += piece;
    }
    ASSERT_EQ(at, bytes.size());
    ASSERT_TRUE(out.Finish()) << out.Error();
    EXPECT_EQ(ReadBytes(dir / "old.png"), "an older picture") << "changed before Commit";
    ASSERT_TRUE(out.Commit()) << out.Error();

    // Compared inside EXPECT_TRUE so that a failure does not print 200000 bytes.
    EXPECT_TRUE(ReadBytes(dir / "old.png") == bytes);
    EXPECT_TRUE(IsLink(dir / "link.png"));
    EXPECT_EQ(ModeOf(dir / "old.png") & 07777, 0640u);
    EXPECT_EQ(dir.Names(), (Names{"link.png", "old.png"}));
}

TEST(OutputFile, ANewFileHasTheUmasksModeAndNothingElseIsLeft) {
    ScratchFolder dir;
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640, the mode expected below.
    const mode_t previous = umask(027);
    OutputFile out;
    const bool opened = out.Open(dir / "new.svg");
    const bool written = opened && out.Write("<svg/>") && out.Commit();
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test.
    umask(previous);
    ASSERT_TRUE(written) << out.Error();
    EXPECT_EQ(ReadBytes(dir / "new.svg"), "<svg/>");
    EXPECT_EQ(ModeOf(dir / "new.svg") & 07777, 0640u);
    EXPECT_EQ(dir.Names(), Names{"new.svg"});
}

// A file size limit fails writes as a full disk does (EFBIG instead of ENOSPC): a picture
// smaller than the buffer fails only when the buffer is written out, at Commit.
TEST(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char* name;
        rlim_t limit;
        size_t bytes;
    };
    const Case cases[] = {
        {"SmallerThanTheBuffer", 1000, 5000},
        {"LargerThanTheBuffer", 100000, 300000},
    };
    // By default SIGXFSZ ends the process; ignored, it lets the write return EFBIG, which the test
    // can observe.
    const auto previousAction = signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        WriteBytes(dir / "a.pdf", "an older picture");
        OutputFile out;
        ASSERT_TRUE(out.Open(dir / "a.pdf")) << out.Error();
        rlimit limit = previous;
        // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can
        // raise the soft one again.
        limit.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool written = out.Write(Pattern(c.bytes));
        const bool committed = written && out.Commit();
        // Put back before the checks, because the limit holds for every file this process writes,
        // the next case's setup included.
        setrlimit(RLIMIT_FSIZE, &previous);
        EXPECT_FALSE(committed);
        EXPECT_EQ(out.Error(), "File too large");
        EXPECT_FALSE(out.Commit()) << "a later Commit does not succeed";
        EXPECT_EQ(ReadBytes(dir / "a.pdf"), "an older picture");
        EXPECT_EQ(dir.Names(), Names{"a.pdf"});
    }
    signal(SIGXFSZ, previousAction);
}

TEST(OutputFile, AnOutputDroppedBeforeCommitLeavesTheOldFile) {
    ScratchFolder dir;
    WriteBytes(dir / "a.png", "old");
    {
        OutputFile out;
        ASSERT_TRUE(out.Open(dir / "a.png"));
        ASSERT_TRUE(out.Write(Pattern(100000)));
        ASSERT_TRUE(out.Finish());
    }  // destroyed
    OutputFile out;
    ASSERT_TRUE(out.Open(dir / "a.png"));
    ASSERT_TRUE(out.Write("new"));
    // The second way to drop an output: given up by a call instead of by the destructor. Commit
    // must then fail rather than put the partial bytes in place.
    out.Discard();
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(ReadBytes(dir / "a.png"), "old");
    EXPECT_EQ(dir.Names(), Names{"a.png"});
}

TEST(OutputFile, RefusesWhatItMustNotReplace) {
    struct Case {
        const char* name;
        const char* target;
        const char* reason;
        bool asRootToo;
    };
    const Case cases[] = {
        {"LinkLoop", "loop1.png", "it is a loop of symbolic links", true},
        {"DanglingLink", "dangling.png", "it is a symbolic link to a file that does not exist",
         true},
        {"Folder", "folder", "Is a directory", true},
        {"MissingFolder", "none/a.png", "No such file or directory", true},
        {"FileUnderAFile", "plain.txt/a.png", "Not a directory", true},
        {"ReadOnlyFile", "readonly.png", "Permission denied", false},  // root may write it
    };
    ScratchFolder dir;
    ASSERT_EQ(symlink("loop2.png", (dir / "loop1.png").c_str()), 0);
    ASSERT_EQ(symlink("loop1.png", (dir / "loop2.png").c_str()), 0);
    ASSERT_EQ(symlink("missing.png", (dir / "dangling.png").c_str()), 0);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    WriteBytes(dir / "plain.txt", "text");
    WriteBytes(dir / "readonly.png", "kept");
    // Renaming over a file needs write permission only on its folder, which is granted here, so
    // the refusal has to come from looking at the file's own bits.
    ASSERT_EQ(chmod((dir / "readonly.png").c_str(), 0444), 0);
    // Compared after all the cases, so that a refused Open that leaves or removes anything is
    // caught.
    const Names before = dir.Names();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permission bits do not stop root, so this case would open the file and fail the test in
        // a root session.
        if (!c.asRootToo && geteuid() == 0) continue;
        OutputFile out;
        EXPECT_FALSE(out.Open(dir / c.target));
        EXPECT_EQ(out.Error(), c.reason);
        // After a refused Open the object stays usable but inert: Write and Commit report failure
        // and touch nothing.
        EXPECT_FALSE(out.Write("x"));
        EXPECT_FALSE(out.Commit());
    }
    EXPECT_EQ(dir.Names(), before);
    EXPECT_TRUE(IsLink(dir / "dangling.png"));
    EXPECT_EQ(ReadBytes(dir / "readonly.png"), "kept");
}

TEST(OutputFile, WritesToDevicesDirectlyAndKeepsThem) {
    struct Case {
        const char* device;
        bool written;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/null", true, ""},
        {"/dev/full", false, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        struct stat before {};
        ASSERT_EQ(stat(c.device, &before), 0);
        OutputFile out;
        // /dev/full opens without complaint and fails only when written to, so Open must succeed
        // for both devices.
        ASSERT_TRUE(out.Open(c.device)) << out.Error();
        EXPECT_TRUE(out.Direct());
        // Seven bytes may wait in the buffer, so the error may appear only at Commit; the two
        // results are taken together.
        const bool written = out.Write("picture") && out.Commit();
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(out.Error(), c.reason);
        struct stat after {};
        ASSERT_EQ(stat(c.device, &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
        // The same device number and inode show that the node is still the old one, not a new file
        // renamed over it.
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
}

TEST(OutputFile, AFifosReaderGetsTheBytes) {
    ScratchFolder dir;
    const std::string fifo = dir / "picture.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing waits for a reader, so the reader needs its own thread, started
    // before Open.
    std::thread reader([&] { received = ReadBytes(fifo); });
    const std::string bytes = Pattern(300000);  // more than a pipe holds
    OutputFile out;
    const bool written = out.Open(fifo) && out.Write(bytes) && out.Commit();
    // The reader ends only when the writing end is closed, so Commit must have closed it. The join
    // comes before the assertion because destroying a thread that is still joinable ends the
    // program.
    reader.join();
    ASSERT_TRUE(written) << out.Error();
    EXPECT_TRUE(received == bytes);
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(dir.Names(), Names{"picture.png"});
}

TEST(TemporaryFiles, NamesAreTheTargetsAndFitANameLongest) {
    const std::string longest(255, 'n');
    EXPECT_EQ(TemporaryFilePrefix("a.png"), ".a.png.korrin-");
    // Six characters follow the prefix and a file name may have 255. Uncut, the prefix would be
    // 255 + 9 = 264 long, so for this name it must shrink to 249.
    EXPECT_EQ(TemporaryFilePrefix(longest).size() + 6, 255u);
    struct Case {
        const char* entry;
        const char* name;
        bool is;
    };
    // The ending must be exactly six letters or digits: five, seven or an underscore are refused.
    // The leading dot and the whole target name are needed too, so a.pn does not claim the files
    // of a.png.
    const Case cases[] = {
        {".a.png.korrin-Ab3xY9", "a.png", true},   {".a.png.korrin-Ab3xY", "a.png", false},
        {".a.png.korrin-Ab3xY9z", "a.png", false}, {".a.png.korrin-Ab3_Y9", "a.png", false},
        {"a.png.korrin-Ab3xY9", "a.png", false},   {".b.png.korrin-Ab3xY9", "a.png", false},
        {".a.png.korrin-Ab3xY9", "a.pn", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(IsTemporaryFileOf(c.entry, c.name), c.is);
    }
    // The shortened prefix must still be recognised, or stale files of long-named targets would
    // never be removed.
    EXPECT_TRUE(IsTemporaryFileOf(TemporaryFilePrefix(longest) + "ABCDEF", longest));
}

// A file no process holds is stale and goes; one held by a writer, another target's and files
// that merely look alike stay.
TEST(OutputFile, OpenRemovesStaleTemporaryFilesOfItsTarget) {
    ScratchFolder dir;
    WriteBytes(dir / "a.png", "old");
    for (const char* name : {".a.png.korrin-Stale1", ".a.png.korrin-Held22", ".b.png.korrin-Other3",
                             ".a.png.korrin-short", "a.png.korrin-NoDot4"}) {
        WriteBytes(dir / name, "partial");
    }
    const int held = open((dir / ".a.png.korrin-Held22").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // An flock belongs to the open file description, so a lock attempt through another open of the
    // same file is refused even within this process. That lets the test play the other writer
    // without a fork.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    OutputFile out;
    ASSERT_TRUE(out.Open(dir / "a.png"));
    ASSERT_TRUE(out.Write("new") && out.Commit());
    close(held);
    EXPECT_EQ(dir.Names(), (Names{".a.png.korrin-Held22", ".a.png.korrin-short",
                                  ".b.png.korrin-Other3", "a.png", "a.png.korrin-NoDot4"}));
}

// In a child process: a registered file, then the signal. A signal the process ignored before
// stays ignored, and its file stays.
TEST(TemporaryFiles, ASignalRemovesTheRegisteredFilesAndEndsTheProcess) {
    struct Case {
        const char* name;
        int signal;
        bool ignoredBefore;
    };
    const Case cases[] = {
        {"Sigterm", SIGTERM, false},
        {"Sigint", SIGINT, false},
        {"Sighup", SIGHUP, false},
        {"IgnoredSighup", SIGHUP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const std::string file = dir / ".a.png.korrin-Signal";
        // The signal is meant to end the process, so it is raised in a child and the parent reads
        // the outcome from the wait status.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set before the handlers are installed, so RemoveTemporaryFilesOnSignals has to
            // respect an action that is already in place.
            if (c.ignoredBefore) signal(c.signal, SIG_IGN);
            // Registered before the file is created, so there is no moment when the file exists
            // but a signal would leave it behind.
            const int slot = RegisterTemporaryFile(file);
            WriteBytes(file, "partial");
            RemoveTemporaryFilesOnSignals();
            raise(c.signal);
            // Reached only when the signal was ignored. _exit skips the destructors and exit
            // handlers copied from the parent, so the child does not clean up the parent's scratch
            // folder; 7 says the registration gave a slot, 8 that it did not.
            _exit(slot >= 0 ? 7 : 8);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.ignoredBefore) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 7);
            EXPECT_EQ(dir.Names(), Names{".a.png.korrin-Signal"});
        } else {
            // The child must die of the signal itself, not exit with a code after the clean-up, so
            // that whoever waits for it sees the true cause.
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), c.signal);
            EXPECT_EQ(dir.Names(), Names{});
        }
    }
}

}  // namespace
