/*
 * Follows the symbolic links in a path component by component, and uses the result to tell whether
 * two names mean one file. ResolveLinks keeps a queue of components still to walk and the absolute
 * path walked so far; a link's target goes back to the front of the queue, so links inside targets
 * are followed too. Trailing components may be absent, so a file not yet created can be named.
 */
#include "platform/files/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <vector>

namespace {

// As the kernel's limit on the links of one lookup.
constexpr int kMostLinks = 40;

// Empty components vanish: "/a//b/" gives a, b. With front set, the parts go ahead of those
// waiting, in their own order.
void PushComponents(const std::string& path, std::deque<std::string>* out, bool front) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (front) {
        out->insert(out->begin(), parts.begin(), parts.end());
    } else {
        out->insert(out->end(), parts.begin(), parts.end());
    }
}

// The root is its own parent, so surplus ".." components stay at "/".
std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Appended into one string: GCC 12 at -O3 takes "/" + name for an overlapping copy
// (-Wrestrict), which it cannot be.
std::string Join(const std::string& folder, const std::string& name) {
    std::string joined = folder;
    if (joined != "/") joined += '/';
    joined += name;
    return joined;
}

}  // namespace

bool ResolveLinks(const std::string& path, std::string* resolved) {
    std::deque<std::string> rest;
    std::string done(1, '/');
    if (path.empty() || path[0] != '/') {
        std::vector<char> cwd(4096);
        while (getcwd(cwd.data(), cwd.size()) == nullptr) {
            if (errno != ERANGE) return false;
            cwd.resize(cwd.size() * 2);
        }
        done = cwd.data();
    }
    PushComponents(path, &rest, false);
    int links = 0;
    // How many of the last components do not exist: those are kept as written, and a ".." takes
    // one of them off again (it cannot be a link).
    int missing = 0;
    while (!rest.empty()) {
        const std::string part = rest.front();
        rest.pop_front();
        if (part == ".") continue;
        if (part == "..") {
            done = ParentOf(done);
            if (missing > 0) --missing;
            continue;
        }
        const std::string next = Join(done, part);
        struct stat info {};
        // Below an absent component nothing is looked up until ".." has brought missing back to 0.
        // Failures other than ENOENT, such as a denied search, end the walk.
        if (missing > 0 || lstat(next.c_str(), &info) != 0) {
            if (missing == 0 && errno != ENOENT) return false;
            ++missing;
            done = next;
            continue;
        }
        if (!S_ISLNK(info.st_mode)) {
            done = next;
            continue;
        }
        // This also ends a cycle of links, which would otherwise refill the queue forever.
        if (++links > kMostLinks) return false;
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        while (true) {
            const ssize_t n = readlink(next.c_str(), target.data(), target.size());
            if (n < 0) return false;
            // readlink cuts silently and adds no terminator, so only a count below the buffer's
            // size proves the target whole.
            if (static_cast<size_t>(n) < target.size()) {
                target.resize(static_cast<size_t>(n));
                break;
            }
            target.resize(target.size() * 2);  // the link changed since lstat
        }
        const std::string text(target.begin(), target.end());
        // A relative target continues from done, which is still the link's folder because the
        // link's own name was not added.
        if (!text.empty() && text[0] == '/') done.assign(1, '/');
        PushComponents(text, &rest, true);
    }
    *resolved = done;
    return true;
}

bool NameOneFile(const std::string& a, const std::string& b) {
    std::string ra, rb;
    // Where either path cannot be resolved, only identical spelling counts as the same file.
    if (!ResolveLinks(a, &ra) || !ResolveLinks(b, &rb)) return a == b;
    if (ra == rb) return true;
    struct stat sa {};
    struct stat sb {};
    // Hard links have different resolved paths but share device and inode.
    return stat(ra.c_str(), &sa) == 0 && stat(rb.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}
