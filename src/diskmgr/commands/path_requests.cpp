/*
 * Sends small DOS requests by loading registers and calling callDos. The path requests share one
 * text place, so each overwrites the path before it, and the text must be stored before the call.
 */
#include "diskmgr/commands/path_requests.h"

#include "dos/data_segment.h"
#include "doscall/call_dos.h"

namespace diskmgr::commands {

namespace {

// The path text is in place; DX points at it.
void pathRequest(int16_t function) {
    dos::regs.ah = function;
    dos::setDx(dos::place::pathText);
    doscall::callDos();
}

}  // namespace

void deleteFile(const std::string& path) {
    // No NUL is appended here, unlike the two requests below.
    dos::setTerminatedPathText(dos::place::pathText, path);
    pathRequest(dos::dosFunction::deleteFile);
}

void removeDirectory(const std::string& path) {
    dos::setPathText(dos::place::pathText, path);
    pathRequest(dos::dosFunction::removeDirectory);
}

void changeDirectory(const std::string& path) {
    dos::setPathText(dos::place::pathText, path);
    pathRequest(dos::dosFunction::changeDirectory);
}

void selectDisk(const std::string& disk) {
    dos::regs.ah = dos::dosFunction::selectDisk;
    // "C:" gives 67 - 65 = 2; an empty text selects drive 0, which is A.
    dos::regs.dl =
        static_cast<int16_t>(disk.empty() ? 0 : static_cast<unsigned char>(disk[0]) - 65);
    doscall::callDos();
}

}  // namespace diskmgr::commands
