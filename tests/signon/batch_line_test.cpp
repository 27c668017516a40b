/*
 * Checks the two steps that turn a batch file into commands: splitBatchLines cuts the raw bytes
 * into lines, and parseBatchLine turns one line into a BatchLine. The result carries the action to
 * take, its argument, whether the line is echoed, the text to echo, and the redirections the
 * runner must carry out itself. The tests are tables of input and expected fields, so a new rule
 * usually needs only a new row. They work on strings alone; no command is run and no file is
 * opened.
 */
#include "signon/batch_line.h"

#include <gtest/gtest.h>

namespace {

using signon::BatchAction;
using signon::parseBatchLine;
using signon::splitBatchLines;

// CR LF counts as one line end, and a lone CR or LF as one each, so "\r\r\n\n" reads as CR, CR LF,
// LF and gives three empty lines. A line end closes a line and does not open another:
// "A\nB\rC\r\n" gives three lines, not four.
TEST(BatchLines, SplitAtLineEndsUpToTheEndOfFileByte) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The row with a zero byte passes its lengths, 5 and 3, because a string built from a bare
    // literal would stop at the zero and the row would test only "A".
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

// Command names match in either case, but arguments keep theirs: "cd\menu" gives "\menu". The
// drive letter is the exception, " c:  " giving "C". A shell line keeps its inner blanks and loses
// only those at its end.
TEST(BatchLines, EachLineIsClassifiedAsDosWould) {
    struct Case {
        std::string line;
        BatchAction action;
        std::string argument;
        // Only the rows with a leading "@" set this to false.
        bool echoed = true;
    };
    // Neighbouring rows mark where one action turns into another. ECHO drops a single separator,
    // so a second blank belongs to the text. OFF is a switch only when nothing but a redirection
    // follows it, and "ECHO.OFF" prints OFF. "CD D:" asks for that drive's directory, while "D:"
    // alone selects the drive and "D:FILE" goes to the shell.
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
        // A redirection is no part of the text.
        {"echo done > log.txt", BatchAction::EchoText, "done"},
        {"ECHO y| del *.*", BatchAction::EchoText, "y"},
        {"ECHO OFF >NUL", BatchAction::EchoOff, ""},
        {"ECHO >status.txt", BatchAction::EchoStatus, ""},
        {"ECHO a > f.txt b", BatchAction::EchoText, "a b"},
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
        // A shell line keeps its redirections: they are the shell's.
        {"ls -l | wc -l > count", BatchAction::Shell, "ls -l | wc -l > count"},
        {"D:FILE > NUL", BatchAction::Shell, "D:FILE > NUL"},
        {"D: > NUL", BatchAction::SelectDrive, "D"},
        {"CD \\WORK >> log", BatchAction::ChangeDirectory, "\\WORK"},
        {"PAUSE > NUL", BatchAction::Pause, ""},
    };
    // The quotes in the messages make leading and trailing blanks of a failing line visible.
    for (const Case& c : cases) {
        signon::BatchLine line = parseBatchLine(c.line);
        EXPECT_EQ(line.action, c.action) << "'" << c.line << "'";
        EXPECT_EQ(line.argument, c.argument) << "'" << c.line << "'";
        EXPECT_EQ(line.echoed, c.echoed) << "'" << c.line << "'";
    }
}

TEST(BatchLines, DosDelimitersEndTheCommandName) {
    // DOS ends a command name at a blank, tab, ";", ",", "=", "<", ">" or
    // "|", and a trailing point is no part of it.
    const char* const signOn[] = {
        "signon",           "SIGNON.BAT",         "signon.bat>nul", "signon;",
        "signon.",          "signon.bat.",        "signon,x",       "signon=",
        "signon|more",      "signon<nul",         "\tsignon",       "signon\targ",
        "CALL,signon",      "call;signon.bat",    "CALL=SIGNON",    "call signon > nul",
        "C:\\BAT\\SIGNON.", "@signon.bat >> log", "..\\signon",     "d:signon",
    };
    for (const char* line : signOn)
        EXPECT_EQ(parseBatchLine(line).action, BatchAction::SignOn) << "'" << line << "'";
    // Near misses: a longer or shorter name, another extension, CALL without a name or without a
    // delimiter after it. Only the action SignOn is ruled out here; which action each line does
    // get is left open.
    const char* const notSignOn[] = {
        "signonx",    "signon.exe", "signon.ba", "sign on",
        "CALLsignon", "call",       "xsignon",   "signon-x",
    };
    for (const char* line : notSignOn)
        EXPECT_NE(parseBatchLine(line).action, BatchAction::SignOn) << "'" << line << "'";
}

// Of several outputs the last one counts: "> a > b" gives "b". Everything after the first "|"
// belongs to the piped command, so in "ECHO y | del *.* > out" the "> out" stays in pipeTo and
// output is empty.
TEST(BatchLines, RedirectionsOfTheRunnersOwnCommands) {
    struct Case {
        std::string line;
        std::string output;
        bool append;
        std::string input, pipeTo;
        // Set when nothing follows the ">" or "|"; the name fields then stay empty, so this flag
        // is what tells such a line from one without redirection.
        bool missingName = false;
    };
    const Case cases[] = {
        {"ECHO text > FILE.TXT", "FILE.TXT", false, "", ""},
        {"ECHO text>>D:\\LOG\\RUN.LOG", "D:\\LOG\\RUN.LOG", true, "", ""},
        {"ECHO text > NUL", "NUL", false, "", ""},
        {"PAUSE > NUL", "NUL", false, "", ""},
        {"PAUSE < KEYS.TXT", "", false, "KEYS.TXT", ""},
        {"ECHO y | del *.* > out", "", false, "", "del *.* > out"},
        {"ECHO one > a > b", "b", false, "", ""},
        {"CD > where.txt", "where.txt", false, "", ""},
        {"ECHO text >", "", false, "", "", true},
        {"ECHO text |", "", false, "", "", true},
        // No quoting in DOS: the name ends at a blank or a delimiter.
        {"ECHO x > \"a b\"", "\"a", false, "", ""},
        {"ECHO x >$(rm -rf ~);y", "$(rm", false, "", ""},
    };
    for (const Case& c : cases) {
        const signon::Redirection r = parseBatchLine(c.line).redirection;
        EXPECT_EQ(r.output, c.output) << c.line;
        EXPECT_EQ(r.append, c.append) << c.line;
        EXPECT_EQ(r.input, c.input) << c.line;
        EXPECT_EQ(r.pipeTo, c.pipeTo) << c.line;
        EXPECT_EQ(r.missingName, c.missingName) << c.line;
    }
    // A shell line reports no redirection, since its argument still contains "> out.txt";
    // reporting it as well would have it applied twice.
    EXPECT_FALSE(parseBatchLine("ls > out.txt").redirection.any());
}

// Blanks before and after the "@" go with it, and leading blanks are dropped even when there is no
// "@".
TEST(BatchLines, TheEchoedTextIsTheLineWithoutItsAt) {
    EXPECT_EQ(parseBatchLine("  @ ECHO OFF").text, "ECHO OFF");
    EXPECT_EQ(parseBatchLine("  dir /w").text, "dir /w");
}

}  // namespace
