// INT 21h: the table of the DOS functions the kernel answers, and for each
// the thin step that reads its registers, calls the function's work on
// plain arguments (directory_services.h, disk_services.h, find_services.h,
// process.h) and writes DOS's answer back. A function the table does not
// hold fails with invalid function.
//
// Adding a function: its number's name in pc::dosFunction (dos_codes.h),
// its work beside the others of its kind, its register step and its row
// here. A register step reads and writes the memory of the machine it is
// handed, the one whose INT 21h was raised. A row stands for everything with that number in AH; a function
// with sub-functions in AL (4Bh, the long-name calls of 71h) looks at AL
// in its register step, failing the ones it does not know with invalid
// function.

#include "pc/kernel/int21.h"

#include <array>
#include <optional>
#include <string>

#include "pc/kernel/command_processor/command_words.h"
#include "pc/kernel/drives/disk_services.h"
#include "pc/kernel/exec.h"
#include "pc/kernel/files/directory_services.h"
#include "pc/kernel/names/long_names.h"
#include "pc/kernel/names/paths.h"
#include "pc/kernel/process/process.h"
#include "pc/kernel/search/find_services.h"
#include "pc/kernel/search/find_state.h"
#include "pc/kernel/search/long_find_services.h"
#include "pc/machine/dos_codes.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/program_terminated.h"
#include "pc/machine/trace.h"

namespace pc::kernel {

namespace {

// The path a call hands over at segment:offset (DS:DX, ES:DI).
std::string pathAt(const Machine& m, uint16_t segment, uint16_t offset) {
    return m.readText(segment, offset, names::maxPathText + 2);
}

void fail(CpuRegisters& r, DosError error) {
    r.fail(codeOf(error));
}

// DOS's answer of most calls: carry clear and AX 0 when done; carry set
// and the error code in AX when not.
void answer(CpuRegisters& r, const DosResult& result) {
    if (result) return fail(r, *result);
    r.carry = false;
    r.ax = 0;
}

// The register steps, one per function, in the order of the table below.

void writeStringCall(Machine& m, CpuRegisters& r) {
    // The text ends at the first "$"; a text without one ends with its segment.
    std::string text;
    for (uint32_t i = r.dx; i <= 0xFFFF; ++i) {
        char c = static_cast<char>(m.peekByte(r.ds, static_cast<uint16_t>(i)));
        if (c == '$') break;
        text.push_back(c);
    }
    process::writeConsole(m, text);
    r.setAl('$');
    r.carry = false;
}

void selectDiskCall(Machine&, CpuRegisters& r) {
    r.setAl(drives::selectDisk(r.dl()));
}

void getCurrentDiskCall(Machine&, CpuRegisters& r) {
    r.setAl(static_cast<uint8_t>(drives::currentDisk()));
}

void setTransferAreaCall(Machine&, CpuRegisters& r) {
    search::setTransferArea(r.ds, r.dx);
}

// Date and time from the host's local clock.
void getDateCall(Machine& m, CpuRegisters& r) {
    HostTime t = m.host().now();
    r.cx = static_cast<uint16_t>(t.year);
    r.setDh(static_cast<uint8_t>(t.month));
    r.setDl(static_cast<uint8_t>(t.day));
    r.setAl(static_cast<uint8_t>(t.weekday));
}

[[gnu::hot]] void getTimeCall(Machine& m, CpuRegisters& r) {
    HostTime t = m.host().now();
    r.setCh(static_cast<uint8_t>(t.hour));
    r.setCl(static_cast<uint8_t>(t.minute));
    r.setDh(static_cast<uint8_t>(t.second));
    r.setDl(static_cast<uint8_t>(t.hundredths));
}

// The version this kernel reports: DOS 3.30.
void getVersionCall(Machine&, CpuRegisters& r) {
    r.setAl(3);   // major
    r.setAh(30);  // minor
    r.bx = 0;     // no OEM number, no serial
    r.cx = 0;
    r.carry = false;
}

void getFreeSpaceCall(Machine&, CpuRegisters& r) {
    std::optional<drives::DiskGeometry> g = drives::freeSpace(r.dl());
    r.carry = false;
    if (!g) {
        r.ax = 0xFFFF;  // DOS's answer for an invalid drive
        return;
    }
    r.ax = g->sectorsPerCluster;
    r.bx = g->freeClusters;
    r.cx = g->bytesPerSector;
    r.dx = g->totalClusters;
}

void removeDirectoryCall(Machine& m, CpuRegisters& r) {
    answer(r, files::removeDirectory(pathAt(m, r.ds, r.dx)));
}

void changeDirectoryCall(Machine& m, CpuRegisters& r) {
    answer(r, files::changeDirectory(pathAt(m, r.ds, r.dx)));
}

void deleteFileCall(Machine& m, CpuRegisters& r) {
    answer(r, files::deleteFile(pathAt(m, r.ds, r.dx)));
}

void getCurrentDirectoryCall(Machine& m, CpuRegisters& r) {
    std::string text;
    if (DosResult error = drives::currentDirectory(r.dl(), text)) return fail(r, *error);
    m.writeBytes(r.ds, r.si, text + '\0');
    r.ax = 0x0100;  // what DOS leaves in AX after 47h
    r.carry = false;
}

void resizeMemoryCall(Machine&, CpuRegisters& r) {
    uint16_t largest = 0;
    if (DosResult error = process::resizeMemory(r.es, r.bx, largest)) {
        fail(r, *error);
        if (*error == DosError::insufficientMemory) r.bx = largest;
        return;
    }
    r.carry = false;
}

// The command tail the parameter block at segment:offset points to (its
// offset at +2, its segment at +4).
std::string commandTailOf(const Machine& m, uint16_t blockSegment, uint16_t blockOffset) {
    uint16_t offset = m.peekWord(blockSegment, static_cast<uint16_t>(blockOffset + 2));
    uint16_t segment = m.peekWord(blockSegment, static_cast<uint16_t>(blockOffset + 4));
    return command_processor::commandTailText(m.readBytes(segment, offset, 128));
}

void executeCall(Machine& m, CpuRegisters& r) {
    constexpr uint8_t loadAndExecute = 0x00;  // AL; DOS's other ways of 4Bh are not here
    if (r.al() != loadAndExecute) return fail(r, DosError::invalidFunction);
    std::string path = m.readText(r.ds, r.dx, 128);
    std::string tail = commandTailOf(m, r.es, r.bx);
    if (DosResult error = executeProgram(m, path, tail)) return fail(r, *error);
    r.carry = false;
}

void terminateCall(Machine&, CpuRegisters& r) {
    throw ProgramTerminated(r.al());
}

void getReturnCodeCall(Machine&, CpuRegisters& r) {
    process::ChildEnd end = process::takeChildEnd();
    r.setAl(end.returnCode);
    r.setAh(end.endType);
    r.carry = false;
}

void findFirstCall(Machine& m, CpuRegisters& r) {
    answer(r,
           search::findFirst(m, pathAt(m, r.ds, r.dx), r.cl(), r.ch() == findArea::extendedMarker));
}

void findNextCall(Machine& m, CpuRegisters& r) {
    answer(r, search::findNext(m));
}

void renameFileCall(Machine& m, CpuRegisters& r) {
    answer(r, files::renameFile(pathAt(m, r.ds, r.dx), pathAt(m, r.es, r.di)));
}

// DOS 7's 7160h with CL = 02h: the long full path of DS:SI into ES:DI
// (pc::longPathArea).
void longPathNameCall(Machine& m, CpuRegisters& r) {
    if (r.cl() != pathNameForm::longPath) return fail(r, DosError::invalidFunction);
    std::string longPath;
    if (DosResult error =
            names::longPathName(m.readText(r.ds, r.si, names::maxLongPathText + 2), longPath))
        return fail(r, *error);
    const size_t room = r.ch() == longPathArea::extendedMarker ? longPathArea::extendedLength
                                                               : longPathArea::length;
    if (longPath.size() + 1 > room) return fail(r, DosError::pathNotFound);
    m.writeBytes(r.es, r.di, longPath + '\0');
    answer(r, done);
}

// 714Eh: the search of DS:DX, CL the attributes allowed and CH those
// required; the entry into the record at ES:DI, its times in SI's form; the
// handle in AX, CX 0 (every character of the names had its CP437 code).
void longFindFirstCall(Machine& m, CpuRegisters& r) {
    uint16_t handle = 0;
    search::FoundEntry entry;
    if (DosResult error = search::longFindFirst(m.readText(r.ds, r.dx, names::maxLongPathText + 2),
                                                r.cl(), r.ch(), handle, entry))
        return fail(r, *error);
    search::putLongFindRecord(m, r.es, r.di, entry, r.si == longFindRecord::dosTimes);
    r.carry = false;
    r.ax = handle;
    r.cx = 0;
}

// 714Fh: the next entry of the search of handle BX, as 714Eh.
void longFindNextCall(Machine& m, CpuRegisters& r) {
    search::FoundEntry entry;
    if (DosResult error = search::longFindNext(r.bx, entry)) return fail(r, *error);
    search::putLongFindRecord(m, r.es, r.di, entry, r.si == longFindRecord::dosTimes);
    r.carry = false;
    r.cx = 0;
}

// 71A1h: the search of handle BX ends.
void longFindCloseCall(Machine&, CpuRegisters& r) {
    answer(r, search::longFindClose(r.bx));
}

// DOS 7's long-name calls, by AL; the others fail with invalid function.
void longNamesCall(Machine& m, CpuRegisters& r) {
    switch (r.al()) {
        case longNameFunction::pathName:
            return longPathNameCall(m, r);
        case longNameFunction::findFirst:
            return longFindFirstCall(m, r);
        case longNameFunction::findNext:
            return longFindNextCall(m, r);
        case longNameFunction::findClose:
            return longFindCloseCall(m, r);
        default:
            return fail(r, DosError::invalidFunction);
    }
}

using enum Activity;
using enum LastSearch;

// The functions: number, register step, idle detection, last search.
constexpr Int21Function table[] = {
    {dosFunction::writeString, writeStringCall, work, keepsLastSearch},
    {dosFunction::selectDisk, selectDiskCall, work, keepsLastSearch},
    {dosFunction::getCurrentDisk, getCurrentDiskCall, work, keepsLastSearch},
    {dosFunction::setTransferArea, setTransferAreaCall, work, keepsLastSearch},
    {dosFunction::getDate, getDateCall, clockRead, keepsLastSearch},
    {dosFunction::getTime, getTimeCall, clockRead, keepsLastSearch},
    {dosFunction::getVersion, getVersionCall, work, keepsLastSearch},
    {dosFunction::getFreeSpace, getFreeSpaceCall, work, keepsLastSearch},
    {dosFunction::removeDirectory, removeDirectoryCall, work, forgetsLastSearch},
    {dosFunction::changeDirectory, changeDirectoryCall, work, keepsLastSearch},
    {dosFunction::deleteFile, deleteFileCall, work, forgetsLastSearch},
    {dosFunction::getCurrentDirectory, getCurrentDirectoryCall, work, keepsLastSearch},
    {dosFunction::resizeMemory, resizeMemoryCall, work, keepsLastSearch},
    {dosFunction::execute, executeCall, work, forgetsLastSearch},
    {dosFunction::terminate, terminateCall, work, keepsLastSearch},
    {dosFunction::getReturnCode, getReturnCodeCall, work, keepsLastSearch},
    {dosFunction::findFirst, findFirstCall, work, keepsLastSearch},
    {dosFunction::findNext, findNextCall, work, keepsLastSearch},
    {dosFunction::renameFile, renameFileCall, work, forgetsLastSearch},
    {dosFunction::longNames, longNamesCall, work, keepsLastSearch},
};

// The row of each number in AH, -1 for none; two rows of one number do not
// build.
constexpr std::array<int, 256> rowOfNumber = [] {
    std::array<int, 256> rows{};
    rows.fill(-1);
    for (size_t i = 0; i < std::size(table); ++i) {
        if (rows[table[i].number] >= 0) throw "two rows for one function number";
        rows[table[i].number] = static_cast<int>(i);
    }
    return rows;
}();

}  // namespace

std::span<const Int21Function> int21Functions() {
    return table;
}

[[gnu::hot]] void int21(Machine& machine, CpuRegisters& r) {
    trace::InterruptCall traced(interruptVector::dos, r);
    int row = rowOfNumber[r.ah()];
    const Int21Function* function = row < 0 ? nullptr : &table[row];
    if (function && function->activity == Activity::clockRead)
        machine.noteClockRead();
    else
        machine.noteWork();
    if (!function) return fail(r, DosError::invalidFunction);
    if (function->lastSearch == LastSearch::forgetsLastSearch) search::forgetRecentListing();
    function->handler(machine, r);
}

}  // namespace pc::kernel
