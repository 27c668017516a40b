// render_screenshots DIR: writes the README's pictures of the program's
// screens into DIR (make screenshots: doc/), one SVG file each.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "screenshots/scenes.h"
#include "screenshots/screen_svg.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_screenshots DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    // Taken before the PC boots: its DOS moves the working directory.
    const fs::path into = fs::absolute(argv[1]);
    std::string pattern = (fs::temp_directory_path() / "torva-screenshots-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("render_screenshots: scratch directory");
        return 1;
    }
    const fs::path scratch = pattern;
    int status = 0;
    for (const screenshots::Screenshot& shot : screenshots::takeScreenshots(scratch)) {
        const fs::path file = into / shot.name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << screenshots::screenSvg(shot.cells);
        if (!out.flush()) {
            std::fprintf(stderr, "render_screenshots: %s: cannot write\n", file.c_str());
            status = 1;
        } else {
            std::printf("%s\n", file.c_str());
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return status;
}
