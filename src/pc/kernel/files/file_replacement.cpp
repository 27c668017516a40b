// The one replace step: an unnamed file (or the fallback's scratch file)
// beside the target, flushed, then named in one step.

#include "pc/kernel/files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "pc/kernel/files/file_failures.h"
#include "pc/kernel/files/leftover_sweep.h"
#include "pc/kernel/files/scratch_name.h"
#include "pc/kernel/names/directory_listing.h"

namespace pc::kernel::files {

namespace {

// Write-back of what was written is started in steps of this many bytes.
constexpr uint64_t writeBackStep = 8 * 1024 * 1024;
// Hidden names drawn before giving up on a directory full of them.
constexpr int nameTries = 100;

// What the umask leaves of rw-rw-rw-: the mode of a new file.
mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A filesystem without unnamed files answers O_TMPFILE with one of these.
bool noUnnamedFiles(int errnoValue) {
    return errnoValue == EOPNOTSUPP || errnoValue == EISDIR || errnoValue == EINVAL;
}

// A filesystem that keeps no owners or modes (FAT through FUSE) answers
// fchown and fchmod with one of these, even when nothing would change; EPERM
// also says that we may not give a file away.
bool noOwnersOrModes(int errnoValue) {
    return errnoValue == ENOSYS || errnoValue == EOPNOTSUPP || errnoValue == EPERM;
}

// A filesystem that cannot rename without replacing (RENAME_NOREPLACE),
// nor link a file, answers with one of these (FAT through FUSE: EINVAL and
// EPERM).
bool cannotNameSo(int errnoValue) {
    return errnoValue == EINVAL || errnoValue == ENOSYS || errnoValue == EOPNOTSUPP ||
           errnoValue == EPERM;
}

// Links the open unnamed file `fd` into `directory` as `name`: by the
// descriptor itself where we may (it takes CAP_DAC_READ_SEARCH), else
// through its /proc entry, which any user may link.
int linkDescriptor(int fd, int directory, const std::string& name) {
    int error = host::hostLinkAt(fd, "", directory, name.c_str(), AT_EMPTY_PATH);
    if (error != ENOENT && error != EPERM) return error;
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    return host::hostLinkAt(AT_FDCWD, self.c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW);
}

}  // namespace

DosResult findReplaceTarget(const std::filesystem::path& hostPath, int drive,
                            ReplaceTarget& target) {
    // The name itself, not where a link leads: a hidden file is never
    // written over, whereas a visible link to one is the user's to follow.
    if (names::isHiddenName(hostPath.filename().native())) return refuse(DosError::accessDenied);
    std::filesystem::path file = hostPath;
    struct stat info {};
    int error = host::hostLstat(file, info);
    if (error != 0 && error != ENOENT) return hostFailed(error, drive, true);
    if (error == 0 && S_ISLNK(info.st_mode)) {
        std::filesystem::path resolved;
        if (int failure = host::hostRealPath(file, resolved)) {
            if (failure == ENOENT)
                return refuse(DosError::accessDenied, "Link to a file that does not exist");
            return hostFailed(failure, drive, true);
        }
        file = resolved;
        if (int again = host::hostLstat(file, info)) return hostFailed(again, drive, true);
    }
    // Devices and FIFOs are never opened: that alone could wait or act.
    if (error == 0 && !S_ISREG(info.st_mode)) return refuseNotRegular(info.st_mode);
    if (int failure = host::hostOpen(file.parent_path(), O_RDONLY | O_DIRECTORY, target.directory))
        return hostFailed(failure, drive, true);
    target.name = file.filename().string();
    // The file under that name as it is now, not through a link: another
    // save may have put its new file there meanwhile, and that is the old
    // file now; anything but a regular file is refused.
    error = host::hostStatAt(target.directory.get(), target.name.c_str(), target.old,
                             AT_SYMLINK_NOFOLLOW);
    target.exists = error == 0;
    if (error == ENOENT) return done;
    if (error != 0) return hostFailed(error, drive, true);
    if (!S_ISREG(target.old.st_mode)) return refuseNotRegular(target.old.st_mode);
    if (!host::userMayWrite(target.old)) return refuse(DosError::accessDenied);
    return done;
}

FileReplacement::~FileReplacement() {
    if (!scratchName_.empty()) removeScratchName();
}

int FileReplacement::begin() {
    const int directory = target_.directory.get();
    sweepLeftovers(directory);
    int error = host::hostOpenAt(directory, ".", O_TMPFILE | O_WRONLY, file_, 0600);
    if (!noUnnamedFiles(error)) return error;
    // The fallback: a scratch name that only we can have made.
    for (int i = 0; i < nameTries; ++i) {
        std::string name = hiddenName();
        EndingSignalsHeld held;
        error = host::hostOpenAt(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                                 file_, 0600);
        if (error == EEXIST) continue;
        if (error == 0) {
            scratchName_ = name;
            noteScratchName(directory, name);
        }
        return error;
    }
    return EEXIST;
}

int FileReplacement::write(std::string_view bytes) {
    if (int error = host::hostWrite(file_.get(), bytes.data(), bytes.size())) return error;
    wrote(bytes.size());
    return 0;
}

void FileReplacement::wrote(uint64_t count) {
    written_ += count;
    startWriteBack();
}

// Starts write-back of what was written since the last start, once there
// is a step of it. Only a head start for the flush, which does the real
// work: a failure here is no failure.
void FileReplacement::startWriteBack() {
    uint64_t pending = written_ - writtenBack_;
    if (pending < writeBackStep) return;
    host::hostSyncFileRange(file_.get(), static_cast<off_t>(writtenBack_),
                            static_cast<off_t>(pending));
    writtenBack_ = written_;
}

// The old file's owner and group where we may give them (only root may
// give a file away; a member of a group may give it that group), then its
// mode, which the change of owner would have cut; a new file gets what the
// umask allows. Where the filesystem keeps no owners or modes, the new file
// (our own) keeps what the filesystem gives it.
int FileReplacement::giveOldDetails() {
    const int fd = file_.get();
    int error = 0;
    if (target_.exists) {
        const struct stat& old = target_.old;
        error = host::hostFchown(fd, old.st_uid, old.st_gid);
        if (error == EPERM) error = host::hostFchown(fd, static_cast<uid_t>(-1), old.st_gid);
        if (error != 0 && !noOwnersOrModes(error)) return error;
    }
    error = host::hostFchmod(fd, target_.exists ? target_.old.st_mode & 07777 : newFileMode());
    return noOwnersOrModes(error) ? 0 : error;
}

int FileReplacement::finish() {
    if (int error = giveOldDetails()) return error;
    if (int error = host::hostFsync(file_.get()); error != 0 && error != EINVAL) return error;
    if (int error = scratchName_.empty() ? linkUnnamedFile() : nameScratchFile()) return error;
    file_.close();
    // The new name to the disk; the file is in place whatever this says.
    host::hostFsync(target_.directory.get());
    return 0;
}

// The unnamed file under the target's name: linked straight to a new
// name, which fails if a file appeared there meanwhile; over an existing
// file, linked under a hidden name and renamed over it, with the ending
// signals held so that the hidden name never outlives the step.
int FileReplacement::linkUnnamedFile() {
    const int directory = target_.directory.get();
    if (!target_.exists) return linkDescriptor(file_.get(), directory, target_.name);
    for (int i = 0; i < nameTries; ++i) {
        std::string name = hiddenName();
        EndingSignalsHeld held;
        int error = linkDescriptor(file_.get(), directory, name);
        if (error == EEXIST) continue;
        if (error != 0) return error;
        error = host::hostRenameAt(directory, name.c_str(), directory, target_.name.c_str(), 0);
        if (error != 0) host::hostUnlinkAt(directory, name.c_str(), 0);
        return error;
    }
    return EEXIST;
}

// The fallback's scratch file under the target's name: renamed over an
// existing file, or to a new name without replacing what appeared there
// meanwhile: renamed so, else linked and unlinked, else (neither taken)
// renamed over a claim of the name that only we can have made.
int FileReplacement::nameScratchFile() {
    const int directory = target_.directory.get();
    const char* scratch = scratchName_.c_str();
    const char* name = target_.name.c_str();
    EndingSignalsHeld held;
    int error;
    if (target_.exists) {
        error = host::hostRenameAt(directory, scratch, directory, name, 0);
    } else {
        error = host::hostRenameAt(directory, scratch, directory, name, RENAME_NOREPLACE);
        if (cannotNameSo(error)) {
            error = host::hostLinkAt(directory, scratch, directory, name, 0);
            if (error == 0) host::hostUnlinkAt(directory, scratch, 0);
        }
        if (cannotNameSo(error)) error = renameOverClaim();
    }
    if (error != 0) return error;
    forgetScratchName();
    scratchName_.clear();
    return 0;
}

// The new name claimed with an exclusive create, which fails if a file
// appeared there meanwhile, then the scratch file renamed over that claim.
// A kill between the two leaves the claim, an empty file. Call with the
// ending signals held.
int FileReplacement::renameOverClaim() {
    const int directory = target_.directory.get();
    const char* name = target_.name.c_str();
    struct stat claimed {};
    {
        host::HostFd claim;
        if (int error = host::hostOpenAt(directory, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                                         claim, 0600))
            return error;
        if (int error = host::hostFstat(claim.get(), claimed)) {
            host::hostUnlinkAt(directory, name, 0);
            return error;
        }
    }
    int error = host::hostRenameAt(directory, scratchName_.c_str(), directory, name, 0);
    if (error == 0) return 0;
    // Our claim goes again, unless someone put their own file there meanwhile.
    struct stat now {};
    if (host::hostStatAt(directory, name, now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == claimed.st_dev && now.st_ino == claimed.st_ino)
        host::hostUnlinkAt(directory, name, 0);
    return error;
}

void FileReplacement::removeScratchName() {
    EndingSignalsHeld held;
    host::hostUnlinkAt(target_.directory.get(), scratchName_.c_str(), 0);
    forgetScratchName();
    scratchName_.clear();
}

}  // namespace pc::kernel::files
