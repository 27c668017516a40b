#pragma once
// A fatal stop: main restores the terminal, prints the message on stderr
// and ends with status 1.

#include <stdexcept>
#include <string>

namespace dos {

struct FatalError : std::runtime_error {
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace dos
