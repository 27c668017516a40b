// The replace step on FAT through FUSE, which keeps no owners or modes, has
// no unnamed files, and neither renames without replacing nor links: saves
// of MENU.CNF and NEXT.BAT and COPY, to new names and over old ones, go
// through, and leave nothing else behind. Skipped where the machine cannot
// mount one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exec_call.h"
#include "pc/kernel/files/file_save.h"
#include "pc/kernel/files/files.h"
#include "support/fat_mount.h"
#include "support/pc_fixture.h"

namespace {

namespace fs = std::filesystem;
using support::readHostFile;
using support::writeHostFile;

class FatFilesystem : public support::PcFixture {
  protected:
    std::vector<std::string> names(const fs::path& directory) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(directory))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // COMMAND.COM's copy; its return code.
    static int copy(const std::string& arguments) {
        kerneltest::shrinkProgramMemory();
        if (kerneltest::execProgram("\\COMMAND.COM", "/c copy " + arguments + " >nul").carry)
            return -1;
        pc::CpuRegisters r;
        r.ax = 0x4D00;
        pc::machine().interrupt(0x21, r);
        return r.al();
    }
};

TEST_F(FatFilesystem, SavesAndCopiesToNewNamesAndOverOldOnes) {
    support::FatMount fat(dir);
    if (!fat.mounted()) GTEST_SKIP() << fat.why();
    options.drives['F'] = fat.root();
    reboot();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round == 1 ? "new names" : "over the old files");
        // The second save keeps what follows the records of the first.
        const std::string records(5504, static_cast<char>('0' + round));
        EXPECT_EQ(pc::kernel::files::saveFile("F:\\MENU.CNF",
                                              round == 1 ? records + "tail" : records, 5504),
                  pc::done)
            << pc::kernel::files::lastErrorText();
        const std::string batch = "ECHO " + std::to_string(round) + "\r\n\x1a";
        EXPECT_EQ(pc::kernel::files::saveFile("F:\\NEXT.BAT", batch), pc::done)
            << pc::kernel::files::lastErrorText();
        const std::string copied(100000, static_cast<char>('0' + round));
        writeHostFile(dir / "SOURCE.DAT", copied);
        EXPECT_EQ(copy("SOURCE.DAT F:\\COPY.DAT"), 0);
        EXPECT_TRUE(readHostFile(fat.root() / "MENU.CNF") == records + "tail");
        EXPECT_EQ(readHostFile(fat.root() / "NEXT.BAT"), batch);
        EXPECT_TRUE(readHostFile(fat.root() / "COPY.DAT") == copied);
        EXPECT_EQ(names(fat.root()),
                  (std::vector<std::string>{"COPY.DAT", "MENU.CNF", "NEXT.BAT"}));
    }
}

}  // namespace
