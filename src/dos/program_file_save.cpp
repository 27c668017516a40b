/*
 * Passes a save to the kernel and turns its failure into SaveFailed.
 */
#include "dos/program_file_save.h"

#include "pc/kernel/files/file_save.h"
#include "pc/kernel/files/files.h"

namespace dos {

void saveFile(const std::string& name, std::string_view bytes, uint64_t keepFrom) {
    // keepFrom goes through unchanged, so both constants must agree.
    static_assert(keepNothing == pc::kernel::files::keepNothing);
    if (pc::kernel::files::saveFile(name, bytes, keepFrom))
        throw SaveFailed(name, pc::kernel::files::lastErrorText());
}

}  // namespace dos
