// The Debian package as `make deb` builds it (CPack, from this build): its
// maintainer scripts keep torva-signon in /etc/shells, and it carries the
// copyright and the changelog.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The shell looks the program up without running it; a nonzero status means it was not found.
bool onPath(const char* program) {
    return support::runProgram({"sh", "-c", std::string("command -v ") + program}, true).status ==
           0;
}

// A file that cannot be opened reads as "", which shellCalls relies on when a script called
// neither tool.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// SetUp builds the package in a scratch directory and unpacks its control files; the test then
// runs the scripts from there and inspects the package itself through dpkg-deb.
class Package : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here returns from SetUp and keeps the test body from running, but TearDown still
        // follows.
        for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps"})
            if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (dpkg-dev)";
        std::string pattern = (fs::temp_directory_path() / "torva-package-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so pattern is only usable as a path
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        support::Result built = support::runProgram(
            {"cpack", "-G", "DEB", "--config", std::string(TORVA_BUILD_DIR) + "/CPackConfig.cmake",
             "-B", (dir / "out").string()},
            true);
        ASSERT_EQ(built.status, 0) << built.output;
        // Found by its extension, so the test need not know how CPack names the file.
        for (const auto& entry : fs::directory_iterator(dir / "out"))
            if (entry.path().extension() == ".deb") deb = entry.path();
        ASSERT_FALSE(deb.empty()) << built.output;
        support::Result control =
            support::runProgram({"dpkg-deb", "-e", deb.string(), (dir / "control").string()}, true);
        ASSERT_EQ(control.status, 0) << control.output;
    }
    // dir is still empty after a skip, and then there is nothing to remove. The error code keeps a
    // failed removal from throwing.
    void TearDown() override {
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }

    // A maintainer script run with `argument`, add-shell and remove-shell
    // stand-ins first on the PATH: what they were asked, one call a line.
    std::string shellCalls(const char* script, const char* argument) {
        fs::path fake = dir / "fake";
        fs::create_directories(fake);
        for (const char* tool : {"add-shell", "remove-shell"}) {
            std::ofstream(fake / tool) << "#!/bin/sh\necho " << tool << " \"$@\" >> '"
                                       << (dir / "calls").string() << "'\n";
            fs::permissions(fake / tool, fs::perms::owner_all);
        }
        fs::remove(dir / "calls");
        support::Result ran =
            support::runProgram({(dir / "control" / script).string(), argument}, true,
                                {{"PATH", fake.string() + ":" + std::getenv("PATH")}});
        EXPECT_EQ(ran.status, 0) << script << " " << argument << ": " << ran.output;
        return readFile(dir / "calls");
    }

    fs::path dir, deb;
};

// One build of the package (it takes seconds) for both.
TEST_F(Package, KeepsTorvaSignOnInEtcShellsAndCarriesCopyrightAndChangelog) {
    for (const char* script : {"postinst", "postrm"}) {
        fs::path path = dir / "control" / script;
        ASSERT_TRUE(fs::exists(path)) << script;
        // shellCalls starts the scripts by their path, which needs this permission.
        EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none);
    }
    EXPECT_EQ(shellCalls("postinst", "configure"), "add-shell /usr/bin/torva-signon\n");
    EXPECT_EQ(shellCalls("postrm", "remove"), "remove-shell /usr/bin/torva-signon\n");
    EXPECT_EQ(shellCalls("postrm", "purge"), "remove-shell /usr/bin/torva-signon\n");
    // An upgrade keeps it: the new version's postinst would only add it again.
    EXPECT_EQ(shellCalls("postrm", "upgrade"), "");
    // dpkg passes this argument when an upgrade is called off; as postrm left the entry in place
    // for "upgrade", there is nothing to add.
    EXPECT_EQ(shellCalls("postinst", "abort-upgrade"), "");

    // The files, beside the programs.
    support::Result listing = support::runProgram({"dpkg-deb", "-c", deb.string()}, true);
    ASSERT_EQ(listing.status, 0) << listing.output;
    // The newline after each name matters: without it "./usr/bin/torva" would also be found in the
    // line of "./usr/bin/torva-signon".
    for (const char* file :
         {"./usr/bin/torva", "./usr/bin/torva-signon", "./usr/share/man/man1/torva.1.gz",
          "./usr/share/doc/torva/copyright", "./usr/share/doc/torva/changelog.gz"})
        EXPECT_NE(listing.output.find(std::string(file) + "\n"), std::string::npos)
            << file << " missing:\n"
            << listing.output;
    // Asked for a single field, dpkg-deb prints its value without the field's name.
    support::Result version =
        support::runProgram({"dpkg-deb", "-f", deb.string(), "Version"}, true);
    EXPECT_EQ(version.output, std::string(TORVA_VERSION) + "\n");
    // The changelog's last entry is this version.
    ASSERT_EQ(support::runProgram({"dpkg-deb", "-x", deb.string(), (dir / "files").string()}, true)
                  .status,
              0);
    // A Debian changelog has its newest entry on top, so the text must start with this version;
    // rfind from position 0 matches only there.
    support::Result changelog = support::runProgram(
        {"gzip", "-dc", (dir / "files/usr/share/doc/torva/changelog.gz").string()}, true);
    EXPECT_EQ(changelog.output.rfind(std::string("torva (") + TORVA_VERSION + ") ", 0), 0u)
        << changelog.output;
    // Fails for a missing file as well as an empty one, since both read as "".
    EXPECT_FALSE(readFile(dir / "files/usr/share/doc/torva/copyright").empty());
}

}  // namespace
