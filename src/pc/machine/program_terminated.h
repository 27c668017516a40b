#pragma once
// The end of the running program (DOS 4Ch), as whatever runs the program
// on the machine sees it.

#include <cstdint>
#include <exception>

namespace pc {

// Thrown by DOS 4Ch: the program ends with `returnCode`. The code that runs
// the program catches it; nothing after the call is run.
struct ProgramTerminated : std::exception {
    explicit ProgramTerminated(uint8_t code) : returnCode(code) {}
    const char* what() const noexcept override { return "the program ended (DOS 4Ch)"; }
    uint8_t returnCode;
};

}  // namespace pc
