#pragma once
// The disk manager as the list viewer and the print command find it: files
// on temporary drives, the file table and the view prepared as a scan and
// the entry into the disk manager would leave them, the cursor on a file,
// and the DOS default drive and current directories read back.

#include <filesystem>
#include <string>
#include <vector>

#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "pc/pc.h"
#include "support/headless_machine.h"
#include "ui/keys.h"

namespace diskmgrtest {

namespace fs = std::filesystem;

class ViewedFiles : public support::HeadlessMachine {
  public:
    using support::HeadlessMachine::reboot;

    // Adds drive D:, a fresh directory of its own inside the test directory.
    void addDriveD() {
        driveD = dir / "drive-d";
        fs::create_directories(driveD);
        options.drives['D'] = driveD;
        reboot();
    }

    // The host directory of a drive ('C' or 'D').
    fs::path driveRoot(char drive) const { return drive == 'D' ? driveD : dir; }

    // A host file on a drive, its directories made as needed ("SUB/READ.ME").
    void putFile(char drive, const std::string& path, const std::string& bytes) {
        fs::path hostPath = driveRoot(drive) / path;
        fs::create_directories(hostPath.parent_path());
        support::writeHostFile(hostPath, bytes);
    }

    // The DOS state at the entry into the disk manager: `disk` ("C:") the
    // default drive and `dirName` ("" the root) its current directory.
    void enterAt(const std::string& disk, const std::string& dirName) {
        selectDrive(disk[0]);
        EXPECT_EQ(changeDirectory("\\" + dirName), 0);
        diskmgr::view.entryDisk = disk;
        diskmgr::view.entryDirName = dirName;
    }

    // The viewed place with its files listed as a scan lists them (names as
    // DOS gives them), and the cursor on the entry `cursorOn` (1-based).
    void viewFiles(const std::string& disk, const std::string& dirName,
                   const std::vector<std::string>& names, int cursorOn = 1,
                   bool rootWithoutSubdirectories = false) {
        auto& v = diskmgr::view;
        v.viewDisk = disk;
        v.viewDirName = dirName;
        v.viewDirPath =
            dirName.empty() ? (rootWithoutSubdirectories ? "" : "\\") : "\\" + dirName + "\\";
        auto& t = diskmgr::tables();
        t.fileCount = 0;
        for (const std::string& name : names) {
            ++t.fileCount;
            auto i = static_cast<size_t>(t.fileCount);
            t.fileNames[i] = name + std::string(13 - name.size(), '\0');
            t.fileNameEnds[i] = static_cast<int>(name.size()) + 1;
            t.fileSizes[i] = 0;
        }
        t.filesScanned = 1;
        t.dirCount = 1;
        t.dirNames[1] = std::string(11, ' ');
        v.fileWindowEnd = 20;
        ui::keys.keyCursorColumn = diskmgr::fileColumnCursor;
        ui::keys.keyCursorRow = 4 + cursorOn;
    }

    // DOS 19h: the default drive's letter.
    static char defaultDrive() {
        pc::CpuRegisters r;
        r.setAh(0x19);
        pc::machine().interrupt(0x21, r);
        return static_cast<char>('A' + r.al());
    }

    // DOS 47h: the current directory of a drive ("" the root), "!" on failure.
    static std::string currentDirectory(char drive) {
        pc::CpuRegisters r;
        r.setAh(0x47);
        r.setDl(static_cast<uint8_t>(drive - 'A' + 1));
        r.ds = pc::layout::dataSegment;
        r.si = scratchBuffer;
        pc::machine().interrupt(0x21, r);
        if (r.carry) return "!";
        return pc::machine().readText(pc::layout::dataSegment, scratchBuffer, 64);
    }

    // Default drive and the current directories of C: and D:, as one text.
    std::string dosPlaces() const {
        std::string text = std::string(1, defaultDrive()) + ": C:\\" + currentDirectory('C');
        if (!driveD.empty()) text += " D:\\" + currentDirectory('D');
        return text;
    }

    static void selectDrive(char letter) {
        pc::CpuRegisters r;
        r.setAh(0x0E);
        r.setDl(static_cast<uint8_t>(letter - 'A'));
        pc::machine().interrupt(0x21, r);
    }

    static int changeDirectory(const std::string& path) {
        pc::machine().writeBytes(pc::layout::dataSegment, scratchPath, path + '\0');
        pc::CpuRegisters r;
        r.setAh(0x3B);
        r.ds = pc::layout::dataSegment;
        r.dx = scratchPath;
        pc::machine().interrupt(0x21, r);
        return r.carry ? r.ax : 0;
    }

    // Rows 5 to 24, where the viewer shows its page.
    static std::vector<std::string> pageRows();

    fs::path driveD;

  private:
    // Places in the data segment the program itself never uses.
    static constexpr uint16_t scratchPath = 0x0700;
    static constexpr uint16_t scratchBuffer = 0x0780;
};

inline std::vector<std::string> ViewedFiles::pageRows() {
    std::vector<std::string> rows;
    for (int row = 5; row <= 24; ++row) rows.push_back(support::screenText(row));
    return rows;
}

}  // namespace diskmgrtest
