// Hidden files (names beginning with "."), which the disk manager does not
// list, are never changed through their aliases: every way the kernel
// writes, replaces, renames or deletes a file refuses them, and their bytes
// stay as they were. They are read as any file is; a visible link to one,
// and a hidden directory, are no hidden files.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dos_calls.h"
#include "exec_call.h"
#include "pc/kernel/files/file_save.h"
#include "pc/kernel/files/files.h"

namespace {

using namespace kerneltest;
using pc::kernel::files::OpenMode;

// The aliases the kernel gives them.
constexpr const char* bashrcAlias = "BASH~OL5";      // .bashrc
constexpr const char* hiddenAlias = "HIDD~DF6.TXT";  // .hidden.txt

class HiddenFiles : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        makeFile(".bashrc", "the shell's");
        makeFile(".hidden.txt", "hidden text");
        makeFile("PLAIN.TXT", "plain");
        makeFile("SAVE/.bashrc", "saved shell's");
        // The names are given as a search gives them.
        names("*.*");
        shrinkProgramMemory();
    }

    int open(const std::string& path, OpenMode mode) {
        int handle = -1;
        pc::DosResult result = pc::kernel::files::openFile(path, mode, handle);
        if (!result) pc::kernel::files::closeFile(handle);
        return result ? pc::codeOf(*result) : 0;
    }
    static int code(pc::DosResult result) { return result ? pc::codeOf(*result) : 0; }

    // COMMAND.COM's copy: its return code and the first line it wrote.
    int copy(const std::string& arguments, std::string& message) {
        pc::Machine& m = pc::machine();
        m.writeBytes(m.videoSegment(), 0, std::string(4000, '\0'));
        m.pokeWord(pc::layout::biosDataSegment, pc::layout::cursorPositionWord, 0);
        if (execProgram("\\COMMAND.COM", "/c copy " + arguments).carry) return -1;
        CpuRegisters r;
        r.ax = 0x4D00;
        m.interrupt(0x21, r);
        message = support::screenText(1);
        message.erase(message.find_last_not_of(std::string(" \0", 2)) + 1);
        return r.al();
    }

    std::vector<std::string> hostNames() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(HiddenFiles, AreNeverChangedThroughTheirAliases) {
    struct Way {
        const char* what;
        std::function<int(const std::string& alias)> act;
        int refusal;  // the DOS error
    };
    std::string message;
    const Way ways[] = {
        {"open to create", [&](const std::string& a) { return open(a, OpenMode::Create); }, 5},
        {"open to update", [&](const std::string& a) { return open(a, OpenMode::Update); }, 5},
        {"the replace step",
         [&](const std::string& a) { return code(pc::kernel::files::saveFile(a, "new")); }, 5},
        {"41h", [&](const std::string& a) { return del(a); }, 2},
        {"56h, renaming it", [&](const std::string& a) { return rename(a, "X.TXT"); }, 2},
        {"56h, onto it", [&](const std::string& a) { return rename("PLAIN.TXT", a); }, 5},
        {"the kernel's remove",
         [&](const std::string& a) { return code(pc::kernel::files::removeFile(a)); }, 2},
        {"the kernel's rename, renaming it",
         [&](const std::string& a) { return code(pc::kernel::files::replaceFile(a, "X.TXT")); }, 2},
        {"the kernel's rename, over it",
         [&](const std::string& a) { return code(pc::kernel::files::replaceFile("PLAIN.TXT", a)); },
         5},
        {"COPY onto it",
         [&](const std::string& a) {
             return copy("PLAIN.TXT " + a, message) == 1 && message == "Access denied" ? 5 : 0;
         },
         5},
        {"COPY of it into a directory that holds its name",
         [&](const std::string& a) {
             return copy(a + " SAVE", message) == 1 && message == "Access denied" ? 5 : 0;
         },
         5},
    };
    const std::vector<std::string> before = hostNames();
    for (const Way& way : ways)
        for (const char* alias : {bashrcAlias, hiddenAlias}) {
            SCOPED_TRACE(std::string(way.what) + ", " + alias);
            EXPECT_EQ(way.act(alias), way.refusal);
            EXPECT_EQ(support::readHostFile(dir / ".bashrc"), "the shell's");
            EXPECT_EQ(support::readHostFile(dir / ".hidden.txt"), "hidden text");
            EXPECT_EQ(support::readHostFile(dir / "PLAIN.TXT"), "plain");
            EXPECT_EQ(support::readHostFile(dir / "SAVE" / ".bashrc"), "saved shell's");
            EXPECT_EQ(hostNames(), before);
        }
    // Read as any file is.
    EXPECT_EQ(readThroughDos(bashrcAlias), "the shell's");
    EXPECT_EQ(readThroughDos(hiddenAlias), "hidden text");
}

TEST_F(HiddenFiles, AGoneHiddenFileIsNotMadeAgainByItsAlias) {
    fs::remove(dir / ".bashrc");
    EXPECT_EQ(open(bashrcAlias, OpenMode::Create), 5);
    EXPECT_EQ(code(pc::kernel::files::saveFile(bashrcAlias, "new")), 5);
    EXPECT_EQ(rename("PLAIN.TXT", bashrcAlias), 5);
    std::string message;
    EXPECT_EQ(copy(std::string("PLAIN.TXT ") + bashrcAlias, message), 1);
    EXPECT_FALSE(fs::exists(dir / ".bashrc"));
    EXPECT_EQ(support::readHostFile(dir / "PLAIN.TXT"), "plain");
}

// "Hidden" is the entry's own name: a visible name that links to a dot file
// is written, copied over and deleted as any file; a link of a hidden name
// is hidden whatever it leads to. A hidden directory is listed, and renamed.
TEST_F(HiddenFiles, TheNameDecidesNotWhereALinkLeads) {
    fs::create_symlink(".bashrc", dir / "visible");
    fs::create_symlink("PLAIN.TXT", dir / ".link.txt");
    makeDir(".config");
    EXPECT_EQ(code(pc::kernel::files::saveFile("VISIBLE", "saved")), 0);
    EXPECT_EQ(support::readHostFile(dir / ".bashrc"), "saved");
    EXPECT_TRUE(fs::is_symlink(dir / "visible"));
    std::string message;
    EXPECT_EQ(copy("PLAIN.TXT VISIBLE", message), 0);
    EXPECT_EQ(support::readHostFile(dir / ".bashrc"), "plain");
    EXPECT_EQ(code(pc::kernel::files::saveFile("LINK~O43.TXT", "new")), 5);
    EXPECT_EQ(del("LINK~O43.TXT"), 2);
    EXPECT_EQ(support::readHostFile(dir / "PLAIN.TXT"), "plain");
    EXPECT_TRUE(fs::is_symlink(dir / ".link.txt"));
    EXPECT_EQ(del("VISIBLE"), 0);
    EXPECT_FALSE(fs::exists(dir / "visible"));
    EXPECT_TRUE(fs::exists(dir / ".bashrc"));
    EXPECT_EQ(rename("CONF~W3E", "SETTINGS"), 0);
    EXPECT_TRUE(fs::is_directory(dir / "SETTINGS"));
}

}  // namespace
