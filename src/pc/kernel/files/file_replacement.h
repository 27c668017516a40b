#pragma once
// The one step by which the kernel writes a file of the user's: saving
// MENU.CNF and NEXT.BAT (file_save.h), and COPY's target (host_file_copy.h).
// A file is never written in place, and a kill at any moment leaves either
// the old file or the whole new one.
//
// The new content goes into an unnamed file in the target's directory
// (O_TMPFILE). Where the filesystem has none (EOPNOTSUPP, EISDIR, EINVAL),
// it goes into a scratch file of a hidden name of its own there instead
// (".torva-" and twelve random characters), created exclusively and never
// through a link. Once written, the new file gets the old file's mode, and
// its owner and group as far as the host lets us give them (a new file gets
// what the umask allows; on a filesystem that keeps no owners or modes, as
// FAT through FUSE, it keeps what the filesystem gives), goes to the disk,
// and takes the target's name:
// - over an existing file, it is linked in under a hidden name of its own
//   and renamed over the file (the scratch file is renamed over it); a hard
//   link of the old file keeps the old content under its other names;
// - as a new file, it is linked in under the target's name (the scratch
//   file renamed with RENAME_NOREPLACE, else linked; where the filesystem
//   takes neither, the name is claimed by an exclusive create and the
//   scratch file renamed over that claim), so that a file that appeared
//   there meanwhile is never written over;
// then the directory goes to the disk. Write-back starts while the content
// is written, so that the flush at the end has little left to do.
//
// A name of ours exists only while it is needed: the hidden link for the
// instant before its rename (the ending signals held back meanwhile), the
// fallback's scratch file while it is written (an ending signal removes it
// first: scratch_name.h). After SIGKILL nothing named is left, except the
// fallback's scratch file (and, between a claim and its rename, the empty
// claim). A replacement that does not finish leaves the old file as it was
// and nothing of its own behind.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "pc/kernel/host/host_io.h"
#include "pc/machine/dos_result.h"

namespace pc::kernel::files {

// The file a replacement is for: its directory, open, and its name there,
// and the file now under that name, when there is one.
struct ReplaceTarget {
    host::HostFd directory;
    std::string name;
    bool exists = false;
    struct stat old {};
};

// Finds the file `hostPath` stands for on `drive`: the file itself, or the
// final target of a symbolic link (the link stays). Done, or the DOS error
// with lastErrorText() (files.h) saying why. Refused with access denied,
// and nothing ever opened: a hidden name (names/directory_listing.h), a
// directory, a device, a FIFO or a socket, a link to nothing, a file the
// user may not write.
DosResult findReplaceTarget(const std::filesystem::path& hostPath, int drive,
                            ReplaceTarget& target);

class FileReplacement {
  public:
    explicit FileReplacement(const ReplaceTarget& target) : target_(target) {}
    // Unfinished, the new file goes (and its scratch name, if it has one).
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The new file beside the target. 0 or the errno of the failure.
    int begin();
    // The new file, open for writing.
    int fd() const { return file_.get(); }
    // Adds `bytes` to the new file.
    int write(std::string_view bytes);
    // `count` more bytes went into fd() by other means (copy_file_range).
    void wrote(uint64_t count);
    // Mode, owner, flush, name, directory flush. 0 or the errno of the
    // failure, and then the target is as it was.
    int finish();

  private:
    int linkUnnamedFile();
    int nameScratchFile();
    int renameOverClaim();
    int giveOldDetails();
    void startWriteBack();
    void removeScratchName();

    const ReplaceTarget& target_;
    host::HostFd file_;
    std::string scratchName_;  // the fallback's, while it stands
    uint64_t written_ = 0;
    uint64_t writtenBack_ = 0;  // the bytes whose write-back has been started
};

}  // namespace pc::kernel::files
