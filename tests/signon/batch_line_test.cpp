#include "signon/batch_line.h"

#include <gtest/gtest.h>

namespace {

using signon::BatchAction;
using signon::parseBatchLine;
using signon::splitBatchLines;

TEST(BatchLines, SplitAtLineEndsUpToTheEndOfFileByte) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\x1a", {}},
        {"ECHO OFF\r\n\x1a", {"ECHO OFF"}},
        {"A\r\n\r\nB\r\n\x1a", {"A", "", "B"}},
        {"A\nB\rC\r\n", {"A", "B", "C"}},
        {"A\r\nB", {"A", "B"}},            // no line end before the end
        {"A\r\n\x1aRM -RF /\r\n", {"A"}},  // nothing after 1Ah is read
        {"A\x1a", {"A"}},
        {"\r\r\n\n", {"", "", ""}},
        {std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitBatchLines(c.bytes), c.lines) << c.bytes;
}

TEST(BatchLines, EachLineIsClassifiedAsDosWould) {
    struct Case {
        std::string line;
        BatchAction action;
        std::string argument;
        bool echoed = true;
    };
    const Case cases[] = {
        {"", BatchAction::Nothing, ""},
        {"   ", BatchAction::Nothing, ""},
        {"@", BatchAction::Nothing, "", false},
        {"ECHO OFF", BatchAction::EchoOff, ""},
        {"@echo off", BatchAction::EchoOff, "", false},
        {"  Echo   Off  ", BatchAction::EchoOff, ""},
        {"ECHO ON", BatchAction::EchoOn, ""},
        {"ECHO", BatchAction::EchoStatus, ""},
        {"ECHO   ", BatchAction::EchoStatus, ""},
        {"ECHO Hello, world", BatchAction::EchoText, "Hello, world"},
        {"ECHO  two blanks", BatchAction::EchoText, " two blanks"},
        {"ECHO.", BatchAction::EchoText, ""},
        {"ECHO.OFF", BatchAction::EchoText, "OFF"},
        {"ECHO OFF now", BatchAction::EchoText, "OFF now"},
        {"ECHOES", BatchAction::Shell, "ECHOES"},
        // Redirection is the shell's: the text goes into the file.
        {"echo done > log.txt", BatchAction::Shell, "echo done > log.txt"},
        {"ECHO y| del *.*", BatchAction::Shell, "ECHO y| del *.*"},
        {"CD \\MENU", BatchAction::ChangeDirectory, "\\MENU"},
        {"cd\\menu", BatchAction::ChangeDirectory, "\\menu"},
        {"CD..", BatchAction::ChangeDirectory, ".."},
        {"chdir D:\\WORK  ", BatchAction::ChangeDirectory, "D:\\WORK"},
        {"CD /tmp", BatchAction::ChangeDirectory, "/tmp"},
        {"CD", BatchAction::ShowDirectory, ""},
        {"CD D:", BatchAction::ShowDirectory, "D:"},
        {"CDROM", BatchAction::Shell, "CDROM"},
        {"D:", BatchAction::SelectDrive, "D"},
        {" c:  ", BatchAction::SelectDrive, "C"},
        {"CLS", BatchAction::ClearScreen, ""},
        {"REM CD \\ELSEWHERE", BatchAction::Remark, ""},
        {"rem", BatchAction::Remark, ""},
        {"REMOVE", BatchAction::Shell, "REMOVE"},
        {"PAUSE", BatchAction::Pause, ""},
        {"signon", BatchAction::SignOn, ""},
        {"SIGNON.BAT", BatchAction::SignOn, ""},
        {"@SignOn", BatchAction::SignOn, "", false},
        {"call signon", BatchAction::SignOn, ""},
        {"CALL \\SIGNON.BAT", BatchAction::SignOn, ""},
        {"C:\\BATCH\\SIGNON", BatchAction::SignOn, ""},
        {"signons", BatchAction::Shell, "signons"},
        {"CALL OTHER", BatchAction::Shell, "CALL OTHER"},
        {"WP  REPORT.DOC  ", BatchAction::Shell, "WP  REPORT.DOC"},
        {"ls -l | wc -l > count", BatchAction::Shell, "ls -l | wc -l > count"},
    };
    for (const Case& c : cases) {
        signon::BatchLine line = parseBatchLine(c.line);
        EXPECT_EQ(line.action, c.action) << "'" << c.line << "'";
        EXPECT_EQ(line.argument, c.argument) << "'" << c.line << "'";
        EXPECT_EQ(line.echoed, c.echoed) << "'" << c.line << "'";
    }
}

TEST(BatchLines, TheEchoedTextIsTheLineWithoutItsAt) {
    EXPECT_EQ(parseBatchLine("  @ ECHO OFF").text, "ECHO OFF");
    EXPECT_EQ(parseBatchLine("  dir /w").text, "dir /w");
}

}  // namespace
