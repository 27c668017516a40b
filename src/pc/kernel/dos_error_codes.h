#pragma once
// DOS error codes by name, for the services that return them.

#include <cstdint>

namespace pc::kernel::dosError {

constexpr uint16_t invalidFunction = 1;
constexpr uint16_t fileNotFound = 2;
constexpr uint16_t pathNotFound = 3;
constexpr uint16_t accessDenied = 5;
constexpr uint16_t insufficientMemory = 8;
constexpr uint16_t invalidBlock = 9;
constexpr uint16_t noMoreFiles = 18;

}  // namespace pc::kernel::dosError
