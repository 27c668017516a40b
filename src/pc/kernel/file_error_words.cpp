/*
 * Maps the four codes 2 to 5 to fixed words; other codes give nullopt, so a caller needs words of
 * its own.
 */
#include "pc/kernel/file_error_words.h"

namespace pc::kernel {

std::optional<std::string> fileErrorWords(int dosError) {
    switch (dosError) {
        case 2:
            return "File not found";
        case 3:
            return "Path not found";
        case 4:
            return "Too many open files";
        case 5:
            return "Access denied";
        default:
            return std::nullopt;
    }
}

}  // namespace pc::kernel
