#pragma once
// What a SIGKILL of a replace step (file_replacement.h) can leave in a
// directory, taken away by the next replace step there: the hidden link of
// the instant between link and rename, the fallback's scratch file. Only
// files that are all of these go: regular files of the replace step's own
// hidden names (scratch_name.h), owned by the user, of one link, whose
// status last changed more than `leftoverSweep().age` ago. A link, a FIFO, a
// device, a name of another pattern, another owner's file and a younger
// file (another session's replace under way) are never touched.

#include <chrono>

namespace pc::kernel::files {

struct LeftoverSweep {
    std::chrono::seconds age = std::chrono::minutes(10);
};
// The files room's setting (files_state.h).
LeftoverSweep& leftoverSweep();

// Removes the leftovers of the open directory `directory`; what cannot be
// looked at or removed is passed over.
void sweepLeftovers(int directory);

}  // namespace pc::kernel::files
