#pragma once
// Files around the programs the real-terminal tests run: a scratch
// directory of a test's own, removed with all it holds when the test ends,
// and whole files read and written as bytes.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace tmux {

// The whole file; empty when it cannot be read (not written yet).
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A new directory under the system's temporary one, named by `prefix`, the
// process and a count, so tests running side by side never share one.
struct ScratchDir {
    explicit ScratchDir(const std::string& prefix) {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path dir;
};

}  // namespace tmux
