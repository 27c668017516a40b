#include "signon/sign_on.h"

#include <gtest/gtest.h>

#include "signon_fixture.h"

namespace {

using support::readHostFile;
using support::writeHostFile;

// A stand-in for torva: a shell script that counts its runs in runs.txt and
// writes NEXT.BAT the way torva does (beside, then renamed into place).
class SignOn : public signontest::RunnerFixture {
  protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        menu = driveC / "MENU";
        options.menuDirectory = menu;
        options.torvaProgram = root / "torva";
        options.drives = drives;
        options.batch.out = &out;
    }

    // `body` runs after the count is taken; $n is the number of this run.
    void fakeTorva(const std::string& body) {
        writeHostFile(options.torvaProgram,
                      "#!/bin/sh\n"
                      "echo run >> runs.txt\n"
                      "n=$(wc -l < runs.txt)\n" +
                          body);
        std::filesystem::permissions(options.torvaProgram, std::filesystem::perms::owner_all);
    }

    int runs() {
        std::string text = readHostFile(menu / "runs.txt");
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    std::filesystem::path menu;
    signon::SignOnOptions options;
};

TEST_F(SignOn, SignOnLineBringsTheMenuBackUntilABatchEndsWithoutOne) {
    fakeTorva(
        "if [ $n -lt 3 ]; then\n"
        "  printf 'ECHO OFF\\r\\nCD \\\\\\r\\necho %s >> made.txt\\r\\nsignon\\r\\n\\032' "
        "\"$n\" > 'NEXT.$$$'\n"
        "else\n"
        "  printf 'ECHO OFF\\r\\n\\032' > 'NEXT.$$$'\n"
        "fi\n"
        "mv 'NEXT.$$$' NEXT.BAT\n");
    EXPECT_EQ(signon::runSignOn(options), 0);
    EXPECT_EQ(runs(), 3);
    // Each batch ran from C:\MENU and changed to the root before its shell line.
    EXPECT_EQ(readHostFile(driveC / "made.txt"), "1\n2\n");
}

TEST_F(SignOn, FatalStopEndsTheRunnerWithoutRunningAStaleBatch) {
    writeHostFile(menu / "NEXT.BAT", "echo stale > stale.txt\r\n\x1a");
    fakeTorva("exit 1\n");
    EXPECT_EQ(signon::runSignOn(options), 1);
    EXPECT_EQ(runs(), 1);
    EXPECT_FALSE(std::filesystem::exists(menu / "stale.txt"));
}

TEST_F(SignOn, BatchNotWrittenByThisRunIsNotRun) {
    writeHostFile(menu / "NEXT.BAT", "echo stale > stale.txt\r\n\x1a");
    fakeTorva("exit 0\n");
    EXPECT_EQ(signon::runSignOn(options), 0);
    EXPECT_EQ(runs(), 1);
    EXPECT_FALSE(std::filesystem::exists(menu / "stale.txt"));
}

TEST_F(SignOn, TorvaKilledOrMissingEndsTheRunnerWithStatusOne) {
    fakeTorva("kill -TERM $$\n");
    EXPECT_EQ(signon::runSignOn(options), 1);
    options.torvaProgram = root / "no-such-torva";
    EXPECT_EQ(signon::runSignOn(options), 1);
    options.menuDirectory = root / "no-such-menu";
    EXPECT_EQ(signon::runSignOn(options), 1);
}

}  // namespace
