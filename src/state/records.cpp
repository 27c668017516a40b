#include "state/records.h"

#include <vector>

namespace state {

namespace {

// Made on first use, so that a record registered while the program's other
// globals are set up finds the list there.
std::vector<Reset>& resets() {
    static std::vector<Reset> list;
    return list;
}

}  // namespace

void addReset(Reset reset) {
    resets().push_back(reset);
}

void resetAll() {
    for (Reset reset : resets()) reset();
}

}  // namespace state
