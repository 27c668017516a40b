#pragma once
// The whole program on the booted PC: memory check, start-up, main screen
// and key loop. Returns the exit status, 0, once a menu function has
// written NEXT.BAT; a FatalError escapes to the caller, the screen cleared
// first so that its message stands on a line of its own.

#include <filesystem>

namespace app {

// `startedIn`: the host directory the program was started in, which DOS
// must have started in as well (start_directory.h); empty: not checked.
int runTorva(const std::filesystem::path& startedIn = {});

}  // namespace app
