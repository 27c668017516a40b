#pragma once
// The menu lives in the directory it was started in: MENU.CNF and NEXT.BAT
// are read and written there and nowhere else.

#include <filesystem>
#include <string>

namespace app {

// Stops the program (a FatalError, before anything is read or written)
// unless DOS started in `startedIn`: a directory outside every mapped drive,
// or one whose DOS path would be longer than 64 characters, leaves DOS at a
// drive's root instead, and with no drive mapped at all DOS has none. The
// message names the directory and how to map a drive to it.
void checkStartDirectory(const std::filesystem::path& startedIn);

// The same check before the terminal is taken, on a PC switched on for it
// alone, so that a refused start leaves the terminal untouched: "" when
// the program can start in `startedIn`, else the refusal's message.
std::string startDirectoryRefusal(const std::filesystem::path& startedIn);

}  // namespace app
