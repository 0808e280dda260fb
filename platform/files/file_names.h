#pragma once
// Whether two file names reach one file, with every symbolic link followed. POSIX, no Qt.

#include <string>

#include "platform/files/files_export.h"

// The path made absolute (from the working folder) with ".", ".." and every symbolic link of it
// resolved, as realpath does, except that the path may end in names that do not exist: a link to
// such a name is still followed ("a.png" a link to "b" that does not exist gives the folder's
// "/.../b"), and names that do not exist are kept as written, a ".." after one taking it off
// again ("no/such/../../p.png" is "p.png"). False on a loop of links (more than 40 in one
// resolution) and on a failure to read the folders or links on the way; `resolved` is then
// unspecified.
KORRIN_FILES_EXPORT bool ResolveLinks(const std::string& path, std::string* resolved);

// Whether a and b name one file: their resolved paths are equal, or both exist and are one file
// (hard links, a folder mounted twice). Names that cannot be resolved are compared as written.
KORRIN_FILES_EXPORT bool NameOneFile(const std::string& a, const std::string& b);
