#include "signon/batch_runner.h"

#include <gtest/gtest.h>

#include "signon_fixture.h"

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

}  // namespace
