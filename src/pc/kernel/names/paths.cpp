/*
 * Turns the text of a DOS path into a drive and a list of parts, each with its DOS name and its
 * host name, from which host paths and DOS texts are built. Both public resolvers run the same
 * walk: the drive is split off, the rest is cut at separators, and each component is looked up in
 * the directory formed by the parts before it. Relative paths start from the drive table's current
 * directory, which the walk reads and the two setters at the end change. A result is meant for use
 * only after the resolver reports done, since a failed walk can leave some parts filled in.
 */
#include "pc/kernel/names/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/directory_listing.h"
#include "pc/kernel/names/dos_names.h"
#include "pc/kernel/names/long_names.h"

namespace pc::kernel::names {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Joins the drive's root and the first `count` host names. Neither index is checked here, so
// `drive` must be 0 to 25 and `count` at most the number of parts.
std::filesystem::path hostPathOfParts(int drive, const std::vector<PathPart>& parts, size_t count) {
    std::filesystem::path path = driveTable().drives[static_cast<size_t>(drive)].root;
    for (size_t i = 0; i < count; ++i) path /= parts[i].hostName;
    return path;
}

// Length of the directory as DOS spells it, counted in DOS names and not in host names. The root
// is 1; DIR and SUB give 1 + 3 + 4 = 8, the length of "\DIR\SUB".
size_t directoryTextLength(const std::vector<PathPart>& parts, size_t count) {
    size_t length = 1;  // the leading backslash
    for (size_t i = 0; i < count; ++i) length += parts[i].dosName.size() + (i > 0 ? 1 : 0);
    return length;
}

// The drive a path names and the text after its "X:".
DosResult splitDrive(std::string_view text, int& drive, std::string_view& rest) {
    rest = text;
    drive = driveTable().currentDrive;
    if (text.size() >= 2 && text[1] == ':') {
        char letter = text[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z') return DosError::invalidDrive;
        drive = letter - 'A';
        rest = text.substr(2);
    }
    // This covers the default drive as well as a typed letter, so the callers may index the drive
    // table without a check of their own.
    if (!isValidDrive(drive)) return DosError::invalidDrive;
    return done;
}

// Finds the entry whose DOS name is `name` in the directory `parts[0..count)`:
// done (found or not, in `found`) or the DOS error. Not found,
// `part.hostName` is the host name to make a new entry of that name under
// ("" for the name as typed).
DosResult lookUp(int drive, const std::vector<PathPart>& parts, size_t count,
                 const std::string& name, bool lastPart, PathPart& part, bool& isDirectory,
                 bool& found) {
    std::filesystem::path directory = hostPathOfParts(drive, parts, count);
    EntryLookup entry;
    if (int error = findEntry(directory, name, entry)) {
        // Something on the way is no directory. That is an ordinary DOS error, so it is answered
        // before the critical error handling in hostFailure.
        if (error == ENOTDIR) return DosError::pathNotFound;
        host::HostContext context{drive, false, true, lastPart && !entry.directoryFailed,
                                  count == 0};
        return host::hostFailure(error, context);
    }
    found = entry.found;
    part = PathPart{name, std::move(entry.hostName)};
    isDirectory = found && S_ISDIR(entry.info.st_mode);
    return done;
}

// The same for the entry whose long name is `longName`.
DosResult lookUpLong(int drive, const std::vector<PathPart>& parts, std::string_view longName,
                     bool lastPart, PathPart& part, bool& isDirectory, bool& found) {
    // Set before the wildcard return, because that return reports done and the caller then reads
    // `found`.
    found = false;
    if (longName.find_first_of("*?") != std::string_view::npos) return done;
    LongEntry entry;
    if (int error = findLongEntry(hostPathOfParts(drive, parts, parts.size()), longName, entry)) {
        if (error == ENOTDIR) return DosError::pathNotFound;
        host::HostContext context{drive, false, true, lastPart && !entry.directoryFailed,
                                  parts.empty()};
        return host::hostFailure(error, context);
    }
    found = entry.found;
    // The DOS name comes from the entry, as the long name searched for is no 8.3 name. Later
    // length checks and DOS texts thus work on short names.
    part = PathPart{std::move(entry.dosName), std::move(entry.hostName)};
    isDirectory = found && S_ISDIR(entry.info.st_mode);
    return done;
}

DosResult resolve(std::string_view dosPath, ResolvedPath& resolved, LastPart last,
                  bool stopBeforeLast, std::string* lastComponent, NameForms forms) {
    const bool longForms = forms == NameForms::shortOrLongNames;
    // Long forms cannot create anything, so the branch below that accepts a missing last part is
    // reached with short names only.
    if (longForms) last = LastPart::MustExist;
    if (dosPath.empty() || dosPath.size() > (longForms ? maxLongPathText : maxPathText))
        return DosError::pathNotFound;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be refused
    // as control characters.
    for (char c : dosPath)
        if (static_cast<unsigned char>(c) < 0x20) return DosError::pathNotFound;
    int drive;
    std::string_view rest;
    if (DosResult error = splitDrive(dosPath, drive, rest)) return error;
    // The defaults, found and a directory, are already the right answer for the root and for paths
    // made only of "." and "..".
    resolved = ResolvedPath{};
    resolved.drive = drive;
    // "FILE" and "D:FILE" both start here, from a copy of that drive's current directory. The
    // copied parts are not looked up again on the host.
    if (rest.empty() || !isSeparator(rest[0]))
        resolved.parts = driveTable().drives[static_cast<size_t>(drive)].current;
    std::vector<std::string_view> components;
    size_t start = 0;
    // The "<=" lets a trailing separator produce one more, empty component: "A\" gives "A" and "".
    // Without it the trailing separator would go unnoticed.
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end])) ++end;
        components.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    // "X:\" and "X:" leave one empty component; a trailing separator names a directory.
    bool trailingSeparator = false;
    if (!components.empty() && components.back().empty()) {
        components.pop_back();
        trailingSeparator = !components.empty() && !rest.empty();
    }
    // A leading separator leaves an empty first component: "\DIR" gives "" and "DIR". It has done
    // its work by keeping the current directory out.
    if (!components.empty() && components.front().empty()) components.erase(components.begin());
    if (stopBeforeLast) {
        // There must be a last name to hand back, so "C:\", "D:" and "DIR\" fail here.
        if (components.empty() || trailingSeparator) return DosError::pathNotFound;
        *lastComponent = std::string(components.back());
        components.pop_back();
    }
    for (size_t i = 0; i < components.size(); ++i) {
        // With the last component taken off, none of the rest counts as last, so each name left
        // must be an existing directory.
        bool isLast = i + 1 == components.size() && !stopBeforeLast;
        std::string_view component = components[i];
        if (component == ".") continue;
        if (component == "..") {
            // At the root there is nothing to remove and ".." has no effect. Elsewhere it drops
            // the part just walked without asking the host.
            if (!resolved.parts.empty()) resolved.parts.pop_back();
            continue;
        }
        // The directory holding the part must be one DOS can hold, found or not.
        if (directoryTextLength(resolved.parts, resolved.parts.size()) > maxDirectoryPath)
            return DosError::pathNotFound;
        std::string name;
        const bool dosForm = canonicalTypedName(component, false, name);
        if (!dosForm && !longForms)
            return isLast && last == LastPart::MustExist ? DosError::fileNotFound
                                                         : DosError::pathNotFound;
        PathPart part;
        bool isDirectory = false, found = false;
        // "Documents" is DOCUMENT to DOS: a long form that an 8.3 name cuts is
        // only ever a long name.
        if (dosForm && (!longForms || name.size() == component.size())) {
            if (DosResult error = lookUp(drive, resolved.parts, resolved.parts.size(), name, isLast,
                                         part, isDirectory, found))
                return error;
        }
        if (!found && longForms) {
            if (DosResult error =
                    lookUpLong(drive, resolved.parts, component, isLast, part, isDirectory, found))
                return error;
        }
        if (!found) {
            // Only the final name may be missing, and "NEW\" does not qualify, since the separator
            // asks for a directory that exists.
            if (!isLast || trailingSeparator) return DosError::pathNotFound;
            if (last == LastPart::MustExist) return DosError::fileNotFound;
            if (part.hostName.empty()) part.hostName = typedNameForHost(component);
            // The return below skips the length check after the loop. The check at the top of this
            // pass has already measured the directory that will hold the new name.
            resolved.parts.push_back(std::move(part));
            resolved.found = false;
            resolved.isDirectory = false;
            return done;
        }
        // A file cannot be walked through: "A.TXT\B" and "A.TXT\" both end here.
        if (!isDirectory && (!isLast || trailingSeparator)) return DosError::pathNotFound;
        resolved.parts.push_back(std::move(part));
        if (isLast) resolved.isDirectory = isDirectory;
    }
    // A directory counts in full, a file only up to the directory holding it: "\DIR\A.TXT" is
    // measured as "\DIR", 4 characters. Nothing is subtracted for the root, so the unsigned count
    // cannot wrap.
    size_t directoryParts =
        resolved.parts.size() - (resolved.isDirectory || resolved.parts.empty() ? 0 : 1);
    if (directoryTextLength(resolved.parts, directoryParts) > maxDirectoryPath)
        return DosError::pathNotFound;
    return done;
}

}  // namespace

bool isValidDrive(int drive) {
    // The range is tested first, so the table is never indexed out of bounds.
    return drive >= 0 && drive < 26 && driveTable().drives[static_cast<size_t>(drive)].mapped;
}

int driveFromDosNumber(int number) {
    // Number 0 gives the default drive and 3 gives index 2, which is C:. A negative number fails
    // the validity check and ends as -1.
    int drive = number == 0 ? driveTable().currentDrive : number - 1;
    return isValidDrive(drive) ? drive : -1;
}

std::filesystem::path ResolvedPath::hostPath() const {
    return hostPathOfParts(drive, parts, parts.size());
}

std::filesystem::path ResolvedPath::hostParent() const {
    // The root has no parent inside the drive, so it gives itself.
    return hostPathOfParts(drive, parts, parts.empty() ? 0 : parts.size() - 1);
}

bool ResolvedPath::namesHiddenFile() const {
    // An existing directory does not count, whatever its name; a missing entry is judged by the
    // name it would be created under.
    return !parts.empty() && !(found && isDirectory) && isHiddenName(parts.back().hostName);
}

std::string ResolvedPath::dosDirectoryText() const {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text.push_back('\\');
        text += part.dosName;
    }
    return text;
}

std::string ResolvedPath::dosPath() const {
    return std::string(1, static_cast<char>('A' + drive)) + ":\\" + dosDirectoryText();
}

DosResult resolvePath(std::string_view dosPath, ResolvedPath& resolved, LastPart last,
                      NameForms forms) {
    return resolve(dosPath, resolved, last, false, nullptr, forms);
}

DosResult resolveParent(std::string_view dosPath, ResolvedPath& directory,
                        std::string& lastComponent, NameForms forms) {
    // LastPart has no effect in this mode, because no remaining component is treated as last.
    // `lastComponent` may already be filled when a directory on the way then fails.
    return resolve(dosPath, directory, LastPart::MustExist, true, &lastComponent, forms);
}

std::filesystem::path currentHostDirectory(int drive) {
    const auto& state = driveTable().drives[static_cast<size_t>(drive)];
    return hostPathOfParts(drive, state.current, state.current.size());
}

void setCurrentDirectory(const ResolvedPath& directory) {
    // Stored before the call below, which reads it back to find the host directory. For a drive
    // other than the default one, only this record changes.
    driveTable().drives[static_cast<size_t>(directory.drive)].current = directory.parts;
    if (directory.drive == driveTable().currentDrive) setCurrentDrive(directory.drive);
}

void setCurrentDrive(int drive) {
    // An unmapped or out-of-range drive is ignored without a sign to the caller, and the default
    // drive stays as it was.
    if (!isValidDrive(drive)) return;
    driveTable().currentDrive = drive;
    // The host working directory follows; a directory that is gone leaves it where it was.
    host::hostChangeDirectory(currentHostDirectory(drive));
}

}  // namespace pc::kernel::names
