#include "signon/batch_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "signon_fixture.h"
#include "support/path_targets.h"

namespace {

using signon::BatchEnd;
using support::readHostFile;

class BatchRunner : public signontest::RunnerFixture {};

TEST_F(BatchRunner, EchoShowsLinesWithThePromptUntilEchoOff) {
    EXPECT_EQ(runText("ECHO Hello\r\nECHO OFF\r\nECHO\r\nECHO.\r\nECHO Bye\r\nECHO ON\r\n@ECHO "
                      "quiet\r\nREM note\r\n\x1a"),
              BatchEnd::End);
    EXPECT_EQ(out.str(),
              "C:\\MENU>ECHO Hello\n"
              "Hello\n"
              "C:\\MENU>ECHO OFF\n"
              "ECHO is off\n"
              "\n"
              "Bye\n"
              "quiet\n"
              "C:\\MENU>REM note\n");
}

TEST_F(BatchRunner, PcCharactersAndControlCodesReachTheTerminalAsGlyphs) {
    runText("@ECHO OFF\r\nECHO caf\x82 \x1b[2J \xC9\xCD\xBB\r\n");
    EXPECT_EQ(out.str(), "caf\u00e9 \u2190[2J \u2554\u2550\u2557\n");
}

TEST_F(BatchRunner, ShellLinesRunInTheCurrentDirectoryAndTheirFailuresDoNotStopTheBatch) {
    EXPECT_EQ(runText("@ECHO OFF\r\n"
                      "CD \\MENU\\..\r\n"
                      "pwd > root.txt\r\n"
                      "exit 3\r\n"
                      "no-such-command-anywhere 2>/dev/null\r\n"
                      "D:\r\n"
                      "CD WORK\r\n"
                      "pwd > work.txt\r\n"
                      "C:\r\n"
                      "pwd > back.txt\r\n"),
              BatchEnd::End);
    EXPECT_EQ(readHostFile(driveC / "root.txt"), driveC.string() + "\n");
    EXPECT_EQ(readHostFile(driveD / "WORK" / "work.txt"), (driveD / "WORK").string() + "\n");
    // Each drive keeps its own current directory.
    EXPECT_EQ(readHostFile(driveC / "back.txt"), driveC.string() + "\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(BatchRunner, CommandLineIsHandedToTheShellInUtf8) {
    runText("@ECHO OFF\r\nprintf '%s' 'caf\x82' > word.txt\r\n");
    EXPECT_EQ(readHostFile(driveC / "MENU" / "word.txt"), "caf\u00e9");
}

TEST_F(BatchRunner, DirectoryAndDriveLinesReportWhatDosReports) {
    runText(
        "@ECHO OFF\r\n"
        "CD\r\n"
        "CD \\NOWHERE\r\n"
        "Q:\r\n"
        "CD Q:\r\n"
        "CD D:\\WORK\r\n"
        "CD D:\r\n"
        "CD\r\n"
        "CD ..\\..\\..\r\n"
        "CD\r\n");
    EXPECT_EQ(out.str(),
              "C:\\MENU\n"
              "Invalid directory\n"
              "Invalid drive\n"
              "Invalid drive\n"
              "D:\\WORK\n"
              "C:\\MENU\n"
              "C:\\\n");
}

// A CD line at DOS's path limits changes to the whole directory or says
// "Invalid directory"; it never lands in a shorter one.
TEST_F(BatchRunner, DirectoryLinesAtTheLimitsAreTakenWholeOrRefused) {
    support::makeTargetDirectories(driveC, true);
    std::string batch = "@ECHO OFF\r\n";
    std::string expected;
    for (size_t length : support::targetLengths) {
        const support::PathTarget target = support::pathTarget(length);
        batch += "CD \\\r\nCD " + target.typed + "\r\nCD\r\n";
        expected += target.reachableAsDirectory() ? "C:" + target.typed + "\n"
                                                  : "Invalid directory\nC:\\\n";
    }
    runText(batch);
    EXPECT_EQ(out.str(), expected);
}

TEST_F(BatchRunner, HostPathsChangeTheDirectoryToo) {
    std::filesystem::create_directories(root / "elsewhere");
    runText("@ECHO OFF\r\nCD " + (root / "elsewhere").string() +
            "\r\npwd > where.txt\r\nCD /no/such/dir\r\n");
    EXPECT_EQ(readHostFile(root / "elsewhere" / "where.txt"), (root / "elsewhere").string() + "\n");
    EXPECT_EQ(out.str(), "Invalid directory\n");
}

TEST_F(BatchRunner, SignOnLineEndsTheBatchAndAskForTheMenu) {
    EXPECT_EQ(runText("@ECHO OFF\r\necho one > one.txt\r\nCALL SIGNON\r\necho two > two.txt\r\n"),
              BatchEnd::SignOn);
    EXPECT_TRUE(std::filesystem::exists(driveC / "MENU" / "one.txt"));
    EXPECT_FALSE(std::filesystem::exists(driveC / "MENU" / "two.txt"));
}

TEST_F(BatchRunner, PauseWaitsForAKeyAndClsClearsTheTerminal) {
    int waits = 0;
    context.waitForKey = [&] { ++waits; };
    runText("@ECHO OFF\r\nPAUSE\r\nCLS\r\n");
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(out.str(), "Press any key to continue . . .\n\x1b[H\x1b[2J");
}

TEST_F(BatchRunner, OwnCommandsFollowTheirRedirections) {
    int waits = 0;
    context.waitForKey = [&] { ++waits; };
    support::writeHostFile(driveC / "MENU" / "KEYS.TXT", "x");
    EXPECT_EQ(runText("@ECHO OFF\r\n"
                      "ECHO first > OUT.TXT\r\n"
                      "ECHO second>>out.txt\r\n"
                      "ECHO hidden > NUL\r\n"
                      "ECHO hidden too > c:\\menu\\nul.txt\r\n"
                      "ECHO OFF > NUL:\r\n"
                      "PAUSE > NUL\r\n"
                      "PAUSE < KEYS.TXT > NUL\r\n"
                      "CD > D:\\WORK\\WHERE.TXT\r\n"
                      "ECHO piped | tr a-z A-Z > upper.txt\r\n"
                      "ECHO gone > NUL | wc -c > count.txt\r\n"
                      "ECHO shown > CON\r\n"
                      "ECHO lost > \\NOWHERE\\F.TXT\r\n"
                      "PAUSE < MISSING.TXT\r\n"
                      "ECHO nothing >\r\n"),
              BatchEnd::End);
    EXPECT_EQ(out.str(), "shown\nFile creation error\nFile not found\nSyntax error\n");
    // PAUSE > NUL still waits; with "< FILE" the key comes from the file.
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(readHostFile(driveC / "MENU" / "OUT.TXT"), "first\nsecond\n");
    EXPECT_EQ(readHostFile(driveD / "WORK" / "WHERE.TXT"), "C:\\MENU\n");
    EXPECT_EQ(readHostFile(driveC / "MENU" / "upper.txt"), "PIPED\n");
    EXPECT_EQ(readHostFile(driveC / "MENU" / "count.txt"), "0\n");
    // NUL is the device, in any directory and with any extension: no file.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(driveC / "MENU"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"KEYS.TXT", "OUT.TXT", "count.txt", "upper.txt"}));
}

TEST_F(BatchRunner, RedirectionTargetsAreNamesNeverCode) {
    // Only the line's own command after "|" goes to the shell; a name after
    // ">" is opened as a file, whatever it holds (up to a DOS delimiter).
    runText("@ECHO OFF\r\nECHO x >$(touch;pwned)\r\nECHO y >`touch`\r\n");
    EXPECT_FALSE(std::filesystem::exists(driveC / "MENU" / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(driveC / "MENU" / "touch"));
    EXPECT_EQ(readHostFile(driveC / "MENU" / "$(touch"), "x;pwned)\n");
    EXPECT_EQ(readHostFile(driveC / "MENU" / "`touch`"), "y\n");
}

// PAUSE on a real terminal: a child process in a session of its own on a
// pseudo-terminal waits for a key; the test types into the other end.
class PauseOnTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slaveName_ = ptsname(master_);
        slave_ = open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
    }
    void TearDown() override {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(slave_);
        close(master_);
    }

    // The child: the pseudo-terminal as its controlling terminal and
    // standard input, one PAUSE wait; exit 0 when afterwards the modes are
    // back and nothing of the key is left unread.
    void startWaiting() {
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ != 0) return;
        setsid();
        int tty = open(slaveName_.c_str(), O_RDWR);
        if (tty < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) _exit(10);
        dup2(tty, STDIN_FILENO);
        signon::waitForTerminalKey();
        termios after{};
        tcgetattr(STDIN_FILENO, &after);
        if ((after.c_lflag & (ICANON | ECHO | ISIG)) != (ICANON | ECHO | ISIG)) _exit(11);
        fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK);
        char rest;
        if (read(STDIN_FILENO, &rest, 1) > 0) _exit(12);
        _exit(0);
    }

    // Until the child has the terminal in its key-wait mode.
    bool waitUntilWaiting() {
        for (int i = 0; i < 10'000; ++i) {
            termios now{};
            if (tcgetattr(slave_, &now) == 0 && (now.c_lflag & ICANON) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // How the child ended; a child still waiting after a long while (the
    // key never reached it) is killed, which fails the test.
    int childStatus() {
        int status = 0;
        for (int i = 0; i < 20'000 && waitpid(child_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (waitpid(child_, &status, WNOHANG) == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, &status, 0);
        }
        child_ = 0;
        return status;
    }

    int master_ = -1, slave_ = -1;
    std::string slaveName_;
    pid_t child_ = 0;
};

TEST_F(PauseOnTerminal, AnyKeyGoesOnAndLeavesTheTerminalAsItWas) {
    // Ctrl-C is a key here, not the end of the runner; an arrow key is one
    // key, the rest of its sequence not left for the next program.
    for (std::string key : {"x", "\x03", "\x1a", "\033[A"}) {
        startWaiting();
        ASSERT_TRUE(waitUntilWaiting());
        ASSERT_EQ(write(master_, key.data(), key.size()), static_cast<ssize_t>(key.size()));
        int status = childStatus();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << testing::PrintToString(key) << ": status " << status;
    }
}

TEST_F(PauseOnTerminal, EndedBySignalTheTerminalEchoesAgain) {
    for (int signal : {SIGTERM, SIGHUP}) {
        startWaiting();
        ASSERT_TRUE(waitUntilWaiting());
        kill(child_, signal);
        int status = childStatus();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        termios after{};
        ASSERT_EQ(tcgetattr(slave_, &after), 0);
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(ICANON | ECHO | ISIG))
            << strsignal(signal);
    }
}

}  // namespace
