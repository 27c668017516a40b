#pragma once
// DOS paths on the host: drive letters mapped to host directories, a
// current directory per drive, and the resolution of a DOS path, component
// by component and case-insensitively by 8.3 name or alias, to the host
// path it stands for. `.` stays, `..` goes up and never above the drive's
// root, so a resolved path always lies inside the drive's tree (symbolic
// links inside it are followed by the host as usual).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine/dos_result.h"

namespace pc::kernel::names {

// The longest directory path DOS keeps ("\" and the names after it), and the
// longest path text a caller may hand over: to DOS's calls, and to the
// long-name calls of DOS 7 (its 260 characters).
constexpr size_t maxDirectoryPath = 64;
constexpr size_t maxPathText = 127;
constexpr size_t maxLongPathText = 260;

// One component of a resolved path: the entry's DOS name and its name on the host.
struct PathPart {
    std::string dosName;   // upper case 8.3 name or alias ("REPO~997.TXT")
    std::string hostName;  // as the host spells it ("Report 2024.txt")
};

struct DriveState {
    bool mapped = false;
    std::filesystem::path root;     // absolute host directory of "X:\"
    std::vector<PathPart> current;  // the current directory below the root
};

struct DriveTable {
    std::array<DriveState, 26> drives;  // index 0 = A:
    int currentDrive = 2;               // the default drive, 0 = A:
};
// The names room's drives (names_state.h).
DriveTable& driveTable();

// Drive numbers count from 0 = A:. False for a letter outside A-Z or an unmapped drive.
bool isValidDrive(int drive);
// The drive a 47h/36h-style number names: 0 = the default drive, 1 = A:; -1 when invalid.
int driveFromDosNumber(int number);

struct ResolvedPath {
    int drive = 0;
    std::vector<PathPart> parts;  // below the root; empty for the root itself
    // The last part exists. When it does not, its hostName is the name as
    // typed (the case kept), for creating it.
    bool found = true;
    bool isDirectory = true;  // of the last part, when found

    bool isRoot() const { return parts.empty(); }
    // The last part is a hidden file (directory_listing.h: isHiddenName),
    // there or gone: a name the kernel never writes, renames or deletes.
    bool namesHiddenFile() const;
    std::filesystem::path hostPath() const;
    std::filesystem::path hostParent() const;  // the directory holding the last part
    // "C:\DIR\NAME.EXT", root "C:\".
    std::string dosPath() const;
    // "DIR\NAME.EXT" without drive and leading backslash, root "".
    std::string dosDirectoryText() const;
};

enum class LastPart { MustExist, MayBeMissing };

// The names a path may use: DOS's own (8.3 names and aliases), or for the
// long-name calls the host's long names as well (long_names.h: "My
// Documents", "readme.text", ASCII letters in either case). A long form is
// tried where a part is no 8.3 name as typed, or none of that 8.3 name is
// there; a long form holding "*" or "?" names nothing. The DOS form of the
// directories must still fit DOS's 64 characters. A path in long forms
// names an existing entry: its last part must exist.
enum class NameForms { shortNames, shortOrLongNames };

// Resolves `dosPath` ("C:\DIR\FILE", "..\X", "FILE", "D:") against the
// drive's current directory. Fails with invalid drive, path not found (a
// missing directory on the way, a file used as a directory, a bad name in a
// directory part, a path too long) or file not found (the last part missing
// under MustExist, a bad name in the last part). Host failures that DOS
// treats as critical errors (I/O error, no medium) go through the INT 24h
// vector first; the handler may throw.
DosResult resolvePath(std::string_view dosPath, ResolvedPath& resolved,
                      LastPart last = LastPart::MustExist, NameForms forms = NameForms::shortNames);

// Resolves everything but the last component, which comes back as typed
// (for patterns and new names). Errors as resolvePath; path not found for
// an empty last component.
DosResult resolveParent(std::string_view dosPath, ResolvedPath& directory,
                        std::string& lastComponent, NameForms forms = NameForms::shortNames);

// The error of a path that names a directory (or a place for a file) and
// did not resolve: a missing last part is a missing path there.
inline DosError asPathError(DosError error) {
    return error == DosError::fileNotFound ? DosError::pathNotFound : error;
}

// The host path of a drive's current directory.
std::filesystem::path currentHostDirectory(int drive);

// Makes `directory` (a resolved existing directory) its drive's current
// directory; the host working directory follows the default drive.
void setCurrentDirectory(const ResolvedPath& directory);
void setCurrentDrive(int drive);

}  // namespace pc::kernel::names
