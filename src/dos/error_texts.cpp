#include "dos/error_texts.h"

#include <array>
#include <string>

namespace dos {

namespace {

// Indexed by DOS error code; 14 has no text of its own.
const std::array<const char*, 19> dosErrorTexts = {
    "",
    "Invalid function number",
    "File not found",
    "Path not found",
    "Too many open files",
    "Access denied",
    "Invalid handle",
    "Memory control blocks destroyed",
    "Insufficient memory",
    "Invalid memory block address",
    "Invalid environment",
    "Invalid format",
    "Invalid access code",
    "Invalid data",
    "",
    "Invalid drive was specified",
    "Attempted to remove the current directory",
    "Not same device",
    "No more files",
};

}  // namespace

std::string dosErrorText(int code) {
    if (code >= 1 && code < static_cast<int>(dosErrorTexts.size()) && *dosErrorTexts[code] != '\0')
        return dosErrorTexts[code];
    // A code without a text still tells the user which error it was.
    return "DOS ERROR " + std::to_string(code);
}

}  // namespace dos
