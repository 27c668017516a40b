#pragma once
// The disk manager's commands on the headless machine: C: and D: on
// temporary directories, the tables and the view filled for a tree the test
// makes, the cursor set, the command run directly with a key script.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/int21_spy.h"
#include "dos/launch.h"
#include "support/headless_machine.h"
#include "ui/keys.h"

namespace diskmgrtest {

using namespace pc::keys;
using pc::BiosKey;
namespace fs = std::filesystem;

struct FileEntry {
    std::string name;
    double size;
    int year, month, day;
    bool operator==(const FileEntry&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const FileEntry& e) {
    return out << e.name << " " << e.size << " bytes " << e.year << "-" << e.month << "-" << e.day;
}

class CommandMachine : public support::HeadlessMachine {
  protected:
    void SetUp() override {
        HeadlessMachine::SetUp();
        driveD = fs::path(dir.string() + "-d");
        fs::create_directories(driveD);
        options.drives['D'] = driveD;
        reboot(false);
        dos::checkMemoryAtStart();
        viewRoot();
    }
    void TearDown() override {
        spy.reset();
        HeadlessMachine::TearDown();
        std::error_code ignored;
        fs::remove_all(driveD, ignored);
    }

    // The view: the root of C: with an empty file table and the root entry.
    void viewRoot() {
        auto& v = diskmgr::view;
        v.viewDisk = "C:";
        v.viewDirName.clear();
        v.viewDirPath = "\\";
        v.entryDisk = "C:";
        v.entryDirName.clear();
        v.dirSpace = 0;
        v.freeSpace = 0;
        auto& t = diskmgr::tables();
        t.fileCount = 0;
        t.dirCount = 1;
        t.dirNames[1] = std::string(11, ' ');
        t.filesScanned = 1;
    }

    // The view on subdirectory `name` of the root (made on the host, listed).
    void viewDirectory(const std::string& name) {
        addDirectory(name);
        diskmgr::view.viewDirName = name;
        diskmgr::view.viewDirPath = "\\" + name + "\\";
        diskmgr::tables().fileCount = 0;
        diskmgr::view.dirSpace = 0;
    }

    fs::path viewedHostDirectory() const { return dir / diskmgr::view.viewDirName; }

    // A file of `size` bytes in the viewed directory, and its entry after the
    // others; the name field carries leftover bytes behind its NUL, as a
    // find result does.
    void addFile(const std::string& name, size_t size, int year = 87, int month = 6, int day = 15) {
        support::writeHostFile(viewedHostDirectory() / name, std::string(size, 'x'));
        listFile({name, static_cast<double>(size), year, month, day});
    }
    void listFile(const FileEntry& e) {
        auto& t = diskmgr::tables();
        const size_t i = static_cast<size_t>(++t.fileCount);
        std::string field = e.name + '\0';
        field.resize(13, 'Z');
        t.fileNames[i] = field;
        t.fileNameEnds[i] = static_cast<int>(e.name.size()) + 1;
        t.fileSizes[i] = e.size;
        t.fileYears[i] = e.year;
        t.fileMonths[i] = e.month;
        t.fileDays[i] = e.day;
        diskmgr::view.dirSpace += e.size;
    }
    FileEntry fileEntry(int index) const {
        const auto& t = diskmgr::tables();
        const auto i = static_cast<size_t>(index);
        return {t.fileNames[i].substr(0, static_cast<size_t>(t.fileNameEnds[i] - 1)),
                t.fileSizes[i], t.fileYears[i], t.fileMonths[i], t.fileDays[i]};
    }

    // A subdirectory of the root on the host and in the directory table.
    void addDirectory(const std::string& name) {
        fs::create_directories(dir / name);
        auto& t = diskmgr::tables();
        t.dirNames[static_cast<size_t>(++t.dirCount)] = name;
    }

    // The cursor on entry `index` of a column, its window at `windowEnd`.
    void cursorOnFile(int index, int windowEnd = 20) {
        diskmgr::view.fileWindowEnd = windowEnd;
        ui::keys.keyCursorColumn = diskmgr::fileColumnCursor;
        ui::keys.keyCursorRow = index + 24 - windowEnd;
    }
    void cursorOnDirectory(int index, int windowEnd = 20) {
        diskmgr::view.dirWindowEnd = windowEnd;
        ui::keys.keyCursorColumn = diskmgr::dirColumnCursor;
        ui::keys.keyCursorRow = index + 24 - windowEnd;
    }

    // Runs `command`; true when it ended by itself before the script did.
    bool runCommand(const std::function<void()>& command) { return run(command); }

    // Row 3 from `column` on, `length` characters.
    static std::string row3(int column, int length) {
        return support::screenText(3, column, length);
    }
    // Row 3 from column 21 to 80 holds only blanks.
    static bool messageLineBlank() { return row3(21, 60) == std::string(60, ' '); }

    // A spy in front of DOS, from now on.
    dostest::Int21Spy& watchDos() { return spy.emplace(); }

    fs::path driveD;
    std::optional<dostest::Int21Spy> spy;
};

}  // namespace diskmgrtest
