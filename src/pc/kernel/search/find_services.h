#pragma once
// DOS's directory search, on plain arguments: the work of INT 21h 1Ah, 4Eh
// and 4Fh (int21.cpp reads their registers). As on DOS, a search fills the
// transfer area last set (PSP:80h at the start), which also holds the
// search itself, so that find next needs no argument: pc::findArea lays
// the area out, find_state.h tells how searches are kept.

#include <cstdint>
#include <string>

#include "pc/machine/dos_result.h"
#include "pc/machine/machine.h"

namespace pc::kernel::search {

// 1Ah: the transfer area the searches fill from now on.
void setTransferArea(uint16_t segment, uint16_t offset);

// The searches fill the transfer area in the memory of `m`, the machine the
// call came to.

// 4Eh: the first entry that `dosPattern` ("C:\DIR\*.TXT", "NAME.EXT") and the
// search attributes match, into the transfer area; with `extended` the area
// also gets each entry's exact size (pc::findArea). Hidden, system and
// directory entries are found only when `attributes` names them; a
// subdirectory's "." and ".." come first. Fails with no more files when
// nothing matches, path not found for a bad directory or pattern, and with
// the error of the disk when the directory cannot be read.
DosResult findFirst(Machine& m, const std::string& dosPattern, uint8_t attributes, bool extended);

// 4Fh: the next entry of the search in the transfer area. No more files
// at its end, and for an area that holds no search under way.
DosResult findNext(Machine& m);

}  // namespace pc::kernel::search
