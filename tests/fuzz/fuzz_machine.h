#pragma once
// What the fuzz targets that boot the PC share: one headless machine for
// all inputs, on a scratch directory of its own that goes when the program
// ends, and a guard that puts the host working directory back after each
// input. The kernel moves the working directory with DOS's current one; a
// fuzzing engine reads and writes its corpus by paths relative to it.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "pc/headless/headless_host.h"
#include "pc/pc.h"

namespace fuzz {

// A new directory, created exclusively under the temporary directory (or
// under /dev/shm when `inMemory` and it is there, so that thousands of small
// writes need not reach a disk).
inline std::filesystem::path makeScratchDirectory(const std::string& name, bool inMemory) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    const std::filesystem::path shm = "/dev/shm";
    if (inMemory && std::filesystem::is_directory(shm, error) && access(shm.c_str(), W_OK) == 0)
        base = shm;
    std::string pattern = (base / ("torva-fuzz-" + name + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        std::perror(pattern.c_str());
        std::abort();
    }
    return buffer.data();
}

// Booted on first use; shut down and its directory removed at exit.
struct FuzzMachine {
    FuzzMachine(const std::string& name, bool inMemory)
        : dir(makeScratchDirectory(name, inMemory)) {
        pc::BootOptions options;
        options.drives = {{'C', dir}};
        options.workingDirectory = dir;
        pc::boot(host, options);
    }
    ~FuzzMachine() {
        pc::shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    FuzzMachine(const FuzzMachine&) = delete;
    FuzzMachine& operator=(const FuzzMachine&) = delete;

    pc::headless::HeadlessHost host;
    std::filesystem::path dir;
};

// The host working directory as it was when the guard was made, back when it goes.
class KeepWorkingDirectory {
  public:
    KeepWorkingDirectory() : fd_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~KeepWorkingDirectory() {
        if (fd_ < 0) return;
        if (fchdir(fd_) != 0) std::perror("fuzz: cannot return to the working directory");
        close(fd_);
    }
    KeepWorkingDirectory(const KeepWorkingDirectory&) = delete;
    KeepWorkingDirectory& operator=(const KeepWorkingDirectory&) = delete;

  private:
    int fd_;
};

}  // namespace fuzz
