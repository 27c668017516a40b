#pragma once
// The 43 records of MENU.CNF as bytes, and the configuration they hold,
// without any file: the writer's image of a configuration, and every field
// of an image as it stands in the file.

#include <string>
#include <vector>

#include "config/configuration.h"

namespace menucnf {

// Records 1-43 (5,504 bytes) holding `c`, version 2, as saveConfiguration
// writes them: texts cut or blank-padded to their fields, blanks between.
std::string encodeRecords(const config::Configuration& c);

// Fills every field of `c` from `image` (at least 5,504 bytes) as stored:
// titles and command lines as whole 32-byte fields, labels as their ten
// bytes, trailing blanks and all. The loader trims what it trims itself.
void decodeRecords(const std::string& image, config::Configuration& c);

// What keeps `records` (the first 43 records of a file, or all of a
// shorter one) from being a MENU.CNF this program writes and reads: too
// short for 43 records, a version above 2. Empty when it is sound.
std::vector<std::string> soundnessProblems(const std::string& records);

}  // namespace menucnf
