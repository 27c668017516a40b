#include "dos/program_file_save.h"

#include "pc/kernel/file_save.h"
#include "pc/kernel/files.h"

namespace dos {

void saveFile(const std::string& name, std::string_view bytes, uint64_t keepFrom) {
    static_assert(keepNothing == pc::kernel::keepNothing);
    if (pc::kernel::saveFile(name, bytes, keepFrom))
        throw SaveFailed(name, pc::kernel::lastErrorText());
}

}  // namespace dos
