/*
 * Finds the message for a DOS error code by searching a small table, and falls back to a text with
 * the number, so the caller gets a message for a code without an entry too. The integer form
 * checks the range and then hands over to the typed one.
 */
#include "dos/error_texts.h"

#include <string>

namespace dos {

namespace {

struct ErrorText {
    DosError error;
    const char* text;
};

// The search goes by code, so the order of entries does not matter. An added text also needs its
// code accepted by hasDosText in file_results.cpp, or file failures will not show it.
constexpr ErrorText dosErrorTexts[] = {
    {DosError::invalidFunction, "Invalid function number"},
    {DosError::fileNotFound, "File not found"},
    {DosError::pathNotFound, "Path not found"},
    {DosError::tooManyOpenFiles, "Too many open files"},
    {DosError::accessDenied, "Access denied"},
    {DosError::invalidHandle, "Invalid handle"},
    {DosError::memoryBlocksDestroyed, "Memory control blocks destroyed"},
    {DosError::insufficientMemory, "Insufficient memory"},
    {DosError::invalidBlock, "Invalid memory block address"},
    {DosError::invalidEnvironment, "Invalid environment"},
    {DosError::invalidFormat, "Invalid format"},
    {DosError::invalidAccessCode, "Invalid access code"},
    {DosError::invalidData, "Invalid data"},
    {DosError::invalidDrive, "Invalid drive was specified"},
    {DosError::removingCurrentDirectory, "Attempted to remove the current directory"},
    {DosError::notSameDevice, "Not same device"},
    {DosError::noMoreFiles, "No more files"},
};

}  // namespace

std::string dosErrorText(DosError error) {
    for (const ErrorText& entry : dosErrorTexts)
        if (entry.error == error) return entry.text;
    // A code without a text still tells the user which error it was.
    return "DOS ERROR " + std::to_string(pc::codeOf(error));
}

std::string dosErrorText(int code) {
    // Codes outside 1 to 255 keep their full number, so 300 gives "DOS ERROR 300" without a
    // conversion to DosError.
    if (code < 1 || code > 0xFF) return "DOS ERROR " + std::to_string(code);
    return dosErrorText(static_cast<DosError>(code));
}

}  // namespace dos
