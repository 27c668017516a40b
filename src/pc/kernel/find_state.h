#pragma once
// The state of DOS searches (4Eh/4Fh): the transfer area set by 1Ah and the
// snapshots of the directories searched. Find first lists and sorts its
// directory once and keeps the matching entries; find next hands them out
// from the snapshot, with no host handle open in between. The transfer
// area's first 21 bytes hold the search: drive, template, attribute, the
// snapshot's number and the next entry's index. The table is bounded: the
// searches used longest ago are dropped first (their find next then answers 18).

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "pc/machine/machine.h"

namespace pc::kernel {

struct FoundEntry {
    std::string dosName;
    uint8_t attributes = 0;
    uint16_t time = 0, date = 0;
    uint32_t size = 0;
};

struct FindSnapshot {
    uint32_t id = 0;
    std::vector<FoundEntry> entries;
};

constexpr size_t maxFindSnapshots = 8;

struct FindState {
    uint16_t transferSegment = layout::pspSegment;  // the default transfer area: PSP:80h
    uint16_t transferOffset = 0x80;
    uint32_t nextSnapshotId = 1;
    std::list<FindSnapshot> snapshots;  // the most recently used first
};
inline FindState findState;

void resetFind();

}  // namespace pc::kernel
