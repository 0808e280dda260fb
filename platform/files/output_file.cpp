#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/files/temporary_files.h"

namespace {

// Bytes gathered before a write: large enough that encoders writing a few bytes at a time (a
// PNG chunk's length, an SVG attribute) cost few system calls.
constexpr size_t kBufferSize = 64 * 1024;
// Names tried for a new temporary file before giving up: each is random, so a clash is rare.
constexpr int kNameTries = 100;

std::string Reason(int error) { return std::system_category().message(error); }

// Six random characters of [A-Za-z0-9].
std::string RandomChars() {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // Without the kernel's randomness: the time and the process, which still differ from run
        // to run; a clash only costs another try.
        static unsigned counter = 0;
        unsigned mix = static_cast<unsigned>(time(nullptr)) * 2654435761u ^
                       static_cast<unsigned>(getpid()) * 40503u ^ ++counter * 97u;
        for (unsigned char& b : bytes) {
            mix = mix * 1103515245u + 12345u;
            b = static_cast<unsigned char>(mix >> 16);
        }
    }
    std::string out;
    for (const unsigned char b : bytes) out += kChars[b % (sizeof kChars - 1)];
    return out;
}

// Writes all of data, going on after partial writes and interruptions; the errno, or 0.
int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;  // a device that takes nothing and says nothing
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// Splits "a/b/c.png" into "a/b" and "c.png"; "c.png" into "." and "c.png"; "/c" into "/", "c".
// (Assigned by count and character: GCC 12 at -O3 takes the assignment of a one-character
// literal for an overlapping copy, -Wrestrict, which it cannot be.)
void SplitPath(const std::string& path, std::string* folder, std::string* name) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder->assign(1, '.');
        *name = path;
    } else if (slash == 0) {
        folder->assign(1, '/');
        *name = path.substr(1);
    } else {
        *folder = path.substr(0, slash);
        *name = path.substr(slash + 1);
    }
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Fail(int error) {
    if (m_error.empty()) m_error = Reason(error);
    Discard();
    return false;
}

bool OutputFile::Refuse(const char* reason) {
    if (m_error.empty()) m_error = reason;
    Discard();
    return false;
}

bool OutputFile::Open(const std::string& path) {
    Discard();
    m_error.clear();
    m_finished = false;
    if (path.empty()) return Fail(ENOENT);
    // A FIFO or device that is swapped for a regular file between the look and the open is
    // looked at again; twice is plenty for anything but a deliberate race, which then fails.
    for (int look = 0; look < 3; ++look) {
        struct stat target {};
        if (stat(path.c_str(), &target) != 0) {
            const int error = errno;
            if (error == ELOOP) return Refuse("it is a loop of symbolic links");
            if (error != ENOENT) return Fail(error);
            struct stat name {};
            if (lstat(path.c_str(), &name) == 0 && S_ISLNK(name.st_mode)) {
                return Refuse("it is a symbolic link to a file that does not exist");
            }
            return OpenReplacing(path, false);
        }
        if (S_ISDIR(target.st_mode)) return Fail(EISDIR);
        if (S_ISREG(target.st_mode)) return OpenReplacing(path, true);
        bool changed = false;
        if (OpenDirect(path, &changed)) return true;
        if (!changed) return false;
    }
    return Fail(EAGAIN);
}

bool OutputFile::OpenDirect(const std::string& path, bool* changed) {
    m_fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) return Fail(errno);
    struct stat opened {};
    if (fstat(m_fd, &opened) != 0) return Fail(errno);
    if (S_ISREG(opened.st_mode)) {  // no longer a special file: it must not be written in place
        close(m_fd);
        m_fd = -1;
        *changed = true;
        return false;
    }
    m_direct = true;
    m_buffer.resize(kBufferSize);
    return true;
}

bool OutputFile::OpenReplacing(const std::string& path, bool exists) {
    // The file to replace is the one at the end of the links: the temporary file goes into its
    // folder and is renamed over it there.
    std::string target = path;
    if (exists) {
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr) return Fail(errno);
        target = resolved;
        std::free(resolved);
    }
    SplitPath(target, &m_folderPath, &m_name);
    if (m_name.empty()) return Fail(EISDIR);  // "folder/"

    m_folder = open(m_folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_folderRead = m_folder >= 0;
    if (m_folder < 0 && errno == EACCES) {
        // A folder one may write and enter but not list: no stale files are removed there.
        m_folder = open(m_folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (m_folder < 0) return Fail(errno);

    struct stat old {};
    if (exists) {
        if (fstatat(m_folder, m_name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) return Fail(errno);
        // As a write into it would be: a file one may not write is not replaced either.
        if (faccessat(m_folder, m_name.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
    }
    if (m_folderRead) RemoveStaleTemporaryFiles(m_folder, m_name);
    if (!CreateAnonymous() && m_error.empty() && !CreateNamed()) return false;
    if (!m_error.empty()) return false;

    if (exists) {
        // The old file's owner and group where the process may give them (root may; others keep
        // their own: a failed fchown is no failure, the file is then the process's own as any
        // new file it writes), then its permission bits.
        const bool otherOwner = old.st_uid != geteuid() || old.st_gid != getegid();
        if (otherOwner && fchown(m_fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
            return Fail(errno);
        }
        if (fchmod(m_fd, old.st_mode & 0777) != 0) return Fail(errno);
    }
    m_buffer.resize(kBufferSize);
    return true;
}

// An anonymous file in the folder; false without an error where the filesystem has none (or
// the program could not link one into the folder later: no /proc and not root).
bool OutputFile::CreateAnonymous() {
    if (geteuid() != 0 && access("/proc/self/fd", X_OK) != 0) return false;
    m_fd = openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        const int error = errno;
        // No anonymous files on this filesystem (EOPNOTSUPP), or a kernel without them.
        if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT) {
            return false;
        }
        return Fail(error);
    }
    // Locked before it has a name, so nobody ever takes it for a stale file.
    flock(m_fd, LOCK_EX | LOCK_NB);
    m_temporary = Temporary::kAnonymous;
    return true;
}

// A new random name for the temporary file, registered for removal on a signal before the file
// is made under it.
void OutputFile::NameTemporary(const std::string& prefix) {
    m_temporaryName = prefix + RandomChars();
    m_registered = RegisterTemporaryFile(m_folderPath + "/" + m_temporaryName);
}

// Takes the temporary file's path out of the signal table (nothing when it is not there).
void OutputFile::Unregister() {
    UnregisterTemporaryFile(m_registered);
    m_registered = -1;
}

bool OutputFile::CreateNamed() {
    const std::string prefix = TemporaryFilePrefix(m_name);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        NameTemporary(prefix);
        m_fd = openat(m_folder, m_temporaryName.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            const int error = errno;
            Unregister();
            if (error == EEXIST) continue;
            m_temporaryName.clear();
            return Fail(error);
        }
        m_temporary = Temporary::kNamed;
        // Between the creation and the lock another run may have taken the file for a stale one
        // and removed it: then the name is no longer this file, and another name is tried.
        flock(m_fd, LOCK_EX | LOCK_NB);
        struct stat held {};
        struct stat named {};
        if (fstat(m_fd, &held) == 0 &&
            fstatat(m_folder, m_temporaryName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            return true;
        }
        close(m_fd);
        m_fd = -1;
        Unregister();
        m_temporary = Temporary::kNone;
    }
    m_temporaryName.clear();
    return Fail(EEXIST);
}

bool OutputFile::Write(std::string_view bytes) {
    if (m_fd < 0 || !m_error.empty()) return false;
    if (m_finished) return Fail(EBADF);  // nothing may follow Finish
    while (!bytes.empty()) {
        if (m_used == 0 && bytes.size() >= m_buffer.size()) {
            const int error = WriteAll(m_fd, bytes.data(), bytes.size());
            return error == 0 || Fail(error);
        }
        const size_t n = std::min(bytes.size(), m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes.data(), n);
        m_used += n;
        bytes.remove_prefix(n);
        if (m_used == m_buffer.size() && !Flush()) return false;
    }
    return true;
}

bool OutputFile::Flush() {
    const int error = WriteAll(m_fd, m_buffer.data(), m_used);
    m_used = 0;
    return error == 0 || Fail(error);
}

bool OutputFile::Finish() {
    if (m_fd < 0 || !m_error.empty()) return false;
    if (m_finished) return true;
    if (!Flush()) return false;
    if (fsync(m_fd) != 0) {
        const int error = errno;
        // Terminals, pipes and character devices have nothing to sync.
        const bool nothingToSync = error == EINVAL || error == EROFS || error == ENOTSUP;
        if (!m_direct || !nothingToSync) return Fail(error);
    }
    m_finished = true;
    return true;
}

// Gives the anonymous file a temporary name in the folder: with AT_EMPTY_PATH (which needs
// CAP_DAC_READ_SEARCH), else through its /proc/self/fd link.
bool OutputFile::LinkAnonymous() {
    const std::string prefix = TemporaryFilePrefix(m_name);
    const std::string byProc = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        NameTemporary(prefix);
        int result = linkat(m_fd, "", m_folder, m_temporaryName.c_str(), AT_EMPTY_PATH);
        if (result != 0 && errno != EEXIST) {
            result = linkat(AT_FDCWD, byProc.c_str(), m_folder, m_temporaryName.c_str(),
                            AT_SYMLINK_FOLLOW);
        }
        if (result == 0) {
            m_temporary = Temporary::kNamed;
            return true;
        }
        const int error = errno;
        Unregister();
        if (error == EEXIST) continue;
        m_temporaryName.clear();
        return Fail(error);
    }
    m_temporaryName.clear();
    return Fail(EEXIST);
}

bool OutputFile::Commit() {
    if (!Finish()) return false;
    if (m_direct) {
        const int fd = m_fd;
        m_fd = -1;
        Close();
        return close(fd) == 0 || Fail(errno);
    }
    if (m_temporary == Temporary::kAnonymous && !LinkAnonymous()) return false;
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0) return Fail(errno);
    if (renameat(m_folder, m_temporaryName.c_str(), m_folder, m_name.c_str()) != 0) {
        return Fail(errno);
    }
    m_temporary = Temporary::kNone;
    Unregister();
    // The rename itself on the disk. Some filesystems cannot sync a folder; the file's contents
    // are synced already.
    if (m_folderRead) fsync(m_folder);
    Close();
    return true;
}

void OutputFile::Discard() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (m_temporary == Temporary::kNamed) unlinkat(m_folder, m_temporaryName.c_str(), 0);
    m_temporary = Temporary::kNone;
    Unregister();
    Close();
}

void OutputFile::Close() {
    if (m_folder >= 0) close(m_folder);
    m_folder = -1;
    m_folderRead = false;
    m_direct = false;
    m_name.clear();
    m_temporaryName.clear();
    m_folderPath.clear();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_used = 0;
}
