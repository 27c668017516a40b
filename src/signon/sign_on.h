#pragma once
// torva-signon: the sign-on batch. Changes to the menu's directory, runs
// torva, then runs the NEXT.BAT it wrote; a line of that batch that starts
// the sign-on batch again brings the menu back.

#include <filesystem>
#include <map>

#include "signon/batch_runner.h"

namespace signon {

struct SignOnOptions {
    std::filesystem::path menuDirectory;
    std::filesystem::path torvaProgram;
    std::map<char, std::filesystem::path> drives;  // empty: from the environment
    BatchContext batch;
};

// 0 when a batch ends without starting the menu again; 1 when torva stopped
// with a fatal error (its own message is on stderr) or could not be run.
int runSignOn(const SignOnOptions& options);

}  // namespace signon
