#pragma once
// The emulated PC's DOS, switched on inside the runner so that CD and X:
// lines mean what they mean on DOS: drive letters (TORVA_DRIVE_x), a current
// directory per drive, 8.3 names and aliases. The host working directory
// follows the current drive's current directory, so shell lines run there.

#include <filesystem>
#include <map>
#include <string>

namespace signon {

// Boots the PC in the host working directory. `drives` empty: the drives
// come from the environment, as in torva.
void startDosSession(const std::map<char, std::filesystem::path>& drives);
void endDosSession();

// False when the drive does not exist.
bool selectDrive(char letter);
// A DOS path ("\MENU", "..", "D:\WORK") or a host path ("/tmp", "~/src")
// naming an existing host directory. False: invalid directory.
bool changeDirectory(const std::string& path);
// "C:\MENU" for `drive` (0: the current one), as UTF-8 for the terminal;
// empty for a drive that does not exist.
std::string currentDirectory(char drive = 0);
// The DOS prompt, "C:\MENU>", as UTF-8.
std::string promptText();
// The host file a DOS file name stands for (a redirection's target):
// through the PC's drives and current directories, or, in a host directory
// outside every drive, a name without drive or root beside the runner.
// False for a name DOS would refuse.
bool hostFileOf(const std::string& dosName, std::filesystem::path& host);

}  // namespace signon
