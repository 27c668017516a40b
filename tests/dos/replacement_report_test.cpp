// Under torva-signon the menu tells the runner, through the pipe it was
// handed, that another program takes its place, and that it did not after
// all when the start failed.

#include "dos/replacement_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dos/dos_test_support.h"
#include "dos/fatal.h"
#include "dos/overlay.h"
#include "pc/kernel/kernel.h"
#include "pc/kernel/process/process.h"
#include "pc/machine/replacement_protocol.h"

namespace {

class ReplacementReport : public dostest::DosLayer {
  protected:
    void SetUp() override {
        DosLayer::SetUp();
        ASSERT_EQ(pipe2(report, O_CLOEXEC | O_NONBLOCK), 0);
        // As the runner hands it over: open across exec, named in the environment.
        fcntl(report[1], F_SETFD, 0);
        setenv(pc::replacementReportVariable, std::to_string(report[1]).c_str(), 1);
        dos::takeReplacementReport();
        pc::kernel::process::setProcessReplacer(
            [](const std::string&, const std::vector<std::string>&) {});
    }
    void TearDown() override {
        pc::kernel::process::setProcessReplacer(nullptr);
        close(report[0]);
        close(report[1]);
        DosLayer::TearDown();
    }

    std::string said() {
        char bytes[16];
        ssize_t got = read(report[0], bytes, sizeof bytes);
        return got > 0 ? std::string(bytes, static_cast<size_t>(got)) : "";
    }

    int report[2] = {-1, -1};
};

TEST_F(ReplacementReport, TheRunnerHearsOfTheReplacementAndOfAFailedOne) {
    // Taken at the start: no program of ours inherits the pipe or its name.
    EXPECT_EQ(std::getenv(pc::replacementReportVariable), nullptr);
    EXPECT_EQ(fcntl(report[1], F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);

    support::writeHostFile(dir / "DIALO.EXE", "#!/bin/sh\n");
    std::filesystem::permissions(dir / "DIALO.EXE", std::filesystem::perms::owner_all);
    dos::replaceProgram("DIALO.EXE");
    EXPECT_EQ(said(), std::string(1, pc::replacedByte));

    std::filesystem::remove(dir / "DIALO.EXE");
    EXPECT_THROW(dos::replaceProgram("DIALO.EXE"), dos::FatalError);
    EXPECT_EQ(said(), (std::string{pc::replacedByte, pc::replacementFailedByte}));
}

}  // namespace
