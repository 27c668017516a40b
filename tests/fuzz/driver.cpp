// Runs a fuzz target's entry point over a fixed number of pseudo-random
// inputs (argument 1, default 1000), so the targets run under ctest and the
// sanitizers without a fuzzing engine. Inputs vary in length from empty to
// a few kilobytes and repeat with the same seed. A target must leave the
// working directory as it found it (a fuzzing engine keeps its corpus by
// relative paths).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "fuzz/fuzz_target.h"

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::mt19937 random(20261222);
    std::error_code error;
    const std::filesystem::path start = std::filesystem::current_path(error);
    for (int i = 0; i < runs; ++i) {
        size_t size = random() % (i % 10 == 0 ? 8192 : 512);
        std::vector<uint8_t> input(size);
        for (auto& b : input) b = static_cast<uint8_t>(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());
        if (std::filesystem::current_path(error) != start) {
            std::fprintf(stderr, "input %d moved the working directory from %s to %s\n", i,
                         start.c_str(), std::filesystem::current_path(error).c_str());
            return 1;
        }
    }
    return 0;
}
