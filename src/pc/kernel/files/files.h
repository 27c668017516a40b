#pragma once
// The program's own file input and output (MENU.CNF, NEXT.BAT, the viewed
// and printed file) through DOS paths: drive letters, per-drive current
// directories, 8.3 names. Every call is done or fails with a DOS error
// (dos_result.h) and counts as work for idle detection. Conditions DOS
// treats as critical errors (read-only filesystem, I/O error) go through
// the INT 24h vector first, as any DOS call does. Opening never blocks: a host FIFO or device
// file is refused with 5 (access denied). A DOS device name (NUL, CON, PRN,
// LPT1, AUX, in any directory: device_names.h) opens that device instead,
// as device_files.h describes; the printer is printed on this way: open
// "PRN" (or "LPT1") for writing, write, close, one print job, and a printer
// that is not ready fails the open, a write or the close with 83 after
// INT 24h (AH bit 7 set, DI = 2). A device is never removed or replaced (5).
// A hidden file (names/directory_listing.h: isHiddenName) is read like any
// other, but never opened for writing nor replaced (5), and is not there to
// remove or rename (2).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "pc/machine/dos_result.h"

namespace pc::kernel::files {

enum class OpenMode {
    Read,    // existing file, read only
    Create,  // new file or an existing one cut to length 0, write only
    Update,  // read and write, created when missing, never shortened
};

DosResult openFile(const std::string& dosPath, OpenMode mode, int& handle);
// Reads up to `count` bytes at the file position; `into` holds what was read
// (shorter at the end of the file, empty past it).
DosResult readFile(int handle, std::string& into, size_t count);
DosResult writeFile(int handle, std::string_view bytes);
DosResult seekFile(int handle, uint64_t position);
DosResult fileSize(int handle, uint64_t& size);
DosResult closeFile(int handle);
// Renames `from` over `to` in one step, replacing `to` if it exists (both on one drive).
DosResult replaceFile(const std::string& fromDosPath, const std::string& toDosPath);
DosResult removeFile(const std::string& dosPath);

// The host's own words for the last failure of the calls above ("Read-only
// file system", "No space left on device"), for messages that name a cause.
std::string lastErrorText();

// The host path a DOS path stands for (it need not exist); false for a path
// DOS would refuse (bad drive, leaving the drive's root, over 64 characters)
// and for a device name.
bool hostPathOf(const std::string& dosPath, std::filesystem::path& hostPath);

}  // namespace pc::kernel::files
