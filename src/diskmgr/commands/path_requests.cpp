#include "diskmgr/commands/path_requests.h"

#include "dos/data_segment.h"
#include "doscall/call_dos.h"

namespace diskmgr {

namespace {

void pathRequest(int function, const std::string& path) {
    dos::setPathText(dos::place::pathText, path);
    dos::regs.ah = static_cast<int16_t>(function);
    dos::setDx(dos::place::pathText);
    doscall::callDos();
}

}  // namespace

void deleteFile(const std::string& path) {
    // The text carries its NUL already; the place holds up to it.
    pathRequest(0x41, path.substr(0, path.find('\0')));
}

void removeDirectory(const std::string& path) {
    pathRequest(0x3A, path);
}

void changeDirectory(const std::string& path) {
    pathRequest(0x3B, path);
}

void selectDisk(const std::string& disk) {
    dos::regs.ah = 0x0E;
    dos::regs.dl =
        static_cast<int16_t>(disk.empty() ? 0 : static_cast<unsigned char>(disk[0]) - 65);
    doscall::callDos();
}

}  // namespace diskmgr
