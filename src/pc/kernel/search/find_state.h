#pragma once
// The state of DOS searches (4Eh/4Fh): the transfer area set by 1Ah and the
// searches under way. A search holds the listing of its directory and hands
// its entries out as find next asks for them, reading each entry's facts
// from the host when it is handed out (an entry gone by then is passed
// over); no host handle stays open between the calls. The transfer area's
// first 21 bytes hold the search (pc::findArea). The table is bounded: the
// searches used longest ago are dropped first (their find next then
// answers 18).
//
// A search of the directory that the previous search went through takes
// over that search's listing and the facts it read, when it begins within
// `reuseWithin` of the previous search's last call, no DOS call that may
// change files came in between (3Ah, 41h, 4Bh, 56h: forgetRecentListing),
// and the directory is unchanged (the same directory, modification and
// change times, read late enough that a change would show:
// DirectoryStamp). A program scanning a directory twice in a row (its
// directories, then its files) so costs one pass over the disk, and
// nothing it shows is older than the scan itself.

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "pc/kernel/names/directory_listing.h"
#include "pc/machine/dos_codes.h"
#include "pc/machine/machine.h"

namespace pc::kernel::search {

struct FoundEntry {
    std::string dosName;
    names::EntryFacts facts;
    std::string longName;  // long-name searches: the host name (names/long_names.h)
};

struct FindSearch {
    uint32_t id = 0;                                   // a long-name search's handle
    std::vector<FoundEntry> dots;                      // "." and "..", handed out first
    std::shared_ptr<names::DirectoryListing> listing;  // then these entries
    std::string searchTemplate;                        // 11 characters, "?" for any
    uint8_t attributes = 0;
    bool extended = false;  // the caller asked for the extended transfer area
    // A long-name search (714Eh) matches its pattern, not by the template,
    // against the 8.3 name and the long name (names/long_names.h:
    // longNameMatches), and hands out only the entries that have all the
    // required attributes.
    bool longNames = false;
    std::string longPattern;
    uint8_t required = 0;
    size_t next = 0;  // a long-name search's next position (4Fh's is in the transfer area)
    int drive = 0;    // and its drive
};

constexpr size_t maxFindSearches = 8;

struct FindState {
    uint16_t transferSegment = layout::pspSegment;  // the default transfer area: PSP:80h
    uint16_t transferOffset = psp::commandTail;
    uint32_t nextSearchId = 1;
    std::list<FindSearch> searches;  // the most recently used first
    // The listing of the latest search, for a search right after it.
    std::shared_ptr<names::DirectoryListing> recent;
    std::chrono::steady_clock::duration reuseWithin = std::chrono::seconds(1);
    // The long-name searches under way, by handle, the most recently used
    // first; as many as the DOS searches.
    std::list<FindSearch> longSearches;
    uint16_t nextLongHandle = 1;
};
// The search room's record while the kernel is installed (host/installed.h).
FindState& findState();

// After a call that may have changed files: the next search reads afresh.
void forgetRecentListing();

}  // namespace pc::kernel::search
