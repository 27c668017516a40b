#pragma once
// Pieces the whole-process benchmarks share: a large directory to list, a
// large file to copy, cp as the peer, medians.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

extern "C" char** environ;

namespace bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A file of `megabytes` MiB of pseudo-random bytes, flushed to the disk.
inline void makeRandomFile(const std::filesystem::path& path, size_t megabytes) {
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0) {
        std::perror("open");
        std::exit(1);
    }
    std::mt19937_64 random(7);
    std::vector<uint64_t> block(1 << 17);  // 1 MiB
    for (size_t i = 0; i < megabytes; ++i) {
        for (auto& word : block) word = random();
        if (::write(fd, block.data(), block.size() * sizeof(uint64_t)) < 0) std::perror("write");
    }
    ::fsync(fd);
    ::close(fd);
}

// A command run without a shell; false when it cannot be run or fails.
inline bool runCommand(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// cp FROM TO; false when cp cannot be run or fails.
inline bool runCp(const std::filesystem::path& from, const std::filesystem::path& to) {
    return runCommand({"cp", from.string(), to.string()});
}

// sync FILE: the file's data and details to the disk (coreutils' sync).
inline bool runSync(const std::filesystem::path& file) {
    return runCommand({"sync", file.string()});
}

// `count` files in `dir`: half with 8.3 names, half with long names that
// need aliases, as a real directory has; a few dozen bytes each.
inline void makeFiles(const std::filesystem::path& dir, int count) {
    std::filesystem::create_directories(dir);
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        std::string name = i % 2 ? "file" + std::to_string(i) + ".dat"
                                 : "Long file name " + std::to_string(i) + ".text";
        int fd = ::open((dir / name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) {
            std::perror("open");
            std::exit(1);
        }
        std::string bytes(random() % 64, 'x');
        if (::write(fd, bytes.data(), bytes.size()) < 0) std::perror("write");
        ::close(fd);
    }
}

}  // namespace bench
