#pragma once
// Host programs run as children of the program: the terminal is handed
// over, the child runs to its end, the terminal is taken back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pc::kernel {

struct ChildEnd {
    uint8_t returnCode = 0;
    uint8_t endType = 0;  // 0 ended by itself, 1 stopped by a signal
};

// DOS error code for a host errno of a program start (2, 5, 8, 11).
uint16_t startErrorOf(int hostError);

// Runs `program` with `argv` (argv[0] included) and waits for it, through
// the machine's child runner (pc/host/child_process.h): no shell, the
// terminal handed over meanwhile. Returns 0 with `end` filled, or the DOS
// error code when the program could not be started.
uint16_t runHostChild(const std::filesystem::path& program, const std::vector<std::string>& argv,
                      ChildEnd& end);

}  // namespace pc::kernel
