/*
 * Asks DOS for long names through the shared register set and fixed places in the data segment.
 * Each function clears its result, stores the path, fills the registers, calls callDos and copies
 * the answer out of the data segment; when DOS refuses, the result stays empty.
 */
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
    // The area is read at its full fixed length; the path ends at the first NUL.
    longPath = answer.substr(0, answer.find('\0'));
    return true;
}

bool readLongName(const std::string& path, std::string& longName) {
    longName.clear();
    dos::setPathText(dos::place::pathText, path);
    dos::regs.ah = dos::dosFunction::longNames;
    dos::regs.al = dos::longNameFunction::findFirst;
    dos::regs.cl = 0x37;  // read-only, hidden, system, directory and archive entries
    dos::regs.ch = 0;
    dos::regs.si = dos::longFindRecord::dosTimes;
    dos::setDx(dos::place::pathText);
    dos::regs.es = dos::dataSegment();
    dos::regs.di = dos::place::longFindRecord;
    callDos();
    if (!dos::regs.status().isSuccess()) return false;
    // The search handle comes back in AX: AH 12h and AL 34h give 1234h. The masks keep a byte's
    // sign extension out of the other half.
    const int handle = (dos::regs.ah & 0xFF) << 8 | (dos::regs.al & 0xFF);
    const std::string record = dos::getBytes(dos::place::longFindRecord, dos::longFindRecord::length);
    longName = record.substr(dos::longFindRecord::longName);
    longName.resize(longName.find('\0'));
    // The search ends here: it found the one entry it was asked for.
    dos::regs.ah = dos::dosFunction::longNames;
    dos::regs.al = dos::longNameFunction::findClose;
    dos::regs.bh = static_cast<int16_t>(handle >> 8);
    dos::regs.bl = static_cast<int16_t>(handle & 0xFF);
    // This call reuses the registers, so the handle had to be taken before; its own outcome does
    // not change the answer.
    callDos();
    return true;
}

}  // namespace doscall
