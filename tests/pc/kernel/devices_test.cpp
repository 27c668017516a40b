// The DOS devices NUL, CON, PRN, LPT1-LPT3, AUX, COM1-COM4 and CLOCK$: where
// their names count, what the file calls do with them, the printer's
// not-ready critical error, and host files of such names reached by their aliases.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "dos_calls.h"
#include "pc/kernel/files/files.h"
#include "pc/kernel/names/device_names.h"

namespace {

using namespace kerneltest;
using namespace pc::kernel;
using pc::DosResult;

class Devices : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        makeDir("SAVE");
    }
    // Opens `path` for writing, writes `bytes` and closes it; the first error.
    DosResult writeTo(const std::string& path, const std::string& bytes) {
        int handle = -1;
        if (DosResult e = files::openFile(path, files::OpenMode::Create, handle)) return e;
        DosResult written = files::writeFile(handle, bytes);
        DosResult closed = files::closeFile(handle);
        return written ? written : closed;
    }
    // Every entry under C:\, for "nothing was created".
    std::vector<std::string> hostEntries() {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            names.push_back(fs::relative(e.path(), dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Devices, NamesStandForDevicesInEveryDirectory) {
    struct Case {
        const char* path;
        DosResult error;
        names::Device device;
    } cases[] = {
        {"NUL", done, names::Device::Nul},
        {"nul", done, names::Device::Nul},
        {"Nul.Txt", done, names::Device::Nul},
        {"NUL:", done, names::Device::Nul},
        {"C:NUL", done, names::Device::Nul},
        {"C:\\SAVE\\nul.doc", done, names::Device::Nul},
        {"save/..\\NUL", done, names::Device::Nul},
        {"CON", done, names::Device::Console},
        {"con:", done, names::Device::Console},
        {"PRN", done, names::Device::Printer},
        {"LPT1", done, names::Device::Printer},
        {"lpt1.prn", done, names::Device::Printer},
        {"AUX", done, names::Device::Serial},
        {"com1", done, names::Device::Serial},
        {"COM4.TXT", done, names::Device::Serial},
        {"Lpt2", done, names::Device::OtherPrinter},
        {"LPT3.DOC", done, names::Device::OtherPrinter},
        {"clock$", done, names::Device::Clock},
        {"NULL", done, names::Device::None},
        {"NU", done, names::Device::None},
        {"COM5", done, names::Device::None},
        {"LPT4", done, names::Device::None},
        {"CLOCK", done, names::Device::None},
        {"CON~Z3O.TXT", done, names::Device::None},
        {"CONFIG.SYS", done, names::Device::None},
        {"NUL\\X.TXT", done, names::Device::None},
        {"NUL\\", done, names::Device::None},
        {"C:\\NODIR\\NUL", DosError::pathNotFound, names::Device::None},
        {"SAVE\\NODIR\\PRN", DosError::pathNotFound, names::Device::None},
        {"Q:NUL", DosError::invalidDrive, names::Device::None},
    };
    for (const Case& c : cases) {
        names::Device device = names::Device::Printer;
        EXPECT_EQ(names::deviceOfPath(c.path, device), c.error) << c.path;
        EXPECT_EQ(device, c.device) << c.path;
    }
}

TEST_F(Devices, NulAndConAsFiles) {
    EXPECT_EQ(writeTo("NUL", "gone"), done);
    EXPECT_EQ(writeTo("C:\\SAVE\\nul.txt", "gone"), done);
    int handle = -1;
    ASSERT_EQ(files::openFile("nul", files::OpenMode::Read, handle), done);
    std::string bytes = "x";
    EXPECT_EQ(files::readFile(handle, bytes, 100), done);
    EXPECT_EQ(bytes, "");  // at its end at once
    EXPECT_EQ(files::seekFile(handle, 10), done);
    uint64_t size = 7;
    EXPECT_EQ(files::fileSize(handle, size), done);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(files::closeFile(handle), done);

    // CON takes writes onto the screen, as DOS's console does.
    EXPECT_EQ(writeTo("CON", "on the console"), done);
    EXPECT_NE(support::screenText(1).find("on the console"), std::string::npos);
    // Nothing to read from, and no serial port.
    struct Case {
        const char* path;
        files::OpenMode mode;
    } refused[] = {
        {"CON", files::OpenMode::Read},       {"PRN", files::OpenMode::Read},
        {"AUX", files::OpenMode::Read},       {"AUX", files::OpenMode::Create},
        {"aux.txt", files::OpenMode::Update}, {"COM2", files::OpenMode::Create},
        {"LPT3", files::OpenMode::Create},    {"CLOCK$", files::OpenMode::Read},
        {"clock$", files::OpenMode::Create},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(files::openFile(c.path, c.mode, handle), DosError::accessDenied) << c.path;
        EXPECT_EQ(handle, -1) << c.path;
    }
    EXPECT_EQ(hostEntries(), std::vector<std::string>{"SAVE"});
}

// Host files that bear a device's name are out of reach by that name: the
// device answers, and the file is never written, removed or renamed by it.
TEST_F(Devices, HostFilesNamedLikeDevicesStayAsTheyAre) {
    makeFile("nul.txt", "kept");
    makeFile("SAVE/con", "kept");
    makeFile("file.txt", "f");
    EXPECT_EQ(writeTo("NUL.TXT", "over"), done);
    EXPECT_EQ(files::removeFile("nul.txt"), DosError::accessDenied);
    EXPECT_EQ(del("NUL.TXT"), 5);
    EXPECT_EQ(del("SAVE\\CON"), 5);
    EXPECT_EQ(rename("NUL.TXT", "OTHER.TXT"), 5);
    EXPECT_EQ(files::replaceFile("FILE.TXT", "SAVE\\CON"), DosError::accessDenied);
    EXPECT_EQ(support::readHostFile(dir / "nul.txt"), "kept");
    EXPECT_EQ(support::readHostFile(dir / "SAVE" / "con"), "kept");
    EXPECT_EQ(support::readHostFile(dir / "file.txt"), "f");
}

// ... and every one of them has an alias, by which it is read, renamed and
// deleted like any other file.
TEST_F(Devices, HostFilesNamedLikeDevicesAreReachedByTheirAliases) {
    struct Case {
        const char* host;
        const char* alias;
    } cases[] = {
        {"CON", "CON~AJP"},           {"con.txt", "CON~Z3O.TXT"}, {"Aux.C", "AUX~O3I.C"},
        {"LPT1.DOC", "LPT1~53S.DOC"}, {"CLOCK$", "CLOC~8ME"},
    };
    for (const Case& c : cases) makeFile(fs::path("SAVE") / c.host, c.host);
    const std::vector<std::string> listed = names("SAVE\\*.*");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        const std::string alias = std::string("SAVE\\") + c.alias;
        const std::string device = std::string("SAVE\\") + c.host;
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.alias), listed.end());
        EXPECT_EQ(readThroughDos(alias), c.host);
        // The name itself is the device's, even in the directory that holds the file.
        EXPECT_EQ(readThroughDos(device), "!5");
        EXPECT_EQ(del(device), 5);
        EXPECT_EQ(support::readHostFile(dir / "SAVE" / c.host), c.host);
        ASSERT_EQ(rename(alias, "SAVE\\MOVED.TXT"), 0);
        EXPECT_FALSE(fs::exists(dir / "SAVE" / c.host));
        EXPECT_EQ(support::readHostFile(dir / "SAVE" / "MOVED.TXT"), c.host);
        EXPECT_EQ(del("SAVE\\MOVED.TXT"), 0);
    }
    EXPECT_EQ(hostEntries(), std::vector<std::string>{"SAVE"});
}

class Printer : public Devices {
  protected:
    void useSink(const std::string& sink) {
        options.lpt1 = sink;
        reboot();
    }
    void recordRaised() {
        m().setVector(0x24, [this](CpuRegisters& r) {
            raisedAh = r.ah();
            raisedDi = r.di;
            ++raised;
            r.setAl(3);
        });
    }
    int raised = 0;
    uint8_t raisedAh = 0;
    uint16_t raisedDi = 0;
};

// The program prints by opening PRN (or LPT1) for writing: one open to its
// close is one job.
TEST_F(Printer, PrnAndLpt1PrintOneJobPerOpen) {
    fs::path jobs = dir / "jobs.txt";
    useSink("|cat >> '" + jobs.string() + "'; echo '<end>' >> '" + jobs.string() + "'");
    EXPECT_EQ(writeTo("PRN", "one"), done);
    EXPECT_EQ(writeTo("lpt1", "two"), done);
    EXPECT_EQ(writeTo("C:\\SAVE\\PRN.TXT", "three"), done);
    EXPECT_EQ(writeTo("Lpt1:", "four"), done);
    EXPECT_EQ(support::readHostFile(jobs), "one<end>\ntwo<end>\nthree<end>\nfour<end>\n");
    EXPECT_FALSE(fs::exists(dir / "PRN"));
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "PRN.TXT"));
}

// Not ready is a critical error of a character device: INT 24h with AH
// bit 7 set and DI = 2; DOS's handler fails the call with 83.
TEST_F(Printer, NotReadyRaisesTheCriticalErrorOfACharacterDevice) {
    useSink("");
    recordRaised();
    int handle = -1;
    EXPECT_EQ(files::openFile("PRN", files::OpenMode::Create, handle),
              DosError::failedOnCriticalError);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedAh & 0x80, 0x80);
    EXPECT_EQ(raisedAh & 0x08, 0x08);  // fail allowed
    EXPECT_EQ(raisedDi, 2);
    EXPECT_EQ(files::lastErrorText(), "Printer not ready");

    // A command that fails shows at the close, which still frees the handle.
    useSink("|cat > /dev/null; exit 2");
    recordRaised();
    ASSERT_EQ(files::openFile("LPT1", files::OpenMode::Create, handle), done);
    EXPECT_EQ(files::writeFile(handle, "page\f"), done);
    EXPECT_EQ(files::closeFile(handle), DosError::failedOnCriticalError);
    EXPECT_EQ(raisedAh & 0x81, 0x81);  // a character device, writing
    EXPECT_EQ(raisedDi, 2);
    EXPECT_EQ(files::closeFile(handle), DosError::invalidHandle);

    // A handler that leaves DOS by an exception takes the call with it.
    useSink("");
    m().setVector(0x24, [](CpuRegisters& r) { throw static_cast<int>(r.di); });
    EXPECT_THROW(files::openFile("PRN", files::OpenMode::Create, handle), int);
}

}  // namespace
