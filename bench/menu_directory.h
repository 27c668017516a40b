#pragma once
// A scratch directory holding a default MENU.CNF, written by the program's
// own code, so that torva starts on its main screen; removed with its
// contents when the object goes.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "config/configuration.h"
#include "menucnf/menu_cnf.h"
#include "pc/headless/headless_host.h"
#include "pc/pc.h"

namespace bench {

struct MenuDirectory {
    explicit MenuDirectory(const std::string& prefix) {
        path = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        pc::headless::HeadlessHost host;
        pc::BootOptions options;
        options.drives = {{'C', path}};
        options.workingDirectory = path;
        pc::boot(host, options);
        config::applyDefaults();
        menucnf::saveConfiguration();
        pc::shutdown();
    }
    ~MenuDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    MenuDirectory(const MenuDirectory&) = delete;
    MenuDirectory& operator=(const MenuDirectory&) = delete;

    std::filesystem::path path;
};

}  // namespace bench
