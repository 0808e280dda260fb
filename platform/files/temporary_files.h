#pragma once
// The named temporary files OutputFile (output_file.h) writes where a filesystem has no
// anonymous ones: their names, the removal of those a killed run left, and the removal of this
// process's own when a signal ends it. POSIX, no Qt.
//
// A target NAME in a folder has temporary files ".NAME.korrin-XXXXXX" beside it, X six
// characters of [A-Za-z0-9]: hidden from a plain ls, and told apart from any file a user names.
// A NAME so long that the temporary name would pass the 255 bytes a name may have is cut to its
// first 240 bytes there, so the names of two such targets that begin alike look alike; that only
// matters for files no process holds (below), which are stale whichever target they were for.

#include <string>
#include <string_view>

#include "platform/files/files_export.h"

// The part before the six characters: ".NAME.korrin-".
KORRIN_FILES_EXPORT std::string TemporaryFilePrefix(std::string_view name);

// Whether a name in the folder is a temporary file of the target NAME.
KORRIN_FILES_EXPORT bool IsTemporaryFileOf(std::string_view entry, std::string_view name);

// Removes the temporary files of NAME in the folder (a file descriptor open for reading it) that
// are regular files of this process's user and that no process holds locked: a writer holds its
// temporary file locked (flock) from its creation to its rename, so those are left by a process
// that was killed, or crashed, while writing. Files it cannot open or lock are left alone.
KORRIN_FILES_EXPORT void RemoveStaleTemporaryFiles(int folder, std::string_view name);

// The process's table of temporary files to remove when it is ended by a signal: a file's path
// goes in before the file is made and out once it is renamed or removed. Up to 16 paths of up to
// 4095 bytes each; a path that does not fit is not registered (Register returns -1) and would be
// left behind by a signal, until the next run removes it as stale.
KORRIN_FILES_EXPORT int RegisterTemporaryFile(const std::string& path);
KORRIN_FILES_EXPORT void UnregisterTemporaryFile(int slot);

// Has SIGINT, SIGTERM and SIGHUP remove every registered file and then end the process as the
// signal would without a handler (so the shell sees the usual status, 130 for SIGINT, 143 for
// SIGTERM). A signal the process already handles or ignores keeps its disposition. For programs
// (korrin-render calls it at its start); a library does not take a process's signals, so a
// program that embeds GBoxWidget and is ended by a signal leaves a named temporary file for the
// next save of the same target to remove.
KORRIN_FILES_EXPORT void RemoveTemporaryFilesOnSignals();
