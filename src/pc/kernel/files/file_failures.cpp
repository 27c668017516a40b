/*
 * Turns a failure into the DOS error to return and leaves its words in the file table's lastError
 * on the way. Each failure overwrites the words of the one before, and nothing here clears them.
 */
#include "pc/kernel/files/file_failures.h"

#include <sys/stat.h>

#include <cstring>

#include "pc/kernel/files/file_error_words.h"
#include "pc/kernel/files/file_table.h"
#include "pc/kernel/host/host_errors.h"

namespace pc::kernel::files {

std::string dosWords(DosError error) {
    // The shared words come first; an error in neither list still gets a text, made from its
    // number.
    if (auto words = fileErrorWords(error)) return *words;
    switch (error) {
        case DosError::invalidHandle:
            return "Invalid handle";
        case DosError::invalidDrive:
            return "Invalid drive was specified";
        case DosError::notSameDevice:
            return "Not same device";
        case DosError::failedOnCriticalError:
            return "Critical error";
        default:
            return "DOS error " + std::to_string(codeOf(error));
    }
}

DosError refuse(DosError error, const std::string& words) {
    fileTable().lastError = words.empty() ? dosWords(error) : words;
    return error;
}

DosError refuseNotRegular(mode_t mode) {
    // Only a directory is told apart; a FIFO, device or socket shares the other wording.
    return refuse(DosError::accessDenied,
                  S_ISDIR(mode) ? "Is a directory" : "Is not a regular file");
}

DosError hostFailed(int errnoValue, int drive, bool writing) {
    fileTable().lastError = std::strerror(errnoValue);
    return host::dataFailure(errnoValue, drive, writing);
}

}  // namespace pc::kernel::files
