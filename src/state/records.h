#pragma once
// The program's state is global and single-instance, in plain records
// owned by their modules. Each record is registered where it is defined,
// together with its start value, so that one call puts every record of the
// program back to its start (a test starts from a clean program):
//
//     struct KeyState { ... };
//     inline KeyState keys = state::registered(keys);

#include <functional>

namespace state {

void addReset(std::function<void()> reset);

// Registers `record` to be put back to a T{} by resetAll, and gives that
// start value for the record's own initialisation.
template <class T>
T registered(T& record) {
    addReset([&record] { record = T{}; });
    return T{};
}

// Every registered record back to its start value.
void resetAll();

}  // namespace state
