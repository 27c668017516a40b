#pragma once
// NEXT.BAT as the runner reads it: the bytes as DOS wrote them (CP437,
// lines ended by CR LF, the file ended by 1Ah), split into lines and each
// line classified into what the runner does with it. Nothing here runs.

#include <string>
#include <string_view>
#include <vector>

namespace signon {

enum class BatchAction {
    Nothing,          // blank line, or only "@"
    EchoOff,          // ECHO OFF
    EchoOn,           // ECHO ON
    EchoStatus,       // ECHO alone: tells whether echo is on
    EchoText,         // ECHO text, ECHO. (argument: the text)
    ChangeDirectory,  // CD / CHDIR path (argument: the path)
    ShowDirectory,    // CD / CHDIR alone, or with a drive only (argument: "" or "X:")
    SelectDrive,      // X: (argument: the letter, upper case)
    ClearScreen,      // CLS
    Remark,           // REM ...
    Pause,            // PAUSE
    SignOn,           // signon, signon.bat, call signon: the menu again
    Shell,            // anything else: a host shell command (argument: the line)
};

// Where the output of one of the runner's own commands goes and where PAUSE
// takes its key from, as DOS redirects them: "> FILE", ">> FILE", "< FILE",
// "| command". File names are DOS names (NUL the null device, CON the
// terminal); the command after "|" is the line's own text for the shell.
// A shell line keeps its redirections: they are the shell's.
struct Redirection {
    std::string output;  // "": the terminal
    bool append = false;
    std::string input;         // "": the terminal
    std::string pipeTo;        // "": no pipe
    bool missingName = false;  // ">", ">>" or "<" with no name after it

    bool any() const { return !output.empty() || !input.empty() || !pipeTo.empty() || missingName; }
};

struct BatchLine {
    BatchAction action = BatchAction::Nothing;
    std::string argument;
    std::string text;    // the line as written, without a leading "@"
    bool echoed = true;  // false when the line began with "@"
    Redirection redirection;
};

// The lines of a batch file, in order: up to the first 1Ah, split at CR LF
// (a lone CR or LF ends a line as well).
std::vector<std::string> splitBatchLines(std::string_view bytes);

BatchLine parseBatchLine(std::string_view line);
std::vector<BatchLine> parseBatch(std::string_view bytes);

}  // namespace signon
