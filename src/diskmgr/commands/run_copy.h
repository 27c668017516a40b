#pragma once
// Copying a file through the command processor.

#include <string>

namespace diskmgr::commands {

// Runs "\command.com" with "/c copy SOURCE TARGET >nul". True only when the
// command processor was started, has ended normally and reports with its
// return code (DOS 4Dh) that the copy was made. A command text that does
// not fit a command tail (126 characters), or a name holding a character
// the command line would read as a redirection or a pipe, starts nothing.
bool runCopy(const std::string& source, const std::string& target);

}  // namespace diskmgr::commands
