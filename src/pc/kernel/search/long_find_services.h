#pragma once
// DOS 7's long-name search, on plain arguments: the work of INT 21h 714Eh
// find first, 714Fh find next and 71A1h find close (int21.cpp reads their
// registers). A search is known by the handle find first gives, and holds
// its place itself, so that its caller keeps no search state; it lives
// until it is closed (of more than eight at once, the one used longest ago
// is dropped). Each entry found carries its long name whole, in one part:
// the host name in CP437 (names/long_names.h), a "\" in it as it is.

#include <cstdint>
#include <string>

#include "pc/kernel/search/find_state.h"
#include "pc/machine/dos_result.h"

namespace pc::kernel::search {

// 714Eh: the first entry that `pattern` matches, by its 8.3 name or its
// long name ("C:\Documents\*.txt", "C:\DOCU~IPA\AVER~XRI.TXT", "a very
// long file name.txt"; long names in the directory parts too). `allowed`
// names the hidden, system and directory entries that may be found, as
// 4Eh's attributes do; an entry must have every attribute of `required`.
// Fails with file not found when nothing matches, path not found for a bad
// directory, and with the disk's error when the directory cannot be read.
DosResult longFindFirst(const std::string& pattern, uint8_t allowed, uint8_t required,
                        uint16_t& handle, FoundEntry& entry);

// 714Fh: the search's next entry; no more files at its end, invalid handle
// for a handle no search has.
DosResult longFindNext(uint16_t handle, FoundEntry& entry);

// 71A1h: the search ends; invalid handle for a handle no search has.
DosResult longFindClose(uint16_t handle);

// The record 714Eh and 714Fh fill for `entry` at segment:offset
// of the memory of `m` (pc::longFindRecord), its times as DOS times or as
// the host's.
void putLongFindRecord(Machine& m, uint16_t segment, uint16_t offset, const FoundEntry& entry,
                       bool dosTimes);

}  // namespace pc::kernel::search
