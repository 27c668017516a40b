// torva-signon [DIR]: the sign-on batch for torva. DIR is the menu's
// directory (MENU.CNF, NEXT.BAT); by default $XDG_CONFIG_HOME/torva or
// ~/.config/torva, created on first use. torva is the program beside this one.

#include <cstring>
#include <filesystem>
#include <iostream>

#include "signon/menu_directory.h"
#include "signon/sign_on.h"

int main(int argc, char** argv) {
    if (argc > 2 ||
        (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
        std::cerr << "usage: torva-signon [DIR]\n"
                     "Runs the torva menu in DIR (default $XDG_CONFIG_HOME/torva or\n"
                     "~/.config/torva), then the NEXT.BAT it writes.\n";
        return argc > 2 ? 2 : 0;
    }
    signon::SignOnOptions options;
    std::error_code error;
    if (argc == 2) {
        options.menuDirectory = std::filesystem::absolute(argv[1], error);
    } else {
        options.menuDirectory = signon::defaultMenuDirectory();
        if (options.menuDirectory.empty()) {
            std::cerr
                << "torva-signon: no menu directory: set HOME or XDG_CONFIG_HOME, or name one\n";
            return 1;
        }
        std::filesystem::create_directories(options.menuDirectory, error);
        if (error) {
            std::cerr << "torva-signon: " << options.menuDirectory.string() << ": "
                      << error.message() << '\n';
            return 1;
        }
    }
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::cerr << "torva-signon: cannot find its own program: " << error.message() << '\n';
        return 1;
    }
    options.torvaProgram = self.parent_path() / "torva";
    return signon::runSignOn(options);
}
