/*
 * Makes a uniquely named folder under TMPDIR or /tmp and, when the object dies, deletes it depth
 * first, since rmdir takes only empty folders. ReadBytes and WriteBytes work on full paths, such
 * as operator/ builds.
 */
#pragma once
// A fresh folder for a test's files, removed with everything in it at the end; and small helpers
// to look at what is in it.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = TempRoot() + "/korrin-files-XXXXXX";
        // mkdtemp replaces the six X in place, so pattern then holds the real name; on failure
        // m_path stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "no scratch folder";
    }
    ~ScratchFolder() {
        if (!m_path.empty()) RemoveAll(m_path);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // The names in the folder, sorted; hidden ones too.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR* dir = opendir(m_path.c_str())) {
            while (const dirent* e = readdir(dir)) {
                const std::string name = e->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(dir);
        }
        // readdir promises no order; sorting lets a test compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static std::string TempRoot() {
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset; otherwise the folder would be made directly under the
        // root.
        return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    }
    static void RemoveAll(const std::string& path) {
        struct stat info {};
        // lstat looks at a link itself, so a link to a folder is unlinked and its target left
        // alone.
        if (lstat(path.c_str(), &info) != 0) return;
        if (S_ISDIR(info.st_mode)) {
            chmod(path.c_str(), 0700);  // a test may have made it read-only
            if (DIR* dir = opendir(path.c_str())) {
                while (const dirent* e = readdir(dir)) {
                    const std::string name = e->d_name;
                    // Following .. would climb out of the folder and delete its surroundings.
                    if (name != "." && name != "..") RemoveAll(path + "/" + name);
                }
                closedir(dir);
            }
            rmdir(path.c_str());
        } else {
            unlink(path.c_str());
        }
    }

    std::string m_path;
};

inline std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
