/*
 * Maps four DOS errors to fixed wording and answers nullopt for the rest, so that a caller such as
 * dosWords can go on to words of its own.
 */
#include "pc/kernel/files/file_error_words.h"

namespace pc::kernel::files {

std::optional<std::string> fileErrorWords(DosError error) {
    switch (error) {
        case DosError::fileNotFound:
            return "File not found";
        case DosError::pathNotFound:
            return "Path not found";
        case DosError::tooManyOpenFiles:
            return "Too many open files";
        case DosError::accessDenied:
            return "Access denied";
        default:
            return std::nullopt;
    }
}

}  // namespace pc::kernel::files
