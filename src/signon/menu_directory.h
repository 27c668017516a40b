#pragma once
// Where the menu lives when torva-signon is given no directory:
// $XDG_CONFIG_HOME/torva, else ~/.config/torva.

#include <filesystem>

namespace signon {

// Empty when neither XDG_CONFIG_HOME nor HOME gives an absolute directory.
std::filesystem::path defaultMenuDirectory();

}  // namespace signon
