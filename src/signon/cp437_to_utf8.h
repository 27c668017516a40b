#pragma once
// CP437 text (NEXT.BAT as DOS wrote it) as UTF-8 for the host: the terminal
// and the shell. Control codes other than tab become their PC glyphs, so an
// echoed line cannot drive the terminal.

#include <string>
#include <string_view>

namespace signon {

std::string cp437ToUtf8(std::string_view text);

}  // namespace signon
