#pragma once
// A seam for tests: makes the kernel's next host operations fail with a
// chosen errno, as a write-protected disk (EROFS), a failing disk (EIO) or a
// drive without a medium (ENOMEDIUM) would. Every host call the kernel makes
// (listing a directory, looking up, opening, reading, writing, removing,
// renaming, asking for free space) takes one armed failure; with
// `HostOperations::Writing` only the calls that change the disk do (opening
// for writing, writing, removing, renaming), so the look-ups before them
// still succeed.

namespace pc::kernel {

enum class HostOperations { Any, Writing };

// The next `count` host operations (of the kind given) fail with `errnoValue` (0 disarms).
void failNextHostOperation(int errnoValue, int count = 1,
                           HostOperations which = HostOperations::Any);

// The errno armed for a host operation about to run, or 0; takes it.
int takeInjectedFailure(bool writing = false);

void resetFaultInjection();

}  // namespace pc::kernel
