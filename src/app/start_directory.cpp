#include "app/start_directory.h"

#include <string>
#include <system_error>

#include "dos/fatal.h"

namespace app {

void checkStartDirectory(const std::filesystem::path& startedIn) {
    std::error_code error;
    const std::filesystem::path wanted = std::filesystem::canonical(startedIn, error);
    if (error) throw dos::FatalError(startedIn.string() + ": " + error.message());
    // DOS keeps the host working directory on its current directory.
    const std::filesystem::path dos =
        std::filesystem::canonical(std::filesystem::current_path(error), error);
    if (!error && dos == wanted) return;
    throw dos::FatalError(startedIn.string() +
                          ": not on a DOS drive (outside every drive, or a DOS path over 64 "
                          "characters); map a drive to it or to a directory above it, for "
                          "example TORVA_DRIVE_M=" +
                          wanted.string());
}

}  // namespace app
