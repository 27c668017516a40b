/*
 * Lets tests drive the kernel as a DOS program would and compare the outcome with the host's
 * files. A helper copies its strings into the data segment, loads the registers, raises the
 * interrupt and reduces the returned registers to an error code, a number or a text. The buffers
 * are shared, so a later call overwrites what an earlier one left there. Searches also depend on
 * order: find first sets the transfer area, and find next and the reading of the entry rely on it.
 * The file and directory makers bypass DOS and work directly beneath the fixture's host directory.
 */
#pragma once
// Register-level DOS calls for the kernel's tests: INT 21h with its buffers
// at fixed offsets of the program's data segment, and the transfer area read back.

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "pc/kernel/files/files.h"
#include "pc/pc.h"
#include "support/dos_error_printing.h"
#include "support/pc_fixture.h"

namespace kerneltest {

namespace fs = std::filesystem;
using pc::CpuRegisters;
using pc::done;
using pc::DosError;

constexpr uint16_t data = pc::layout::dataSegment;
// The path buffers are 256 bytes apart, so a path may have 255 characters plus its NUL before it
// runs into the next buffer.
constexpr uint16_t pathAt = 0x0100;
constexpr uint16_t secondPathAt = 0x0200;
constexpr uint16_t transferAt = 0x0300;
constexpr uint16_t bufferAt = 0x0400;

// The entry find first/next left in a transfer area.
struct Found {
    uint8_t attributes;
    // Both are the packed words as DOS stores them, not decoded.
    uint16_t time, date;
    uint32_t size;
    std::string name;
};

class DosTest : public support::PcFixture {
  protected:
    pc::Machine& m() { return pc::machine(); }

    // The registers come in by value, so the caller's copy stays as it was and the results are in
    // the returned one. An exception from an interrupt handler passes through to the test.
    CpuRegisters dos(CpuRegisters r) {
        m().interrupt(0x21, r);
        return r;
    }
    // DS:DX points to the path; CL matters to find first, which takes its attribute mask there.
    CpuRegisters withPath(uint8_t function, const std::string& path, uint8_t cl = 0) {
        m().writeBytes(data, pathAt, path + '\0');
        CpuRegisters r;
        r.setAh(function);
        r.setCl(cl);
        r.ds = data;
        r.dx = pathAt;
        return dos(r);
    }
    // 0 for success, else the DOS error code.
    int error(const CpuRegisters& r) { return r.carry ? r.ax : 0; }

    int chdir(const std::string& path) { return error(withPath(0x3B, path)); }
    int rmdir(const std::string& path) { return error(withPath(0x3A, path)); }
    int del(const std::string& path) { return error(withPath(0x41, path)); }
    // Function 56h takes the old name at DS:DX and the new one at ES:DI, so both must be in memory
    // at once, in separate buffers.
    int rename(const std::string& from, const std::string& to) {
        m().writeBytes(data, pathAt, from + '\0');
        m().writeBytes(data, secondPathAt, to + '\0');
        CpuRegisters r;
        r.setAh(0x56);
        r.ds = data;
        r.dx = pathAt;
        r.es = data;
        r.di = secondPathAt;
        return error(dos(r));
    }
    // 47h: the text, or "!<code>" on failure.
    std::string cwd(uint8_t drive = 0) {
        CpuRegisters r;
        r.setAh(0x47);
        // Here 0 is the default drive and 3 is C:, unlike the numbers of selectDrive and
        // currentDrive, where 0 is A: and 2 is C:.
        r.setDl(drive);
        r.ds = data;
        r.si = bufferAt;
        r = dos(r);
        if (r.carry) return "!" + std::to_string(r.ax);
        return m().readText(data, bufferAt, 64);
    }
    int currentDrive() {
        CpuRegisters r;
        r.setAh(0x19);
        return dos(r).al();
    }
    // No result is returned; a test sees whether the drive was accepted by asking currentDrive
    // afterwards.
    void selectDrive(uint8_t drive) {
        CpuRegisters r;
        r.setAh(0x0E);
        r.setDl(drive);
        dos(r);
    }

    void setTransferArea(uint16_t offset = transferAt) {
        CpuRegisters r;
        r.setAh(0x1A);
        r.ds = data;
        r.dx = offset;
        dos(r);
    }
    // The mask 37h admits read-only, hidden, system, directory and archive entries (1+2+4+10h+20h)
    // but not volume labels (8). The transfer area goes back to its usual place on each call, so a
    // search in another area has to set its registers itself.
    int findFirst(const std::string& pattern, uint8_t attributes = 0x37) {
        setTransferArea();
        return error(withPath(0x4E, pattern, attributes));
    }
    // The search to continue is the one whose state lies in the current transfer area; setting
    // another area switches searches.
    int findNext() {
        CpuRegisters r;
        r.setAh(0x4F);
        return error(dos(r));
    }
    Found found(uint16_t area = transferAt) {
        Found f;
        // The first 21 bytes are DOS's own search state, so the entry starts after them.
        f.attributes = m().peekByte(data, area + 21);
        f.time = m().peekWord(data, area + 22);
        f.date = m().peekWord(data, area + 24);
        // The size is stored low word first: 70000 is 1170h at offset 26 and 1 at offset 28, and 1
        // * 65536 + 4464 gives it back.
        f.size = m().peekWord(data, area + 26) | (uint32_t{m().peekWord(data, area + 28)} << 16);
        f.name = m().readText(data, area + 30, 13);
        return f;
    }
    // Every name a search finds, in order, "<code>" alone when find first fails.
    std::vector<std::string> names(const std::string& pattern, uint8_t attributes = 0x37) {
        std::vector<std::string> out;
        int e = findFirst(pattern, attributes);
        if (e) return {"<" + std::to_string(e) + ">"};
        // Find first has already delivered an entry, so it is stored before find next is asked;
        // any error code ends the list.
        do out.push_back(found().name);
        while (findNext() == 0);
        return out;
    }

    // What the file a DOS path names holds (its first 64 KiB), read through
    // the kernel's file calls, or "!<code>" when it cannot be opened.
    std::string readThroughDos(const std::string& dosPath) {
        int handle = -1;
        // A DosResult tests true on an error, so this branch is the refusal; a device name that
        // cannot be read comes back as "!5".
        if (pc::DosResult e =
                pc::kernel::files::openFile(dosPath, pc::kernel::files::OpenMode::Read, handle))
            return "!" + std::to_string(pc::codeOf(e));
        std::string bytes;
        pc::kernel::files::readFile(handle, bytes, 1 << 16);
        pc::kernel::files::closeFile(handle);
        return bytes;
    }

    fs::path makeFile(const fs::path& relative, const std::string& bytes = "") {
        fs::path path = dir / relative;
        fs::create_directories(path.parent_path());
        support::writeHostFile(path, bytes);
        return path;
    }
    fs::path makeDir(const fs::path& relative) {
        fs::create_directories(dir / relative);
        return dir / relative;
    }
    static void setTime(const fs::path& path, time_t when) {
        // The first element is the access time, the second the modification time, both in whole
        // seconds.
        struct timeval times[2] = {{when, 0}, {when, 0}};
        ::utimes(path.c_str(), times);
    }
};

}  // namespace kerneltest
