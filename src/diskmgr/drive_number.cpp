/*
 * Subtracts 64 from the first character's code: "C:" gives 67 - 64 = 3.
 */
#include "diskmgr/drive_number.h"

namespace diskmgr {

int driveNumberOf(const std::string& disk) {
    if (disk.empty()) return 0;
    return static_cast<unsigned char>(disk[0]) - 64;
}

}  // namespace diskmgr
