#include "doscall/long_path_name.h"

#include "dos/data_segment.h"
#include "doscall/call_dos.h"

namespace doscall {

bool readLongPathName(const std::string& path, std::string& longPath) {
    longPath.clear();
    // A path too long for its place is stored empty, and DOS refuses it.
    dos::setPathText(dos::place::pathText, path);
    dos::regs.ah = dos::dosFunction::longNames;
    dos::regs.al = dos::longNameFunction::pathName;
    dos::regs.cl = dos::pathNameForm::longPath;
    dos::regs.ch = dos::longPathArea::extendedMarker;
    dos::regs.si = dos::place::pathText;
    dos::regs.es = dos::dataSegment();
    dos::regs.di = dos::place::longPath;
    callDos();
    if (!dos::regs.status().isSuccess()) return false;
    const std::string answer =
        dos::getBytes(dos::place::longPath, dos::longPathArea::extendedLength);
    longPath = answer.substr(0, answer.find('\0'));
    return true;
}

}  // namespace doscall
