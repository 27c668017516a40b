#pragma once
// torva-menu's files. A MENU.CNF is read and written through the
// program's DOS, on a PC booted for that one file: its directory is drive
// C: and the current one, and its name is a DOS name, looked up as torva
// looks up MENU.CNF (in any case). The menu text is a host file, or
// standard input for "-".

#include <filesystem>
#include <string>

namespace menutext {

// The first 43 records of the MENU.CNF at `path` (as far as it holds
// them). False with `problem` set when it cannot be read.
bool readMenuCnf(const std::filesystem::path& path, std::string& records, std::string& problem);

// Replaces records 1-43 of the MENU.CNF at `path` by `records` in one step,
// as the configuration screen saves: the old file's mode, owner, link and
// every byte after record 43 kept; a new file made with the user's mode.
// False with `problem` set, the old file as it was, when it cannot.
bool saveMenuCnf(const std::filesystem::path& path, const std::string& records,
                 std::string& problem);

// The text of `name` ("-": standard input): the whole of it, or, when it is
// larger than menu texts are (menu_text.h), enough to tell.
bool readMenuText(const std::string& name, std::string& text, std::string& problem);

}  // namespace menutext
