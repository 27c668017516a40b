// The program's own file I/O through DOS paths: opening in its three modes,
// reading and writing at positions, replacing one file by another in one
// step, and the refusals (FIFOs, devices, read-only files, bad handles).

#include "pc/kernel/files/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "dos_calls.h"

namespace {

using namespace kerneltest;
using namespace pc::kernel;
using pc::DosResult;

class Files : public DosTest {
  protected:
    // Returns the text "<error>" when the open is refused, since a DosResult tests true on
    // failure. A single read asks for at most 65536 bytes, so a longer file would come back cut.
    std::string readAll(const std::string& path) {
        int handle = -1;
        if (files::openFile(path, files::OpenMode::Read, handle)) return "<error>";
        std::string bytes;
        EXPECT_EQ(files::readFile(handle, bytes, 1 << 16), done);
        EXPECT_EQ(files::closeFile(handle), done);
        return bytes;
    }
};

TEST_F(Files, CreateWriteReadAndFixedRecords) {
    makeDir("Config");
    // The later bare name MENU.CNF resolves against this current directory, and C:\CONFIG\MENU.CNF
    // reaches the same file by its full path.
    ASSERT_EQ(chdir("CONFIG"), 0);
    int handle = -1;
    ASSERT_EQ(files::openFile("Menu.Cnf", files::OpenMode::Create, handle), done);
    EXPECT_EQ(files::writeFile(handle, std::string(256, 'a')), done);
    EXPECT_EQ(files::closeFile(handle), done);
    EXPECT_TRUE(fs::exists(dir / "Config" / "Menu.Cnf"));  // the case as typed
    // Update: record 2 rewritten in place, the file never shortened.
    ASSERT_EQ(files::openFile("C:\\CONFIG\\MENU.CNF", files::OpenMode::Update, handle), done);
    // With 128-byte records, offset 128 is the start of the second one. The write covers bytes 128
    // to 255, so the size must stay 256.
    EXPECT_EQ(files::seekFile(handle, 128), done);
    EXPECT_EQ(files::writeFile(handle, std::string(128, 'b')), done);
    uint64_t size = 0;
    EXPECT_EQ(files::fileSize(handle, size), done);
    EXPECT_EQ(size, 256u);
    // Sixteen bytes from 120 straddle the record boundary: 120 to 127 are still 'a', 128 to 135
    // are the new 'b'.
    EXPECT_EQ(files::seekFile(handle, 120), done);
    std::string bytes;
    EXPECT_EQ(files::readFile(handle, bytes, 16), done);
    EXPECT_EQ(bytes, std::string(8, 'a') + std::string(8, 'b'));
    // Only bytes 250 to 255 remain, so a request for 100 yields 6 and still succeeds.
    EXPECT_EQ(files::seekFile(handle, 250), done);
    EXPECT_EQ(files::readFile(handle, bytes, 100), done);
    EXPECT_EQ(bytes.size(), 6u);  // short at the end
    // The position is now 256, the end of the file. That is no error, and the 6 bytes of the
    // previous read must be cleared from the string.
    EXPECT_EQ(files::readFile(handle, bytes, 100), done);
    EXPECT_EQ(bytes, "");  // empty past it
    EXPECT_EQ(files::closeFile(handle), done);
    // Create cuts an existing file to length 0.
    ASSERT_EQ(files::openFile("MENU.CNF", files::OpenMode::Create, handle), done);
    EXPECT_EQ(files::closeFile(handle), done);
    EXPECT_EQ(fs::file_size(dir / "Config" / "Menu.Cnf"), 0u);
}

TEST_F(Files, RefusalsGiveDosCodes) {
    makeDir("folder");
    fs::path locked = makeFile("locked.txt", "l");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    // Opening a FIFO for reading normally blocks until a writer appears, so the refusal has to
    // come without waiting for one.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    // The drive is set before the reboot, and D:\ZERO and D:\NULL then name character devices of
    // the host.
    options.drives['D'] = "/dev";
    reboot();
    // "*.TXT" expects fileNotFound although locked.txt would match it: openFile does not expand
    // wildcards.
    struct Case {
        const char* path;
        files::OpenMode mode;
        DosError error;
    } cases[] = {
        {"NOFILE.TXT", files::OpenMode::Read, DosError::fileNotFound},
        {"NODIR\\A.TXT", files::OpenMode::Create, DosError::pathNotFound},
        {"FOLDER", files::OpenMode::Read, DosError::accessDenied},
        {"FOLDER", files::OpenMode::Create, DosError::accessDenied},
        {"PIPE", files::OpenMode::Read, DosError::accessDenied},
        {"PIPE", files::OpenMode::Create, DosError::accessDenied},
        {"D:\\ZERO", files::OpenMode::Read, DosError::accessDenied},
        {"D:\\NULL", files::OpenMode::Update, DosError::accessDenied},
        {"LOCKED.TXT", files::OpenMode::Create, DosError::accessDenied},
        {"LOCKED.TXT", files::OpenMode::Update, DosError::accessDenied},
        {"Q:\\A.TXT", files::OpenMode::Read, DosError::invalidDrive},
        {"A|B.TXT", files::OpenMode::Create, DosError::pathNotFound},
        {"*.TXT", files::OpenMode::Read, DosError::fileNotFound},
        {"", files::OpenMode::Read, DosError::pathNotFound},
    };
    for (const auto& c : cases) {
        // Starting from 99 shows that a failed open itself sets the handle to -1.
        int handle = 99;
        EXPECT_EQ(files::openFile(c.path, c.mode, handle), c.error) << c.path;
        EXPECT_EQ(handle, -1) << c.path;
        EXPECT_FALSE(files::lastErrorText().empty());
    }
    EXPECT_EQ(readAll("LOCKED.TXT"), "l");  // reading a read-only file is fine
    std::string bytes;
    EXPECT_EQ(files::readFile(1234, bytes, 1), DosError::invalidHandle);
    EXPECT_EQ(files::writeFile(-1, "x"), DosError::invalidHandle);
    // 5 is the first handle an open gives out, as the next test shows, but readAll has already
    // closed its own, so the number is invalid again.
    EXPECT_EQ(files::closeFile(5), DosError::invalidHandle);
}

TEST_F(Files, HandlesRunOutAtFifteen) {
    makeFile("a.txt", "a");
    std::vector<int> handles;
    int handle = -1;
    DosResult result = done;
    // A successful result tests false, so the loop runs until the first refusal. The bound of 50
    // ends it should no limit ever be hit.
    while (!(result = files::openFile("A.TXT", files::OpenMode::Read, handle)) &&
           handles.size() < 50)
        handles.push_back(handle);
    EXPECT_EQ(result, DosError::tooManyOpenFiles);
    // A DOS program has 20 handles by default and 0 to 4 are the standard devices, which leaves
    // 15, starting at 5.
    EXPECT_EQ(handles.size(), 15u);
    EXPECT_EQ(handles.front(), 5);
    for (int h : handles) EXPECT_EQ(files::closeFile(h), done);
    EXPECT_EQ(files::closeFile(handles.front()), DosError::invalidHandle);  // closed once only
}

TEST_F(Files, ReplaceTakesTheOtherFilesPlaceInOneStep) {
    makeFile("menu.cnf", "old");
    makeFile("menu.new", "new");
    struct stat before;
    // The inode has to be noted before the replace, because the name menu.new is gone afterwards.
    ASSERT_EQ(::stat((dir / "menu.new").c_str(), &before), 0);
    EXPECT_EQ(files::replaceFile("MENU.NEW", "MENU.CNF"), done);
    struct stat after;
    ASSERT_EQ(::stat((dir / "menu.cnf").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // renamed, not copied
    EXPECT_EQ(support::readHostFile(dir / "menu.cnf"), "new");
    EXPECT_FALSE(fs::exists(dir / "menu.new"));
    EXPECT_FALSE(fs::exists(dir / "MENU.CNF"));  // the host's spelling stays
    // A new name keeps the typed case.
    makeFile("next.tmp", "n");
    EXPECT_EQ(files::replaceFile("NEXT.TMP", "Next.Bat"), done);
    EXPECT_TRUE(fs::exists(dir / "Next.Bat"));
    makeDir("folder");
    EXPECT_EQ(files::replaceFile("NOFILE", "X"), DosError::fileNotFound);
    // A directory is refused both as the target and, below, as the source.
    EXPECT_EQ(files::replaceFile("NEXT.BAT", "FOLDER"), DosError::accessDenied);
    EXPECT_EQ(files::replaceFile("FOLDER", "Y"), DosError::accessDenied);
    // D: is a folder inside the C: directory, so the host could rename between them. The refusal
    // therefore follows the DOS drives, not the host's file systems.
    options.drives['D'] = dir / "folder";
    reboot();
    EXPECT_EQ(files::replaceFile("NEXT.BAT", "D:\\NEXT.BAT"), DosError::notSameDevice);
}

TEST_F(Files, RemoveFile) {
    makeFile("gone.txt");
    fs::path locked = makeFile("locked.txt");
    // On a POSIX host, deleting depends on the directory's permissions, not the file's, so
    // removeFile has to check the read-only state itself.
    fs::permissions(locked, fs::perms::owner_read);
    makeDir("folder");
    EXPECT_EQ(files::removeFile("GONE.TXT"), done);
    EXPECT_FALSE(fs::exists(dir / "gone.txt"));
    EXPECT_EQ(files::removeFile("GONE.TXT"), DosError::fileNotFound);
    EXPECT_EQ(files::removeFile("LOCKED.TXT"), DosError::accessDenied);
    // Unlike openFile, which answers accessDenied for a directory, removeFile reports it as not
    // found.
    EXPECT_EQ(files::removeFile("FOLDER"), DosError::fileNotFound);
    EXPECT_TRUE(fs::exists(locked));
}

TEST_F(Files, EveryCallCountsAsWork) {
    makeFile("a.txt", "a");
    // takeWork clears the mark as it reads it, so this drops whatever the setup left and each
    // later check sees only the call before it.
    m().takeWork();
    int handle = -1;
    ASSERT_EQ(files::openFile("A.TXT", files::OpenMode::Read, handle), done);
    EXPECT_TRUE(m().takeWork());
    std::string bytes;
    files::readFile(handle, bytes, 1);
    EXPECT_TRUE(m().takeWork());
    files::closeFile(handle);
    EXPECT_TRUE(m().takeWork());
    // INT 21h counts too, except the clock.
    CpuRegisters r;
    // Function 2Ch is DOS's get-time call. A program polling the clock must not look busy.
    r.setAh(0x2C);
    dos(r);
    EXPECT_FALSE(m().takeWork());
    currentDrive();
    EXPECT_TRUE(m().takeWork());
}

TEST_F(Files, HostPathOfFollowsDrivesAndDirectories) {
    makeDir("Sub Dir");
    fs::path hostPath;
    // The directory is found by its short alias in any case, while New.txt does not exist yet and
    // keeps its typed spelling.
    ASSERT_TRUE(files::hostPathOf("subd~9eg\\New.txt", hostPath));
    // The expected path is built from the canonical directory because the result has symbolic
    // links resolved.
    EXPECT_EQ(hostPath, fs::canonical(dir) / "Sub Dir" / "New.txt");
    EXPECT_FALSE(files::hostPathOf("Q:\\X", hostPath));
    EXPECT_FALSE(files::hostPathOf(std::string(200, 'A'), hostPath));
    EXPECT_FALSE(files::hostPathOf("NODIR\\X", hostPath));
}

}  // namespace
