#pragma once
// An output file written whole or not at all: the one writer of every picture and trace the
// program makes (korrin-render's outputs, GBoxWidget::save). POSIX, no Qt.
//
// Open looks at what the path names:
// - A regular file, a symbolic link to one, or a name not taken yet: the bytes go to a temporary
//   file in the target's folder, and Commit renames it over the target once every write, the
//   flush, fsync and close have succeeded. A link is followed: the file it ends at gets the new
//   bytes, and the link stays. The new file keeps the old one's permission bits (rwx for owner,
//   group and others; no set-id bits) and, where the process may set them, its owner and group;
//   a new name gets 0666 less the umask. A file the process may not write is refused
//   ("Permission denied"), as a write into it would be.
// - A device, a FIFO or a socket: written to directly, never replaced, as a shell's `>` does:
//   -o /dev/stdout writes to standard output, a FIFO's reader gets the bytes (opening a FIFO
//   waits for its reader), /dev/full fails. A socket cannot be opened ("No such device or
//   address").
// - A loop of links, a link to a name that does not exist, a folder: refused.
//
// The temporary file is anonymous (O_TMPFILE) where the filesystem has such files: a process
// that dies while writing leaves nothing, and the file gets a name only for the moment between
// linking it into the folder and renaming it over the target. Elsewhere (FUSE, some network
// filesystems) it is named from the start, TemporaryFileName(target) with six random
// characters, and locked (flock) while it is in use. Open removes the temporary files of the
// same target that no process holds any more, which only a process killed by SIGKILL (or a
// crash) leaves; temporary_files.h has SIGINT, SIGTERM and SIGHUP remove this process's own.
//
// Every call after a failure fails too; Error() keeps the first failure's reason: the system's
// (strerror: "No space left on device") or one of the refusals above ("it is a loop of symbolic
// links"). It never holds the path or other outside text, so a caller shows the path its own way
// and the reason after it. On any failure of a replaced target, the target is left byte for
// byte as it was and the temporary file is removed; so it is when the OutputFile is destroyed,
// or Discard is called, before Commit. What went to a direct target stays there.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files_export.h"

class KORRIN_FILES_EXPORT OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the output for path (see above). False with Error() on a refusal or failure; the
    // target is then untouched.
    bool Open(const std::string& path);

    // Whether the target is written directly (a device, FIFO or socket), so that each Write may
    // reach it at once; false for a replaced target and before a successful Open.
    bool Direct() const { return m_direct; }

    // Adds bytes. They are gathered in a buffer and written in blocks; a failure shows here or at
    // a later Write, Finish or Commit.
    bool Write(std::string_view bytes);

    // Everything that can fail before the target changes: the buffer written out and the file's
    // contents on the disk (fsync; a direct target that has no such thing, a terminal or a pipe,
    // is taken as flushed). After it only Commit's close and rename remain, so a program with
    // several outputs finishes each before it commits any. Called again, it does nothing more.
    bool Finish();

    // Finish, then the temporary file becomes the target (a direct target is closed). After it
    // the OutputFile is closed, whatever the result.
    bool Commit();

    // Drops the output: a temporary file is removed and the target left as it was. Does nothing
    // when nothing is open.
    void Discard();

    const std::string& Error() const { return m_error; }

private:
    enum class Temporary { kNone, kAnonymous, kNamed };

    bool Fail(int error);
    bool Refuse(const char* reason);
    bool OpenReplacing(const std::string& path, bool exists);
    bool OpenDirect(const std::string& path, bool* changed);
    bool CreateAnonymous();
    bool CreateNamed();
    bool LinkAnonymous();
    void NameTemporary(const std::string& prefix);
    void Unregister();
    bool Flush();
    void Close();

    std::string m_error;
    int m_fd = -1;
    int m_folder = -1;          // the target's folder, for the temporary file, the link and rename
    bool m_folderRead = false;  // m_folder is open for reading: it can be listed and synced
    bool m_direct = false;
    bool m_finished = false;
    Temporary m_temporary = Temporary::kNone;
    std::string m_name;           // the target's name in its folder
    std::string m_temporaryName;  // the named temporary file's, in the same folder
    int m_registered = -1;        // its slot in temporary_files.h's table, or -1
    std::string m_folderPath;
    std::vector<char> m_buffer;
    size_t m_used = 0;
};
