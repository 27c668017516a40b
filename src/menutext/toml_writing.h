#pragma once
// Pieces of TOML as the export writes them.

#include <string>
#include <string_view>

namespace menutext {

// `text` (UTF-8) as a TOML string: a literal string ('...') where it can
// be one, else a basic string ("...") with its escapes.
std::string tomlString(std::string_view text);

// `name` as a TOML key: bare when it can be, else quoted.
std::string tomlKey(std::string_view name);

}  // namespace menutext
