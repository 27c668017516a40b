#pragma once
// The program's state is global and single-instance, in plain records
// owned by their modules. Each record registers, where it is defined, the
// function that puts it back to its start value, so that one call resets
// every record of the program (a test starts from a clean program):
//
//     struct KeyState { ... };
//     void resetKeys();  // keys = KeyState{}, in the module's own file
//     inline KeyState keys = state::registered<KeyState>(resetKeys);
//
// The reset lives in one file of the module, so that the record's header
// costs the files that include it no more than the record itself.

namespace state {

using Reset = void (*)();
void addReset(Reset reset);

// Registers `reset` for resetAll, and gives the record's start value, T{},
// for its own initialisation.
template <class T>
T registered(Reset reset) {
    addReset(reset);
    return T{};
}

// Every registered record back to its start value.
void resetAll();

}  // namespace state
