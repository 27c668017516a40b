// How torva-signon is called, where its menu lives and which shell a login
// user is left at.

#include "signon/invocation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using signon::Invocation;
using Kind = signon::Invocation::Kind;

// A login is recognised by a "-" in front of the program name as well as by -l or --login. After
// "--" an argument starting with "-" is taken as the directory.
TEST(Invocation, FromShellsLoginsAndSshd) {
    struct Case {
        std::vector<std::string> args;
        Kind kind;
        bool login;
        std::string directory;
        // The command string comes first, then the arguments after it, in order. Rows without -c
        // expect it empty.
        std::vector<std::string> command = {};
    };
    const Case cases[] = {
        {{"torva-signon"}, Kind::Menu, false, ""},
        {{"/usr/bin/torva-signon", "/srv/menu"}, Kind::Menu, false, "/srv/menu"},
        {{"-torva-signon"}, Kind::Menu, true, ""},
        {{"torva-signon", "-l"}, Kind::Menu, true, ""},
        {{"torva-signon", "--login", "menu"}, Kind::Menu, true, "menu"},
        {{"torva-signon", "--", "-odd"}, Kind::Menu, false, "-odd"},
        {{"torva-signon", "-c", "echo hi"}, Kind::Command, false, "", {"echo hi"}},
        // su - USER -c ...: a login shell asked for one command.
        {{"-torva-signon", "-c", "scp -t /x", "a"}, Kind::Command, true, "", {"scp -t /x", "a"}},
        {{"torva-signon", "-h"}, Kind::Help, false, ""},
        {{"torva-signon", "-c"}, Kind::Wrong, false, ""},
        {{"torva-signon", "-x"}, Kind::Wrong, false, ""},
        {{"torva-signon", "a", "b"}, Kind::Wrong, false, "a"},
        {{"torva-signon", ""}, Kind::Wrong, false, ""},
    };
    for (const Case& c : cases) {
        const Invocation invocation = signon::parseInvocation(c.args);
        const std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(invocation.kind, c.kind) << what;
        EXPECT_EQ(invocation.login, c.login) << what;
        EXPECT_EQ(invocation.menuDirectory, c.directory) << what;
        EXPECT_EQ(invocation.command, c.command) << what;
        // A problem text is present exactly when the kind is Wrong, so callers can rely on having
        // something to print.
        EXPECT_EQ(invocation.problem.empty(), c.kind != Kind::Wrong) << what;
    }
}

// Not even root exists at first, so the first call has to create the missing parents too. The
// random suffix keeps test runs at the same time out of each other's directories.
TEST(Invocation, NamedMenuDirectoryIsCreatedWhenMissing) {
    std::random_device random;
    const fs::path root =
        fs::temp_directory_path() / ("torva-invocation-" + std::to_string(random()));
    Invocation invocation;
    invocation.menuDirectory = root / "new" / "menu";
    fs::path directory;
    std::string problem;
    EXPECT_TRUE(signon::prepareMenuDirectory(invocation, directory, problem)) << problem;
    EXPECT_EQ(directory, root / "new" / "menu");
    EXPECT_TRUE(fs::is_directory(directory));

    // A file in the way is named in the refusal.
    std::ofstream(root / "file") << "x";
    invocation.menuDirectory = root / "file";
    EXPECT_FALSE(signon::prepareMenuDirectory(invocation, directory, problem));
    // rfind with position 0 matches only at the start: the message must begin with the path,
    // whatever reason follows.
    EXPECT_EQ(problem.rfind((root / "file").string() + ": ", 0), 0u) << problem;
    fs::remove_all(root);
}

// An unset or empty name quietly gives /bin/sh. A name that was given but cannot be used gives
// /bin/sh with a warning: one without a path, a missing file, a directory, or the runner itself.
TEST(Invocation, PromptShellIsNeverTheRunnerItself) {
    // The test binary plays the runner. It is an existing executable with an absolute path, so
    // being the runner itself is what gets it refused.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    struct Case {
        const char* named;
        std::string shell;
        bool warned;
    };
    // Keeps the characters alive for the last row, which holds only a pointer to them.
    const std::string selfText = self.string();
    const Case cases[] = {
        {nullptr, "/bin/sh", false},         {"", "/bin/sh", false},
        {"/bin/sh", "/bin/sh", false},       {"sh", "/bin/sh", true},
        {"/no/such/shell", "/bin/sh", true}, {"/etc", "/bin/sh", true},
        {selfText.c_str(), "/bin/sh", true},
    };
    for (const Case& c : cases) {
        std::string warning;
        EXPECT_EQ(signon::promptShellFor(c.named, self, warning), c.shell)
            << (c.named ? c.named : "unset");
        EXPECT_EQ(!warning.empty(), c.warned) << (c.named ? c.named : "unset") << ": " << warning;
    }
}

}  // namespace
