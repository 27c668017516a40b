#pragma once
// The runner's own messages on stderr: "torva-signon: " and the text, with
// any control byte of a path or name in it escaped, so that it cannot drive
// the terminal.

#include <string>

namespace signon {

void complain(const std::string& message);

}  // namespace signon
