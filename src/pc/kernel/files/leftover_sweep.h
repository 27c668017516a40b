#pragma once
// What a SIGKILL of a replace step (file_replacement.h) can leave in a
// directory, taken away by the next replace step there: the hidden link of
// the instant between link and rename, the fallback's scratch file. Only
// files that are all of these go: regular files of the replace step's own
// hidden names (scratch_name.h), owned by the user, of one link, whose
// status last changed more than `leftoverSweep().age` ago. A link, a FIFO, a
// device, a name of another pattern, another owner's file and a younger
// file (another session's replace under way) are never touched.
//
// A directory is swept again only once `again` has passed since its last
// sweep, so that many copies into one big directory list it once; with
// `again` no longer than `age`, a file too young at one sweep is old
// enough at the next.

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace pc::kernel::files {

struct SweptDirectory {
    dev_t device = 0;
    ino_t inode = 0;
    std::chrono::steady_clock::time_point at;
};

struct LeftoverSweep {
    std::chrono::seconds age = std::chrono::minutes(10);
    std::chrono::seconds again = std::chrono::minutes(10);
    std::vector<SweptDirectory> swept;  // the latest, at most maxSwept of them
    static constexpr size_t maxSwept = 64;
};
// The files room's setting (files_state.h).
LeftoverSweep& leftoverSweep();

// Removes the leftovers of the open directory `directory`; what cannot be
// looked at or removed is passed over.
void sweepLeftovers(int directory);

}  // namespace pc::kernel::files
