#pragma once
// The entry point every fuzz target defines, as libFuzzer calls it.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
