#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include "config/configuration.h"
#include "dos/fatal.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_image.h"
#include "pc/kernel/host/fault_injection.h"
#include "support/file_size_limit.h"
#include "support/headless_machine.h"

namespace {

using namespace config_test;
using config::configuration;

class FailedSave : public support::HeadlessMachine {
  protected:
    void SetUp() override {
        HeadlessMachine::SetUp();
        // The user's file, longer than 43 records, as an earlier run left it.
        old = blankImage();
        putWord(old, 0, 2);
        putBytes(old, offsetOf(1, 2), "The user's own title");
        putBytes(old, offsetOf(4, 2), "@D");
        old += std::string(70000, 'T');
        support::writeHostFile(dir / "MENU.CNF", old);
        ASSERT_TRUE(menucnf::loadConfiguration());
        configuration.titleLines[1] = "A changed title";
    }

    // Saves, expecting the fatal stop; returns its message.
    std::string saveFails() {
        try {
            menucnf::saveConfiguration();
        } catch (const dos::FatalError& error) {
            return error.what();
        }
        ADD_FAILURE() << "the save reported success";
        return "";
    }

    // The names in the directory, sorted: a scratch file left behind shows here.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string old;
};

TEST_F(FailedSave, NewFileCannotBeMade) {
    struct Case {
        const char* what;
        int error;
        const char* cause;
    };
    const Case cases[] = {
        {"a full disk", ENOSPC, "No space left on device"},
        {"a write-protected disk", EROFS, "Read-only file system"},
        {"a directory the user may not write", EACCES, "Permission denied"},
    };
    for (const Case& c : cases) {
        pc::kernel::host::failNextHostOperation(c.error, 1,
                                                pc::kernel::host::HostOperations::Writing);
        const std::string message = saveFails();
        // The DOS name and the host file it stands for.
        EXPECT_EQ(message,
                  "MENU.CNF (" + (dir / "MENU.CNF").string() + "): cannot save: " + c.cause)
            << c.what;
        EXPECT_TRUE(support::readHostFile(dir / "MENU.CNF") == old) << c.what;
        EXPECT_EQ(entries(), std::vector<std::string>{"MENU.CNF"}) << c.what;
    }
}

TEST_F(FailedSave, LookUpOfTheOldFileFails) {
    // A disk error while looking for MENU.CNF is no "not there": saving on
    // would drop what the old file holds after record 43.
    pc::kernel::host::failNextHostOperation(EIO);
    const std::string message = saveFails();
    EXPECT_EQ(message.rfind("MENU.CNF (" + (dir / "MENU.CNF").string() + "): cannot save: ", 0), 0u)
        << message;
    EXPECT_TRUE(support::readHostFile(dir / "MENU.CNF") == old) << "MENU.CNF changed";
    EXPECT_EQ(entries(), std::vector<std::string>{"MENU.CNF"});
}

TEST_F(FailedSave, LoadStopsWhenTheSearchFails) {
    // Taking the file for absent would write the defaults over it.
    pc::kernel::host::failNextHostOperation(EIO);
    host.key(pc::keys::character(' '));
    bool stopped = false;
    EXPECT_TRUE(run([&] {
        try {
            menucnf::loadConfiguration();
        } catch (const dos::FatalError& error) {
            stopped = std::string(error.what()).rfind("MENU.CNF", 0) == 0;
        }
    }));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(configuration.titleLines[1], "A changed title");
}

using support::FileSizeLimit;

TEST_F(FailedSave, DiskFillsUpWhileWriting) {
    for (rlim_t room : {rlim_t{1000}, rlim_t{5504 + 4096}}) {
        std::string message;
        {
            FileSizeLimit limit(room);
            message = saveFails();
        }
        EXPECT_EQ(message.rfind("MENU.CNF", 0), 0u) << message;
        EXPECT_TRUE(support::readHostFile(dir / "MENU.CNF") == old)
            << "MENU.CNF changed with room for " << room << " bytes";
        EXPECT_EQ(entries(), std::vector<std::string>{"MENU.CNF"})
            << "half-written file left with room for " << room << " bytes";
    }
    // With room again the same save goes through.
    menucnf::saveConfiguration();
    const std::string saved = support::readHostFile(dir / "MENU.CNF");
    EXPECT_EQ(saved.substr(offsetOf(1, 2), 15), "A changed title");
    EXPECT_TRUE(saved.substr(5504) == old.substr(5504));
}

// The old file may not be written: by its mode (DOS's read-only, which
// binds root too), or by the host refusing to open it for writing, as it
// does for another user's file, an access list or an immutable file (the
// kernel's fault seam stands in for those, so this runs as any user).
TEST_F(FailedSave, OldFileTheUserMayNotWrite) {
    struct Case {
        const char* what;
        int hostRefusal;  // errno of the open for writing; 0: the file's mode
    };
    for (const Case& c : {Case{"mode r--------", 0}, Case{"host refuses with EACCES", EACCES},
                          Case{"host refuses with EPERM", EPERM}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::permissions(dir / "MENU.CNF",
                                     c.hostRefusal == 0 ? std::filesystem::perms::owner_read
                                                        : std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write);
        if (c.hostRefusal != 0)
            pc::kernel::host::failNextHostOperation(c.hostRefusal, 1,
                                                    pc::kernel::host::HostOperations::Writing);
        const std::string message = saveFails();
        pc::kernel::host::resetFaultInjection();
        EXPECT_EQ(message.rfind("MENU.CNF", 0), 0u) << message;
        EXPECT_TRUE(support::readHostFile(dir / "MENU.CNF") == old);
        EXPECT_EQ(entries(), std::vector<std::string>{"MENU.CNF"});
    }
}

}  // namespace
