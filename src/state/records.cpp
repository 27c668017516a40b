#include "state/records.h"

#include <utility>
#include <vector>

namespace state {

namespace {

// Made on first use, so that a record registered while the program's other
// globals are set up finds the list there.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

void addReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void resetAll() {
    for (const auto& reset : resets()) reset();
}

}  // namespace state
