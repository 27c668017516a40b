#include "signon/sign_on.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST_F(SignOn, MenuComesBackAfterThePhoneProgram) {
    for (int code : {0, 1}) {
        SCOPED_TRACE("the phone program ends with " + std::to_string(code));
        std::filesystem::remove(menu / "runs.txt");
        std::filesystem::remove(menu / "dialed.txt");
        writeHostFile(menu / "NEXT.BAT", "echo stale > stale.txt\r\n\x1a");
        // The phone program leaves a NEXT.BAT of its own, which is no batch of the menu's.
        writeHostFile(menu / "DIALO.EXE",
                      "#!/bin/sh\necho \"$1\" >> dialed.txt\n"
                      "printf 'echo dialo > dialo.txt\\r\\n\\032' > NEXT.BAT\nexit " +
                          std::to_string(code) + "\n");
        std::filesystem::permissions(menu / "DIALO.EXE", std::filesystem::perms::owner_all);
        // Run 1 is replaced by the phone program, as torva does it; run 2 ends with F10.
        fakeTorva(
            "if [ $n -eq 1 ]; then printf R >&$TORVA_REPLACEMENT_REPORT; exec ./DIALO.EXE 3; fi\n"
            "printf 'ECHO OFF\\r\\n\\032' > 'NEXT.$$$'\nmv 'NEXT.$$$' NEXT.BAT\n");
        EXPECT_EQ(signon::runSignOn(options), 0);
        EXPECT_EQ(runs(), 2);
        EXPECT_EQ(readHostFile(menu / "dialed.txt"), "3\n");
        EXPECT_FALSE(std::filesystem::exists(menu / "stale.txt"));
        EXPECT_FALSE(std::filesystem::exists(menu / "dialo.txt"));
    }
}

TEST_F(SignOn, PhoneProgramThatCouldNotStartIsAFatalStop) {
    // torva said it would be replaced, then that it was not, and stopped.
    fakeTorva("printf RF >&$TORVA_REPLACEMENT_REPORT\nexit 1\n");
    EXPECT_EQ(signon::runSignOn(options), 1);
    EXPECT_EQ(runs(), 1);
}

TEST_F(SignOn, AsALoginShellTheUserIsLeftAtThePrompt) {
    options.loginShell = true;
    options.promptShell = "/bin/prompt";
    std::vector<std::string> started;
    options.startPromptShell = [&](const std::filesystem::path& shell) {
        // The batch has run by now.
        started.push_back(shell.string() +
                          (std::filesystem::exists(menu / "ran.txt") ? " after" : ""));
        return 7;
    };
    fakeTorva(
        "echo menu ended >&2\n"
        "printf 'echo ran > ran.txt\\r\\n\\032' > 'NEXT.$$$'\nmv 'NEXT.$$$' NEXT.BAT\n");
    // Why TORVA_SHELL was not taken is said once the menu has ended, where it can be read.
    options.promptShellWarning = "TORVA_SHELL names torva-signon itself; using /bin/sh";
    testing::internal::CaptureStderr();
    EXPECT_EQ(signon::runSignOn(options), 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "menu ended\ntorva-signon: TORVA_SHELL names torva-signon itself; using /bin/sh\n");
    options.promptShellWarning.clear();
    EXPECT_EQ(started, std::vector<std::string>{"/bin/prompt after"});
    // After a fatal stop too: the message can be read, the cause put right.
    fakeTorva("exit 1\n");
    EXPECT_EQ(signon::runSignOn(options), 7);
    EXPECT_EQ(started.size(), 2u);
    // From a shell, a batch that ends ends the runner.
    options.loginShell = false;
    EXPECT_EQ(signon::runSignOn(options), 1);
    EXPECT_EQ(started.size(), 2u);
}

}  // namespace
