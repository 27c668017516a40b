#pragma once
// Copying an open host file into a target file so that the target is either
// the whole copy or as it was, never part of one.
//
// A new target is created exclusively under its own name (never through a
// link, never over a file that appeared meanwhile) and removed again when
// the copy fails; there is no old content to lose.
// An existing target with a single link is replaced by a scratch file
// written beside it (created exclusively, never through a link, under a
// name starting with "." that no DOS program can give a file), with the old
// file's mode and owner, flushed to the disk and then renamed into place;
// on any failure the scratch file goes and the target is untouched.
// An existing target with more than one hard link (whose other names must
// see the new bytes), or one whose directory takes no new file or whose
// owner a scratch file cannot be given, is written in place instead, after
// room for the whole copy has been reserved on the disk and under the file
// size limit, so that a lack of room fails before a byte is changed.
//
// The bytes go with copy_file_range (the host may share or offload them),
// falling back to reads and writes of 1 MiB.

#include <sys/stat.h>

#include <filesystem>

namespace pc::kernel {

struct CopyFailure {
    int errnoValue = 0;    // 0: copied
    bool reading = false;  // the source failed, not the target
};

// Copies the regular file open as `from` (facts in `source`, read from its
// start) to `target`, the host path of the file itself (no link). `existing`
// holds the target's facts when it exists, else null. The copy keeps the
// source's modification time.
CopyFailure copyHostFile(int from, const struct stat& source, const std::filesystem::path& target,
                         const struct stat* existing);

}  // namespace pc::kernel
