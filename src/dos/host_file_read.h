#pragma once
// A host file outside the PC's drives, read whole by the program: the site
// menu that a first start copies (menucnf/site_menu.h). No drive of the PC
// need hold it.

#include <cstddef>
#include <filesystem>
#include <string>

namespace dos {

struct HostFileRead {
    enum class Outcome {
        Read,     // `bytes` holds the whole file
        Missing,  // no such file (or a directory on the way is none)
        Failed,   // there, but not to be read: `problem` says why
    };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    std::string problem;  // "Permission denied", "not a regular file", ...
};

// Reads `path` if it is a regular file of at most `limit` bytes (a whole
// number of KiB). Opening
// never blocks (a FIFO is refused), and a longer file is refused before
// anything of it is read.
HostFileRead readHostFile(const std::filesystem::path& path, size_t limit);

}  // namespace dos
