// The fault table: korrin-render and GBoxWidget::save as a hostile or unlucky user meets them.
// Every case checks the exit status (or save's result), the one-line message, that every file
// that was there keeps its bytes (or, on success, has the new picture), that special files stay
// what they were, and that no temporary file is left. docs/robustness.md lists the cases.
//
// Three tables: writing a picture where it cannot go whole (full and nearly full disks, device
// nodes, FIFOs, read-only folders, links), signals while a run writes (with anonymous temporary
// files and on FUSE without them), and input that is endless, too large or hostile.

#include "fault_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "widget/gbox_widget.h"

extern char** environ;

namespace {

using Names = std::vector<std::string>;

// What a case needs of the machine.
enum class Need {
    kNothing,
    kMounts,    // a mount namespace of its own (root): tmpfs filesystems and device nodes
    kReadOnly,  // a read-only folder: a read-only tmpfs as root, a folder without write bits else
    kFuse,      // kMounts, /dev/fuse and bindfs: a filesystem without anonymous temporary files
};

std::optional<std::string> Missing(Need need) {
    const bool fuse = access("/dev/fuse", R_OK | W_OK) == 0 && access("/usr/bin/bindfs", X_OK) == 0;
    switch (need) {
        case Need::kNothing: return std::nullopt;
        case Need::kReadOnly:
            if (g_privateMounts || geteuid() != 0) return std::nullopt;
            [[fallthrough]];
        case Need::kMounts:
            if (g_privateMounts) return std::nullopt;
            return "needs root and a mount namespace of its own (unshare) for tmpfs and mknod";
        case Need::kFuse:
            if (!g_privateMounts) return "needs root and a mount namespace of its own for FUSE";
            if (!fuse) return "needs /dev/fuse and bindfs (Debian: fuse3 bindfs)";
            return std::nullopt;
    }
    return std::nullopt;
}

bool HasTemporaryFile(const Names& names) {
    for (const std::string& name : names) {
        if (name.find(".korrin-") != std::string::npos) return true;
    }
    return false;
}

// The run of a program: its exit code, or the signal that ended it, and its standard error.
struct Ran {
    int code = -1;
    int signal = 0;
    std::string err;
};

// Starts korrin-render with the arguments and extra environment variables ("NAME=VALUE"); its
// standard error goes to errPath, its output to nowhere.
pid_t StartRender(const std::vector<std::string>& args, const std::string& errPath,
                  const std::vector<std::string>& environment = {}) {
    std::vector<std::string> words{KORRIN_RENDER};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(environment);
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(result, 0) << "cannot start " << KORRIN_RENDER;
    return result == 0 ? pid : -1;
}

Ran Finished(pid_t pid, const std::string& errPath) {
    Ran ran;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) ran.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) ran.signal = WTERMSIG(status);
    }
    ran.err = ReadBytes(errPath);
    return ran;
}

// The folder for the runs' standard error, apart from the folders the cases look at.
const ScratchFolder& Logs() {
    static const ScratchFolder logs;
    return logs;
}

Ran Render(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    const std::string err = Logs() / "stderr";
    return Finished(StartRender(args, err, env), err);
}

// Runs a program to its end; its exit code, or -1.
int RunProgram(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder for a case: plain, or a filesystem of its own mounted there, which goes at the end:
// a tmpfs of `size` bytes, or bindfs (FUSE) over a plain folder.
class CaseFolder {
public:
    enum class Kind { kPlain, kTmpfs, kFuse };

    explicit CaseFolder(Kind kind = Kind::kPlain, size_t size = 1 << 20) {
        if (kind == Kind::kTmpfs) {
            const std::string options = "size=" + std::to_string(size) + ",mode=0755";
            m_mounted = mount("tmpfs", m_dir.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
            EXPECT_TRUE(m_mounted) << "mount tmpfs: " << std::strerror(errno);
        }
        if (kind == Kind::kFuse) {
            m_mounted = RunProgram({"/usr/bin/bindfs", m_source.path(), m_dir.path()}) == 0;
            EXPECT_TRUE(m_mounted) << "bindfs did not mount";
        }
    }
    ~CaseFolder() {
        if (!m_mounted) return;
        chmod(m_dir.path().c_str(), 0755);
        umount2(m_dir.path().c_str(), MNT_DETACH);
    }
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    std::string operator/(const std::string& name) const { return m_dir / name; }
    const std::string& path() const { return m_dir.path(); }
    Names Entries() const { return m_dir.Names(); }

    // Fills the filesystem until at most `left` bytes are free (0: to its last block).
    void Fill(size_t left) {
        const int fd = open((m_dir / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (Free() > left && write(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
    }

    // Read-only: remounted so as root, the write bits off for other users (root ignores them).
    void MakeReadOnly() {
        if (m_mounted) {
            ASSERT_EQ(
                mount(nullptr, m_dir.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
        } else {
            ASSERT_EQ(chmod(m_dir.path().c_str(), 0555), 0);
        }
    }

private:
    size_t Free() const {
        struct statvfs info {};
        if (statvfs(m_dir.path().c_str(), &info) != 0) return 0;
        return static_cast<size_t>(info.f_bavail) * info.f_frsize;
    }

    ScratchFolder m_source;  // under bindfs
    ScratchFolder m_dir;
    bool m_mounted = false;
};

// What a folder holds, entry by entry: a regular file's bytes, a link's target, a node's kind
// and device number, a FIFO as such.
using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const CaseFolder& folder) {
    Snapshot snapshot;
    for (const std::string& name : folder.Entries()) {
        const std::string path = folder / name;
        struct stat info {};
        lstat(path.c_str(), &info);
        std::string what;
        if (S_ISREG(info.st_mode)) {
            what = "file " + ReadBytes(path);
        } else if (S_ISLNK(info.st_mode)) {
            char target[4096];
            const ssize_t n = readlink(path.c_str(), target, sizeof target);
            what = "link " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
        } else if (S_ISCHR(info.st_mode)) {
            what = "char device " + std::to_string(major(info.st_rdev)) + "," +
                   std::to_string(minor(info.st_rdev));
        } else if (S_ISFIFO(info.st_mode)) {
            what = "fifo";
        } else {
            what = "other " + std::to_string(info.st_mode);
        }
        snapshot[name] = what;
    }
    return snapshot;
}

bool Printable(const std::string& text) {
    for (const char c : text) {
        if ((c < ' ' || c > '~') && c != '\n') return false;
    }
    return true;
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Whether the bytes begin as a picture of the format does.
bool LooksLike(const std::string& bytes, const std::string& extension) {
    if (extension == ".png") return bytes.rfind("\x89PNG", 0) == 0;
    if (extension == ".svg")
        return bytes.rfind("<?xml", 0) == 0 && bytes.find("</svg>") != std::string::npos;
    return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF") != std::string::npos;
}

// A trace of many lines and texts, for pictures larger than the writer's buffer in every
// format.
const std::string& DenseTrace() {
    static const std::string path = [] {
        std::mt19937 random(2);
        std::string text;
        for (int i = 0; i < 6000; ++i) {
            text += "MoveToEx " + std::to_string(random() % 1200) + " " +
                    std::to_string(random() % 900) + "\nLineTo " + std::to_string(random() % 1200) +
                    " " + std::to_string(random() % 900) + "\n";
            if (i % 10 == 0) text += "TextOutA 5 " + std::to_string(i % 900) + " \"label\"\n";
        }
        WriteBytes(Logs() / "dense.trace", text);
        return Logs() / "dense.trace";
    }();
    return path;
}

// A FIFO's reader on a thread: it opens the FIFO without waiting, takes whatever comes, and stops
// at the end of the data once told the writer is done.
class FifoReader {
public:
    explicit FifoReader(const std::string& path) {
        m_fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_fd, 0);
        m_thread = std::thread([this] {
            char chunk[65536];
            while (true) {
                pollfd p{m_fd, POLLIN, 0};
                poll(&p, 1, 50);
                const ssize_t n = read(m_fd, chunk, sizeof chunk);
                if (n > 0) {
                    m_bytes.append(chunk, static_cast<size_t>(n));
                } else if (m_done) {
                    break;
                }
            }
        });
    }
    // The bytes read once the writer is done.
    std::string Finish() {
        m_done = true;
        m_thread.join();
        close(m_fd);
        return m_bytes;
    }
    ~FifoReader() {
        if (m_thread.joinable()) Finish();
    }

private:
    int m_fd = -1;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
    std::string m_bytes;
};

// The warnings of GBoxWidget::save.
std::vector<std::string> g_warnings;
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) g_warnings.push_back(message.toStdString());
}

// Saves the widget's picture: a small one of the widget's plain box, or a large one with a
// series of 20 000 points.
bool Save(const std::string& path, bool large) {
    GBoxWidget widget;
    QSize size(64, 48);
    std::vector<double> x, y;
    if (large) {
        std::mt19937 random(3);
        for (int i = 0; i < 20000; ++i) {
            x.push_back(static_cast<double>(random() % 1000) / 10);
            y.push_back(static_cast<double>(random() % 1000) / 10);
        }
        widget.addSeries(x, y);
        widget.resize(1200, 900);
        widget.fitToData();
        size = QSize(1200, 900);
    }
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    const bool saved = widget.save(QString::fromStdString(path), size);
    qInstallMessageHandler(previous);
    return saved;
}

// --- Writing a picture where it cannot go whole -----------------------------------------------

enum class Place {
    kFullDisk,          // a tmpfs of 64 KiB filled to its last block
    kNearlyFullDisk,    // a tmpfs of 512 KiB with 96 KiB free: a large picture fails midway
    kFullDevice,        // the target is a private node of the full device (c 1 7)
    kNullDevice,        // ... of the null device (c 1 3): written, kept
    kLinkToFullDevice,  // a link to such a node
    kFifoWithReader,    // a FIFO that a reader empties: written, kept
    kReadOnlyFolder,    // the folder cannot be written
    kLinkLoop,          // a.EXT -> b.EXT -> a.EXT
    kDanglingLink,      // a.EXT -> missing.EXT
    kLinkToFile,        // a.EXT -> real.EXT: written through, the link kept
};

struct WriteFault {
    const char* name;
    Place place;
    bool save;  // GBoxWidget::save, else korrin-render
    const char* extension;
    bool large;  // larger than the writer's buffer of 64 KiB
    bool written;
    const char* message;  // of the refusal or failure; "" where written
};

constexpr const char* kFull = "No space left on device";
constexpr const char* kLoop = "it is a loop of symbolic links";
constexpr const char* kDangling = "it is a symbolic link to a file that does not exist";
constexpr const char* kReadOnly = "(read-only)";  // the system's words depend on the folder

const WriteFault kWriteFaults[] = {
    {"FullDiskRenderSmallPng", Place::kFullDisk, false, ".png", false, false, kFull},
    {"FullDiskRenderSmallSvg", Place::kFullDisk, false, ".svg", false, false, kFull},
    {"FullDiskRenderSmallPdf", Place::kFullDisk, false, ".pdf", false, false, kFull},
    {"FullDiskRenderLargePng", Place::kFullDisk, false, ".png", true, false, kFull},
    {"FullDiskRenderLargeSvg", Place::kFullDisk, false, ".svg", true, false, kFull},
    {"FullDiskRenderLargePdf", Place::kFullDisk, false, ".pdf", true, false, kFull},
    {"FullDiskSaveSmallPng", Place::kFullDisk, true, ".png", false, false, kFull},
    {"FullDiskSaveSmallSvg", Place::kFullDisk, true, ".svg", false, false, kFull},
    {"FullDiskSaveSmallPdf", Place::kFullDisk, true, ".pdf", false, false, kFull},
    {"FullDiskSaveLargePng", Place::kFullDisk, true, ".png", true, false, kFull},
    {"FullDiskSaveLargeSvg", Place::kFullDisk, true, ".svg", true, false, kFull},
    {"FullDiskSaveLargePdf", Place::kFullDisk, true, ".pdf", true, false, kFull},
    {"NearlyFullDiskRenderLargeSvg", Place::kNearlyFullDisk, false, ".svg", true, false, kFull},
    {"NearlyFullDiskRenderLargePng", Place::kNearlyFullDisk, false, ".png", true, false, kFull},
    {"NearlyFullDiskSaveLargeSvg", Place::kNearlyFullDisk, true, ".svg", true, false, kFull},
    {"FullDeviceRender", Place::kFullDevice, false, ".png", false, false, kFull},
    {"FullDeviceSave", Place::kFullDevice, true, ".pdf", false, false, kFull},
    {"NullDeviceRender", Place::kNullDevice, false, ".svg", false, true, ""},
    {"NullDeviceSave", Place::kNullDevice, true, ".png", false, true, ""},
    {"LinkToFullDeviceRender", Place::kLinkToFullDevice, false, ".png", false, false, kFull},
    {"LinkToFullDeviceSave", Place::kLinkToFullDevice, true, ".svg", false, false, kFull},
    {"FifoWithReaderRenderSmallSvg", Place::kFifoWithReader, false, ".svg", false, true, ""},
    {"FifoWithReaderRenderLargePng", Place::kFifoWithReader, false, ".png", true, true, ""},
    {"FifoWithReaderSaveLargeSvg", Place::kFifoWithReader, true, ".svg", true, true, ""},
    {"ReadOnlyFolderRender", Place::kReadOnlyFolder, false, ".png", false, false, kReadOnly},
    {"ReadOnlyFolderSave", Place::kReadOnlyFolder, true, ".svg", false, false, kReadOnly},
    {"LinkLoopRender", Place::kLinkLoop, false, ".png", false, false, kLoop},
    {"LinkLoopSave", Place::kLinkLoop, true, ".pdf", false, false, kLoop},
    {"DanglingLinkRender", Place::kDanglingLink, false, ".svg", false, false, kDangling},
    {"DanglingLinkSave", Place::kDanglingLink, true, ".png", false, false, kDangling},
    {"LinkToFileRender", Place::kLinkToFile, false, ".pdf", false, true, ""},
    {"LinkToFileSave", Place::kLinkToFile, true, ".svg", true, true, ""},
};

Need NeedOf(Place place) {
    switch (place) {
        case Place::kFullDisk:
        case Place::kNearlyFullDisk:
        case Place::kFullDevice:
        case Place::kNullDevice:
        case Place::kLinkToFullDevice: return Need::kMounts;
        case Place::kReadOnlyFolder: return Need::kReadOnly;
        default: return Need::kNothing;
    }
}

class WriteFaults : public testing::TestWithParam<WriteFault> {};

TEST_P(WriteFaults, NothingIsLostAndNoFailureIsASuccess) {
    const WriteFault& c = GetParam();
    if (const auto missing = Missing(NeedOf(c.place))) GTEST_SKIP() << *missing;
    const bool tmpfs =
        NeedOf(c.place) == Need::kMounts || (c.place == Place::kReadOnlyFolder && g_privateMounts);
    const size_t size = c.place == Place::kFullDisk         ? 64 << 10
                        : c.place == Place::kNearlyFullDisk ? 512 << 10
                                                            : 1 << 20;
    CaseFolder folder(tmpfs ? CaseFolder::Kind::kTmpfs : CaseFolder::Kind::kPlain, size);
    const std::string ext = c.extension;
    const std::string target = folder / ("a" + ext);
    const bool withTrace = !c.save && !c.large;  // the scene, with its trace beside the picture
    if (withTrace) WriteBytes(folder / "t.trace", "an older trace");
    std::string changed = "a" + ext;  // the entry a success changes
    switch (c.place) {
        case Place::kFullDisk:
        case Place::kNearlyFullDisk:
        case Place::kReadOnlyFolder: WriteBytes(target, "an older picture"); break;
        case Place::kFullDevice:
            ASSERT_EQ(mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);
            break;
        case Place::kNullDevice:
            ASSERT_EQ(mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
            break;
        case Place::kLinkToFullDevice:
            ASSERT_EQ(mknod((folder / "full").c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);
            ASSERT_EQ(symlink("full", target.c_str()), 0);
            break;
        case Place::kFifoWithReader: ASSERT_EQ(mkfifo(target.c_str(), 0600), 0); break;
        case Place::kLinkLoop:
            ASSERT_EQ(symlink(("b" + ext).c_str(), target.c_str()), 0);
            ASSERT_EQ(symlink(("a" + ext).c_str(), (folder / ("b" + ext)).c_str()), 0);
            break;
        case Place::kDanglingLink:
            ASSERT_EQ(symlink(("missing" + ext).c_str(), target.c_str()), 0);
            break;
        case Place::kLinkToFile:
            WriteBytes(folder / ("real" + ext), "an older picture");
            ASSERT_EQ(symlink(("real" + ext).c_str(), target.c_str()), 0);
            changed = "real" + ext;
            break;
    }
    if (c.place == Place::kFullDisk) folder.Fill(0);
    if (c.place == Place::kNearlyFullDisk) folder.Fill(96 << 10);
    if (c.place == Place::kReadOnlyFolder) folder.MakeReadOnly();
    const Snapshot before = Take(folder);

    std::optional<FifoReader> reader;
    if (c.place == Place::kFifoWithReader) reader.emplace(target);
    bool written = false;
    std::string message;
    int lines = 0;
    if (c.save) {
        written = Save(target, c.large);
        lines = static_cast<int>(g_warnings.size());
        for (const std::string& w : g_warnings) message += w + "\n";
    } else {
        std::vector<std::string> args{"--size", c.large ? "1200x900" : "64x48", "-o", target};
        if (withTrace) args.insert(args.end(), {"--trace", folder / "t.trace"});
        if (c.large) args.insert(args.end(), {"--replay", DenseTrace()});
        const Ran ran = Render(args);
        EXPECT_EQ(ran.signal, 0);
        EXPECT_EQ(ran.code, c.written ? 0 : 1) << ran.err;
        written = ran.code == 0;
        message = ran.err;
        lines = Lines(ran.err);
    }
    const std::string received = reader ? reader->Finish() : "";

    EXPECT_EQ(written, c.written) << message;
    if (c.written) {
        EXPECT_EQ(lines, 0) << message;
    } else {
        EXPECT_EQ(lines, 1) << message;
        if (std::string(c.message) == kReadOnly) {
            EXPECT_NE(message.find(g_privateMounts ? "Read-only file system" : "Permission denied"),
                      std::string::npos)
                << message;
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // The message names the file that failed, the picture or (first on a full disk) the trace.
        EXPECT_TRUE(message.find(target) != std::string::npos ||
                    (withTrace && message.find(folder / "t.trace") != std::string::npos))
            << message;
    }

    const Snapshot after = Take(folder);
    EXPECT_FALSE(HasTemporaryFile(folder.Entries()));
    Snapshot expected = before;
    if (c.written && c.place == Place::kLinkToFile) {
        EXPECT_TRUE(LooksLike(ReadBytes(folder / changed), ext));
        expected[changed] = after.count(changed) ? after.at(changed) : "";
    }
    if (c.written && withTrace) {
        EXPECT_NE(ReadBytes(folder / "t.trace").find("TextOutA"), std::string::npos);
        expected["t.trace"] = after.count("t.trace") ? after.at("t.trace") : "";
    }
    if (c.place == Place::kFifoWithReader) {
        EXPECT_TRUE(LooksLike(received, ext));
    }
    EXPECT_EQ(after, expected) << "the folder changed beyond the picture";
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFaults, testing::ValuesIn(kWriteFaults),
                         [](const testing::TestParamInfo<WriteFault>& row) {
                             return row.param.name;
                         });

// --- Signals while a run writes ------------------------------------------------------------

// One output goes to a FIFO whose reader holds a pipe of one page and never reads: the run blocks
// there with the other output complete in its temporary file, waiting to be renamed over a file
// that was there. The picture goes last (after the trace is ready) when it blocks; the trace
// goes last (after the picture is ready) when it goes to a FIFO.
struct SignalFault {
    const char* name;
    bool fuse;  // the waiting output on bindfs: a named temporary file, not an anonymous one
    int signal;
    bool pictureBlocks;  // the picture to the FIFO (the trace waits), else the trace (the picture
                         // waits)
};

const SignalFault kSignalFaults[] = {
    {"AnonymousSigtermWhileThePictureWrites", false, SIGTERM, true},
    {"AnonymousSigkillWhileThePictureWrites", false, SIGKILL, true},
    {"AnonymousSigintWhileTheTraceWrites", false, SIGINT, false},
    {"AnonymousSigkillWhileTheTraceWrites", false, SIGKILL, false},
    {"FuseSigtermWhileThePictureWrites", true, SIGTERM, true},
    {"FuseSigkillWhileThePictureWrites", true, SIGKILL, true},
    {"FuseSighupWhileTheTraceWrites", true, SIGHUP, false},
    {"FuseSigkillWhileTheTraceWrites", true, SIGKILL, false},
};

class SignalFaults : public testing::TestWithParam<SignalFault> {};

TEST_P(SignalFaults, TheWaitingFileIsKeptAndTheTemporaryFileGoes) {
    const SignalFault& c = GetParam();
    if (const auto missing = Missing(c.fuse ? Need::kFuse : Need::kNothing))
        GTEST_SKIP() << *missing;
    CaseFolder folder(c.fuse ? CaseFolder::Kind::kFuse : CaseFolder::Kind::kPlain);
    CaseFolder pipes;
    const std::string fifo = pipes / (c.pictureBlocks ? "p.svg" : "t.trace");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string picture = c.pictureBlocks ? fifo : folder / "a.png";
    const std::string trace = c.pictureBlocks ? folder / "t.trace" : fifo;
    const std::string waiting = c.pictureBlocks ? "t.trace" : "a.png";
    WriteBytes(folder / waiting, "an older file");
    const Snapshot before = Take(folder);

    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int pipeSize = fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(pipeSize, 0);
    const std::string err = Logs() / "stderr-signal";
    const pid_t pid = StartRender({"--size", "320x200", "-o", picture, "--trace", trace}, err);
    // The pipe full: the run is blocked in its write.
    int queued = 0;
    for (int i = 0; i < 3000 && queued < pipeSize; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ioctl(reader, FIONREAD, &queued);
    }
    ASSERT_EQ(queued, pipeSize) << "the run never filled the pipe";
    if (c.signal == SIGKILL && c.fuse) {
        EXPECT_TRUE(HasTemporaryFile(folder.Entries())) << "no named temporary file on bindfs";
    }
    kill(pid, c.signal);
    const Ran ran = Finished(pid, err);
    close(reader);
    EXPECT_EQ(ran.signal, c.signal) << "exit code " << ran.code << ": " << ran.err;
    EXPECT_EQ(ran.err, "");
    Snapshot left = Take(folder);
    std::erase_if(left, [](const auto& entry) { return HasTemporaryFile({entry.first}); });
    EXPECT_EQ(left, before) << "the waiting file changed";
    if (c.signal == SIGKILL && c.fuse) {
        // A SIGKILL gives no time to remove anything: the named temporary file stays, and the
        // next run for the same target takes it for stale and removes it.
        EXPECT_TRUE(HasTemporaryFile(folder.Entries()));
        const Ran again =
            Render({"--size", "64x48", "-o", folder / "a.png", "--trace", folder / "t.trace"});
        EXPECT_EQ(again.code, 0) << again.err;
        EXPECT_EQ(folder.Entries(), (Names{"a.png", "t.trace"}));
    }
    EXPECT_FALSE(HasTemporaryFile(folder.Entries()));
}

INSTANTIATE_TEST_SUITE_P(Table, SignalFaults, testing::ValuesIn(kSignalFaults),
                         [](const testing::TestParamInfo<SignalFault>& row) {
                             return row.param.name;
                         });

// --- Input that is endless, too large or hostile ---------------------------------------------

enum class Input {
    kZeroDevice,      // --replay /dev/zero: one endless line
    kEndlessPipe,     // --replay a FIFO fed short lines without end
    kOversizeFile,    // a trace one byte over the limit (sparse)
    kEscapesInTrace,  // terminal escape sequences in a trace line
    kEscapesInName,   // and in the name of an output that cannot be written
    kFontFifo,        // a FIFO named like a font file in KORRIN_FONT_DIR
};

struct InputFault {
    const char* name;
    Input input;
    int status;
    const char* message;
};

const InputFault kInputFaults[] = {
    {"ZeroDevice", Input::kZeroDevice, 2, "/dev/zero:1: the line is longer than 1048576 bytes"},
    {"EndlessPipe", Input::kEndlessPipe, 2,
     "it holds more than 67108864 bytes, the most a trace may hold"},
    {"OversizeFile", Input::kOversizeFile, 2, "it holds more than 67108864 bytes"},
    {"EscapesInTrace", Input::kEscapesInTrace, 2,
     ":2: unknown call '\\x1B[2J\\x1B]0;owned\\x07LineTo'"},
    {"EscapesInName", Input::kEscapesInName, 1, "\\x1B[31mnone/a.png': No such file or directory"},
    {"FontFifo", Input::kFontFifo, 0,
     "LiberationSerif-Regular.ttf, used for regular serif texts (Times New Roman): it is not a "
     "regular file;"},
};

class InputFaults : public testing::TestWithParam<InputFault> {};

TEST_P(InputFaults, AreBoundedAndShownEscaped) {
    const InputFault& c = GetParam();
    CaseFolder folder;
    CaseFolder inputs;
    WriteBytes(folder / "a.png", "an older picture");
    const Snapshot before = Take(folder);
    std::vector<std::string> args{"--size", "64x48", "-o", folder / "a.png"};
    std::vector<std::string> env;
    std::thread feeder;
    std::atomic<bool> stop{false};
    const auto previousPipe = signal(SIGPIPE, SIG_IGN);
    switch (c.input) {
        case Input::kZeroDevice: args.insert(args.end(), {"--replay", "/dev/zero"}); break;
        case Input::kEndlessPipe: {
            const std::string fifo = inputs / "endless.trace";
            ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
            feeder = std::thread([fifo, &stop] {
                const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
                std::string lines;
                for (int i = 0; i < 4096; ++i) lines += "LineTo 1 1\n";
                while (fd >= 0 && !stop && write(fd, lines.data(), lines.size()) > 0) {
                }
                if (fd >= 0) close(fd);
            });
            args.insert(args.end(), {"--replay", fifo});
            break;
        }
        case Input::kOversizeFile: {
            const std::string big = inputs / "big.trace";
            WriteBytes(big, "");
            ASSERT_EQ(truncate(big.c_str(), (64 << 20) + 1), 0);
            args.insert(args.end(), {"--replay", big});
            break;
        }
        case Input::kEscapesInTrace:
            WriteBytes(inputs / "esc.trace", "LineTo 1 1\n\x1B[2J\x1B]0;owned\x07LineTo 2 2\n");
            args.insert(args.end(), {"--replay", inputs / "esc.trace"});
            break;
        case Input::kEscapesInName: args[3] = folder / "\x1B[31mnone/a.png"; break;
        case Input::kFontFifo:
            ASSERT_EQ(mkfifo((inputs / "LiberationSerif-Regular.ttf").c_str(), 0600), 0);
            env.push_back("KORRIN_FONT_DIR=" + inputs.path());
            break;
    }
    const Ran ran = Render(args, env);
    stop = true;
    if (feeder.joinable()) feeder.join();
    signal(SIGPIPE, previousPipe);

    EXPECT_EQ(ran.signal, 0);
    EXPECT_EQ(ran.code, c.status) << ran.err;
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    EXPECT_TRUE(Printable(ran.err)) << "a raw control byte on standard error";
    if (c.status != 0) {
        EXPECT_EQ(Lines(ran.err), 1) << ran.err;
        EXPECT_EQ(Take(folder), before);
    } else {
        EXPECT_TRUE(LooksLike(ReadBytes(folder / "a.png"), ".png"));
    }
    EXPECT_FALSE(HasTemporaryFile(folder.Entries()));
}

INSTANTIATE_TEST_SUITE_P(Table, InputFaults, testing::ValuesIn(kInputFaults),
                         [](const testing::TestParamInfo<InputFault>& row) {
                             return row.param.name;
                         });

}  // namespace
