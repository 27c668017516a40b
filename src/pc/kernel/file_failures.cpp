/*
 * Records the words of a failure in fileTable.lastError and returns its DOS code, so callers can
 * report and return in one statement. A later failure overwrites the words.
 */
#include "pc/kernel/file_failures.h"

#include <sys/stat.h>

#include <cstring>

#include "pc/kernel/file_error_words.h"
#include "pc/kernel/file_table.h"
#include "pc/kernel/host_errors.h"

namespace pc::kernel {

std::string dosWords(int code) {
    // The shared words come first; the switch adds those particular to the file API, and an
    // unlisted code such as 99 becomes "DOS error 99".
    if (auto words = fileErrorWords(code)) return *words;
    switch (code) {
        case 6:
            return "Invalid handle";
        case 15:
            return "Invalid drive was specified";
        case 17:
            return "Not same device";
        case failedOnCriticalError:
            return "Critical error";
        default:
            return "DOS error " + std::to_string(code);
    }
}

int refuse(int code, const std::string& words) {
    fileTable.lastError = words.empty() ? dosWords(code) : words;
    return code;
}

int refuseNotRegular(mode_t mode) {
    return refuse(5, S_ISDIR(mode) ? "Is a directory" : "Is not a regular file");
}

int hostFailed(int errnoValue, int drive, bool writing) {
    // Stored before dataFailure, so the words are in place if that raises INT 24h.
    fileTable.lastError = std::strerror(errnoValue);
    return dataFailure(errnoValue, drive, writing);
}

}  // namespace pc::kernel
