#pragma once
// The target of a copy, completed from what was typed into a full DOS path.

#include <optional>
#include <string>

namespace diskmgr::commands {

// For a typed target of two characters or more:
// - a drive ("B:", "B:\SAVE"): as typed;
// - a name without "." or "\" ("SAVE"): in the root of the viewed disk;
// - a path from the root ("\SAVE\NEW.TXT"): on the viewed disk;
// - a file name with "." ("NEW.TXT"): in the viewed directory.
// Nothing for an invalid target: more than three characters after the last
// ".", a ":" first or beyond the second place, a "\" that does not lead.
std::optional<std::string> completeCopyTarget(const std::string& typed);

}  // namespace diskmgr::commands
