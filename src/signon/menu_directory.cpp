#include "signon/menu_directory.h"

#include <cstdlib>

namespace signon {

std::filesystem::path defaultMenuDirectory() {
    // The XDG rule: a relative XDG_CONFIG_HOME is invalid and ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "torva";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".config" / "torva";
    return {};
}

}  // namespace signon
