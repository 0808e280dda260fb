#include "platform/files/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace {

constexpr std::string_view kMark = ".korrin-";
constexpr size_t kRandomChars = 6;
// ".NAME.korrin-XXXXXX" within the 255 bytes of a name: 1 + 240 + 8 + 6 = 255.
constexpr size_t kLongestNamePart = 240;

bool IsRandomChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The table a signal handler reads: a slot is claimed by a writer (its state goes from kFree to
// kFilling), filled, and published (kReady); the handler only reads ready slots, and a slot is
// taken out (kFree) before its path could change. Lock-free atomics are safe in a handler.
enum SlotState : int { kFree, kFilling, kReady };
constexpr int kSlots = 16;
constexpr size_t kLongestPath = 4095;

struct Slot {
    std::atomic<int> state{kFree};
    char path[kLongestPath + 1];
};
static_assert(std::atomic<int>::is_always_lock_free);

Slot g_slots[kSlots];

void RemoveAndDie(int signal) {
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == kReady) unlink(slot.path);
    }
    // SA_RESETHAND has put the default action back; the signal, blocked while the handler runs,
    // is delivered again as the handler returns and ends the process with its usual status.
    raise(signal);
}

}  // namespace

std::string TemporaryFilePrefix(std::string_view name) {
    std::string prefix = ".";
    prefix.append(name.substr(0, kLongestNamePart));
    prefix.append(kMark);
    return prefix;
}

bool IsTemporaryFileOf(std::string_view entry, std::string_view name) {
    const std::string prefix = TemporaryFilePrefix(name);
    if (entry.size() != prefix.size() + kRandomChars || !entry.starts_with(prefix)) return false;
    for (const char c : entry.substr(prefix.size())) {
        if (!IsRandomChar(c)) return false;
    }
    return true;
}

void RemoveStaleTemporaryFiles(int folder, std::string_view name) {
    const int listed = dup(folder);
    if (listed < 0) return;
    DIR* dir = fdopendir(listed);
    if (dir == nullptr) {
        close(listed);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        if (!IsTemporaryFileOf(entry->d_name, name)) continue;
        int fd = openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == EACCES) {
            fd = openat(folder, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        if (fd < 0) continue;
        struct stat held {};
        struct stat named {};
        // The lock is free: its writer is gone. The name must still be this file, not one a new
        // writer has just made under it.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            unlinkat(folder, entry->d_name, 0);
        }
        close(fd);
    }
    closedir(dir);
}

int RegisterTemporaryFile(const std::string& path) {
    if (path.size() > kLongestPath) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kFilling,
                                                      std::memory_order_acq_rel)) {
            continue;
        }
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(kReady, std::memory_order_release);
        return i;
    }
    return -1;
}

void UnregisterTemporaryFile(int slot) {
    if (slot >= 0 && slot < kSlots) g_slots[slot].state.store(kFree, std::memory_order_release);
}

void RemoveTemporaryFilesOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL ||
            (now.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction removing {};
        removing.sa_handler = RemoveAndDie;
        sigemptyset(&removing.sa_mask);
        removing.sa_flags = static_cast<int>(SA_RESETHAND);
        sigaction(signal, &removing, nullptr);
    }
}
