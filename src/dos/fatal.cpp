/*
 * Builds the file name for a fatal message, using the DOS path alone when no host path is found.
 */
#include "dos/fatal.h"

#include <filesystem>

#include "pc/kernel/files/files.h"

namespace dos {

std::string fileInMessage(const std::string& dosPath) {
    std::filesystem::path hostPath;
    if (!pc::kernel::files::hostPathOf(dosPath, hostPath)) return dosPath;
    return dosPath + " (" + hostPath.string() + ")";
}

}  // namespace dos
