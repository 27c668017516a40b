#pragma once
// A seam for tests: makes the kernel's host calls fail with a chosen errno,
// as a write-protected disk (EROFS), a failing disk (EIO), a full one
// (ENOSPC) or a drive without a medium (ENOMEDIUM) would. Every host call
// the kernel makes goes through host_io.h, which asks this seam first.
//
// Two ways to arm a failure:
// - the next host calls of any kind, or with `HostOperations::Writing` only
//   the calls that change the disk (opening for writing, writing, linking,
//   removing, renaming, giving a mode or an owner), so that the look-ups
//   before them still succeed;
// - one kind of call (HostCall), after letting `skip` of its kind pass, so
//   that a test can fail any one call of a step in turn.
// A test may also run something just before a call (a file that appears
// meanwhile), count the calls of each kind, and have the flushes to the
// disk counted but not done (a fuzz run that saves thousands of times).

#include <array>
#include <functional>

namespace pc::kernel::host {

enum class HostOperations { Any, Writing };

// The kinds of host call the kernel makes.
enum class HostCall {
    open,  // open and openat, O_TMPFILE included
    read,
    write,
    copyFileRange,
    syncFileRange,  // write-back started ahead of the flush
    fsync,          // a file's or a directory's flush
    fchmod,
    fchown,
    futimens,
    linkat,
    renameat,  // rename and renameat2
    unlinkat,  // unlink, unlinkat and rmdir
    fstat,
    fstatat,   // stat, lstat and fstatat
    getdents,  // reading a directory's entries
    statvfs,
    lseek,
    realpath,
    access,
    chdir,
    getcwd,
    fcntl,
    count
};

// The next `count` host operations (of the kind given) fail with `errnoValue` (0 disarms).
void failNextHostOperation(int errnoValue, int count = 1,
                           HostOperations which = HostOperations::Any);

// After `skip` more calls of `call`, the next `count` of them fail with `errnoValue`.
void failHostCall(HostCall call, int errnoValue, int skip = 0, int count = 1);

// Runs `action` once, just before the call of `call` that comes after `skip` more of them.
void beforeHostCall(HostCall call, std::function<void()> action, int skip = 0);

// While set (not 0), opening an unnamed file (O_TMPFILE) fails with
// `errnoValue`, as on a filesystem that has none (EOPNOTSUPP, EISDIR, EINVAL).
void refuseUnnamedFiles(int errnoValue);
int unnamedFilesRefused();

// While set, fsync, fdatasync and sync_file_range are counted, not done.
void skipFlushes(bool skip);
bool flushesSkipped();

// The calls of `call` made since the last reset.
int hostCallCount(HostCall call);

// For host_io: counts a call about to run, runs what waits for it, and
// gives the errno armed for it, or 0.
int takeInjectedFailure(HostCall call, bool writing);

// Disarms everything and sets the counts back to 0.
void resetFaultInjection();

// The seam's record, a part of the host room's (host_state.h).
struct InjectedFailure {
    int errnoValue = 0;
    int remaining = 0;
    HostOperations which = HostOperations::Any;
};

struct CallFailure {
    int errnoValue = 0;
    int skip = 0;
    int remaining = 0;
};

struct CallAction {
    std::function<void()> action;
    int skip = 0;
};

constexpr size_t hostCallKinds = static_cast<size_t>(HostCall::count);

struct FaultSeam {
    InjectedFailure next;
    std::array<CallFailure, hostCallKinds> failures{};
    std::array<CallAction, hostCallKinds> actions{};
    std::array<int, hostCallKinds> counts{};
    bool noFlushes = false;
    int noUnnamedFiles = 0;
};

}  // namespace pc::kernel::host
