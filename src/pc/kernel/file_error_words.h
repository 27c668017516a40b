#pragma once
// The words DOS gives the file errors every message names alike.

#include <optional>
#include <string>

namespace pc::kernel {

// 2 "File not found", 3 "Path not found", 4 "Too many open files",
// 5 "Access denied"; nothing for another code, whose words differ from one
// message to another.
std::optional<std::string> fileErrorWords(int dosError);

}  // namespace pc::kernel
