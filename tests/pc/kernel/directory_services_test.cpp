// The work of the directory calls on plain arguments, without registers:
// deleting as 41h does and as the program's file API does come to the same
// result, and a path is taken as given, never cut at a NUL.

#include "pc/kernel/files/directory_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "dos_calls.h"
#include "pc/kernel/files/files.h"

namespace {

using namespace kerneltest;
using pc::DosResult;

// The tree has one entry for each kind of refusal: a read-only file, a FIFO and a directory. If
// the FIFO cannot be made, the fatal assertion in the set-up keeps the test body from running.
class DirectoryServices : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        makeFile("full/inside.txt", "i");
        makeDir("empty");
        fs::path locked = makeFile("locked.txt", "l");
        fs::permissions(locked, fs::perms::owner_read);
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    }
};

TEST_F(DirectoryServices, DeletingAsTheDosCallAndAsTheFileApiAgree) {
    using Delete = DosResult (*)(const std::string&);
    // Both functions share one signature, so the same table runs through each; the label tells in
    // a failure message which one was at work.
    const std::pair<const char*, Delete> ways[] = {{"41h", pc::kernel::files::deleteFile},
                                                   {"file API", pc::kernel::files::removeFile}};
    struct Case {
        // This is a std::string because the last row holds a NUL: the explicit length 9 keeps the
        // eight characters of FILE.TXT and the NUL after them.
        std::string path;
        DosResult result;
    } cases[] = {
        {"file.TXT", done},
        {"NOFILE.TXT", DosError::fileNotFound},
        {"NODIR\\FILE.TXT", DosError::pathNotFound},
        {"Q:FILE.TXT", DosError::invalidDrive},
        {"LOCKED.TXT", DosError::accessDenied},
        {"PIPE", DosError::accessDenied},
        {"EMPTY", DosError::fileNotFound},
        {"\\", DosError::fileNotFound},
        {"*.TXT", DosError::fileNotFound},
        {"NUL", DosError::accessDenied},
        {"FULL\\AUX", DosError::accessDenied},
        {"NODIR\\CON", DosError::pathNotFound},
        {std::string("FILE.TXT\0", 9), DosError::pathNotFound},
    };
    for (const auto& [way, remove] : ways) {
        for (const Case& c : cases) {
            // The first row deletes this file, so it is made anew before each row and for the
            // second function.
            makeFile("file.txt", "f");
            EXPECT_EQ(remove(c.path), c.result) << way << " " << c.path;
            // A DosResult holds a value when the call failed, so the file must still exist after
            // an error and be gone after success.
            EXPECT_EQ(fs::exists(dir / "file.txt"), c.result.has_value()) << way << " " << c.path;
        }
        EXPECT_TRUE(fs::exists(dir / "locked.txt"));
        EXPECT_TRUE(fs::exists(dir / "empty"));
    }
}

TEST_F(DirectoryServices, APathIsTakenWithoutItsNul) {
    makeFile("file.txt", "f");
    // Built by count, since a "\0" literal would convert to an empty string.
    const std::string nul(1, '\0');
    EXPECT_EQ(pc::kernel::files::removeDirectory("EMPTY" + nul), DosError::pathNotFound);
    EXPECT_EQ(pc::kernel::files::changeDirectory("FULL" + nul), DosError::pathNotFound);
    EXPECT_EQ(pc::kernel::files::renameFile("FILE.TXT" + nul, "NEW.TXT"), DosError::pathNotFound);
    EXPECT_EQ(pc::kernel::files::renameFile("FILE.TXT", "NEW.TXT" + nul), DosError::pathNotFound);
    EXPECT_TRUE(fs::exists(dir / "empty"));
    EXPECT_EQ(cwd(), "");
    EXPECT_TRUE(fs::exists(dir / "file.txt"));
    // Without it, each does its work.
    EXPECT_EQ(pc::kernel::files::changeDirectory("FULL"), done);
    // The current directory is FULL now: the source needs its backslash to be found in the root,
    // and the bare new name lands in FULL.
    EXPECT_EQ(pc::kernel::files::renameFile("\\FILE.TXT", "New.txt"), done);
    EXPECT_EQ(pc::kernel::files::removeDirectory("\\EMPTY"), done);
    EXPECT_EQ(cwd(), "FULL");
    EXPECT_TRUE(fs::exists(dir / "full" / "New.txt"));
    EXPECT_FALSE(fs::exists(dir / "empty"));
}

}  // namespace
