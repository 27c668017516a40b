// Critical errors: a read-only filesystem, an I/O error and a missing
// medium go through the INT 24h vector with DOS's registers; DOS's own
// handler fails the call, and a handler that throws leaves the kernel
// without leaked descriptors or half-done changes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "dos_calls.h"
#include "pc/kernel/files/files.h"
#include "pc/kernel/host/fault_injection.h"

namespace {

using namespace kerneltest;
using pc::kernel::host::failNextHostOperation;

struct Raised {
    uint8_t ah, al;
    uint16_t di;
};

struct Abandoned {
    int code;
};

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

class CriticalErrors : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        makeFile("file.txt", "f");
        makeDir("sub");
    }
    // Installs a handler that records what DOS raised and answers "fail".
    void recordRaised() {
        m().setVector(0x24, [this](CpuRegisters& r) {
            raised = Raised{r.ah(), r.al(), r.di};
            r.setAl(3);
        });
    }
    // Installs a handler that leaves DOS by an exception, as the program's does.
    void throwOnRaise() {
        m().setVector(0x24, [](CpuRegisters& r) { throw Abandoned{r.di & 0xFF}; });
    }
    std::optional<Raised> raised;
};

TEST_F(CriticalErrors, HostFailuresRaiseTheirCodes) {
    recordRaised();
    struct Case {
        int errnoValue;
        uint16_t code;
    } cases[] = {{EROFS, 0}, {EIO, 12}, {ENOMEDIUM, 2}};
    for (const auto& c : cases) {
        raised.reset();
        failNextHostOperation(c.errnoValue, 20, pc::kernel::host::HostOperations::Writing);
        EXPECT_EQ(del("FILE.TXT"), 83) << c.errnoValue;
        ASSERT_TRUE(raised) << c.errnoValue;
        EXPECT_EQ(raised->di & 0xFF, c.code);
        EXPECT_EQ(raised->al, 2);         // drive C:
        EXPECT_EQ(raised->ah & 0x80, 0);  // a disk error
        EXPECT_NE(raised->ah & 0x08, 0);  // "fail" allowed
        failNextHostOperation(0);
    }
    EXPECT_TRUE(fs::exists(dir / "file.txt"));
}

TEST_F(CriticalErrors, TheRegistersSayWhetherDosWasWriting) {
    recordRaised();
    failNextHostOperation(EIO, 20);
    EXPECT_EQ(findFirst("*.*"), 83);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->ah & 0x01, 0);  // reading the directory
    raised.reset();
    // A write-protected disk: the look-ups succeed, the creation fails.
    failNextHostOperation(EROFS, 20, pc::kernel::host::HostOperations::Writing);
    int handle = -1;
    EXPECT_EQ(pc::kernel::files::openFile("NEW.TXT", pc::kernel::files::OpenMode::Create, handle),
              DosError::failedOnCriticalError);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->ah & 0x01, 1);       // writing
    EXPECT_EQ(raised->ah & 0x06, 3 << 1);  // in a file's data
    EXPECT_EQ(raised->di & 0xFF, 0);
    raised.reset();
    EXPECT_EQ(rename("FILE.TXT", "OTHER.TXT"), 83);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->ah & 0x07, (2 << 1) | 1);  // writing a directory
    failNextHostOperation(0);
    EXPECT_FALSE(fs::exists(dir / "NEW.TXT"));
    EXPECT_TRUE(fs::exists(dir / "file.txt"));
}

TEST_F(CriticalErrors, DosOwnHandlerFailsTheCall) {
    // No handler of the program's in place: the kernel's default answers "fail".
    failNextHostOperation(EIO, 20);
    CpuRegisters r = withPath(0x41, "FILE.TXT");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 83);
    failNextHostOperation(0);
    EXPECT_EQ(del("FILE.TXT"), 0);
}

TEST_F(CriticalErrors, AThrowingHandlerLeavesNothingBehind) {
    int before = openDescriptors();
    throwOnRaise();
    // Writing a file: the open succeeds, the write fails.
    int handle = -1;
    ASSERT_EQ(pc::kernel::files::openFile("OUT.TXT", pc::kernel::files::OpenMode::Create, handle),
              done);
    failNextHostOperation(EIO);
    EXPECT_THROW(pc::kernel::files::writeFile(handle, "data"), Abandoned);
    EXPECT_EQ(pc::kernel::files::closeFile(handle), done);
    // Opening: nothing is opened.
    failNextHostOperation(EROFS, 20);
    EXPECT_THROW(
        pc::kernel::files::openFile("NEW.TXT", pc::kernel::files::OpenMode::Create, handle),
        Abandoned);
    failNextHostOperation(0);
    EXPECT_FALSE(fs::exists(dir / "NEW.TXT"));
    // A search: no snapshot left, the earlier search goes on.
    makeFile("a1.txt");
    makeFile("a2.txt");
    makeFile("a3.txt");
    ASSERT_EQ(findFirst("A*.TXT"), 0);
    m().writeBytes(data, transferAt + 0x40, m().readBytes(data, transferAt, 43));
    setTransferArea(transferAt + 0x80);
    failNextHostOperation(EIO, 20);
    CpuRegisters r;
    r.setAh(0x4E);
    r.setCl(0x37);
    r.ds = data;
    r.dx = pathAt;
    m().writeBytes(data, pathAt, std::string("SUB\\*.*") + '\0');
    EXPECT_THROW(dos(r), Abandoned);
    failNextHostOperation(0);
    setTransferArea(transferAt);
    EXPECT_EQ(findNext(), 0);
    EXPECT_EQ(found().name, "A2.TXT");
    // A directory change: the current directory stays.
    failNextHostOperation(EIO, 20);
    EXPECT_THROW(chdir("sub"), Abandoned);
    failNextHostOperation(0);
    EXPECT_EQ(cwd(), "");
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(CriticalErrors, ADriveWithoutItsDirectoryIsNotReady) {
    options.drives['A'] = dir / "no-disk-in-drive";
    reboot();
    recordRaised();
    EXPECT_EQ(findFirst("A:*.*"), 83);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->di & 0xFF, 2);
    EXPECT_EQ(raised->al, 0);  // drive A:
}

// A read-only bind mount of a directory of the test's own, taken down again
// whatever the test does.
struct ReadOnlyMount {
    explicit ReadOnlyMount(const fs::path& source, const fs::path& at) : at_(at) {
        std::string bind =
            "mount --bind '" + source.string() + "' '" + at.string() + "' 2>/dev/null";
        mounted_ = std::system(bind.c_str()) == 0;
        std::string readOnly = "mount -o remount,bind,ro '" + at.string() + "' 2>/dev/null";
        readOnly_ = mounted_ && std::system(readOnly.c_str()) == 0;
    }
    ~ReadOnlyMount() {
        if (mounted_) std::system(("umount '" + at_.string() + "'").c_str());
    }
    bool ready() const { return readOnly_; }

  private:
    fs::path at_;
    bool mounted_ = false, readOnly_ = false;
};

TEST_F(CriticalErrors, AReadOnlyFilesystemWhenTheHostHasOne) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a read-only filesystem";
    fs::path at = makeDir("ro");
    makeFile("ro-source/kept.txt", "k");
    ReadOnlyMount mount(dir / "ro-source", at);
    if (!mount.ready()) GTEST_SKIP() << "this machine does not allow a read-only bind mount";
    recordRaised();
    EXPECT_EQ(del("RO\\KEPT.TXT"), 83);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->di & 0xFF, 0);  // write-protected
    ASSERT_EQ(findFirst("RO\\KEPT.TXT"), 0);
    EXPECT_EQ(found().attributes & 0x01, 0x01);  // read-only, as everything there
    int handle = -1;
    raised.reset();
    EXPECT_EQ(
        pc::kernel::files::openFile("RO\\NEW.TXT", pc::kernel::files::OpenMode::Create, handle),
        DosError::failedOnCriticalError);
    EXPECT_TRUE(raised);
    EXPECT_TRUE(fs::exists(dir / "ro-source" / "kept.txt"));
}

}  // namespace
