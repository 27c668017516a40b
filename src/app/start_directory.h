#pragma once
// The menu lives in the directory it was started in: MENU.CNF and NEXT.BAT
// are read and written there and nowhere else.

#include <filesystem>

namespace app {

// Stops the program (a FatalError, before anything is read or written)
// unless DOS started in `startedIn`: a directory outside every mapped drive,
// or one whose DOS path would be longer than 64 characters, leaves DOS at a
// drive's root instead. The message names the directory and how to map a
// drive to it.
void checkStartDirectory(const std::filesystem::path& startedIn);

}  // namespace app
