#pragma once
// Reads and writes of host descriptors outside the kernel's seam (the
// terminal, the trace, the printer's commands, the programs' own files and
// pipes), with the two things every caller needs done the same way: a call
// that a signal interrupts (EINTR) is made again, and a write goes on until
// every byte is written.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// open(2), made again while a signal interrupts it.
int openRetried(const char* path, int flags, mode_t mode = 0);

// read(2) of at most `size` bytes, made again while a signal interrupts
// it: what read returns (0 at the end, -1 with errno on a failure).
ssize_t readRetried(int fd, void* buffer, size_t size);

// Everything `fd` gives until its end, added to `bytes`, but no more than
// `limit` bytes and one: reading stops as soon as the limit is passed.
enum class BoundedRead {
    whole,    // the end came within the limit
    tooLong,  // more than `limit` bytes came; `bytes` holds what was read
    failed,   // a read failed; errno says why
};
BoundedRead readAtMost(int fd, std::string& bytes, size_t limit);

// Writes every byte, each write a signal interrupts made again; false when
// a write fails or takes nothing (errno says why then). Safe in a signal
// handler: it calls write(2) and nothing else.
bool writeWhole(int fd, std::string_view bytes);

}  // namespace pc
