#pragma once
// The screens the README shows, each taken from the real program on the
// headless machine: the main menu, the configuration screen, the disk
// manager and the file list viewer, on a drive C: of a few files and
// directories with fixed dates, at a fixed date and time.

#include <filesystem>
#include <string>
#include <vector>

namespace screenshots {

struct Screenshot {
    std::string name;   // the file's name, "main-menu.svg" ...
    std::string cells;  // the screen's 4,000 bytes
};

// Every screenshot, each from a program started afresh in `scratch` (an
// empty directory, which becomes drive C:).
std::vector<Screenshot> takeScreenshots(const std::filesystem::path& scratch);

}  // namespace screenshots
