// The Debian package as `make deb` builds it (CPack, from this build): its
// maintainer scripts keep torva-signon in /etc/shells, and it carries the
// copyright and the changelog.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string output;
};

// `args` (args[0] looked up on PATH) with `env` added, stdin from
// /dev/null, stdout and stderr collected.
Ran runProgram(const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env = {}) {
    Ran ran;
    int out[2];
    if (pipe(out) != 0) return ran;
    pid_t pid = fork();
    if (pid < 0) return ran;
    if (pid == 0) {
        int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) ran.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ran;
}

bool onPath(const char* program) {
    return runProgram({"sh", "-c", std::string("command -v ") + program}).status == 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Package : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps"})
            if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (dpkg-dev)";
        std::string pattern = (fs::temp_directory_path() / "torva-package-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Ran built = runProgram({"cpack", "-G", "DEB", "--config",
                                std::string(TORVA_BUILD_DIR) + "/CPackConfig.cmake", "-B",
                                (dir / "out").string()});
        ASSERT_EQ(built.status, 0) << built.output;
        for (const auto& entry : fs::directory_iterator(dir / "out"))
            if (entry.path().extension() == ".deb") deb = entry.path();
        ASSERT_FALSE(deb.empty()) << built.output;
        Ran control = runProgram({"dpkg-deb", "-e", deb.string(), (dir / "control").string()});
        ASSERT_EQ(control.status, 0) << control.output;
    }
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
        Ran ran = runProgram({(dir / "control" / script).string(), argument},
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
        EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none);
    }
    EXPECT_EQ(shellCalls("postinst", "configure"), "add-shell /usr/bin/torva-signon\n");
    EXPECT_EQ(shellCalls("postrm", "remove"), "remove-shell /usr/bin/torva-signon\n");
    EXPECT_EQ(shellCalls("postrm", "purge"), "remove-shell /usr/bin/torva-signon\n");
    // An upgrade keeps it: the new version's postinst would only add it again.
    EXPECT_EQ(shellCalls("postrm", "upgrade"), "");
    EXPECT_EQ(shellCalls("postinst", "abort-upgrade"), "");

    // The files, beside the programs.
    Ran listing = runProgram({"dpkg-deb", "-c", deb.string()});
    ASSERT_EQ(listing.status, 0) << listing.output;
    for (const char* file :
         {"./usr/bin/torva", "./usr/bin/torva-signon", "./usr/share/man/man1/torva.1.gz",
          "./usr/share/doc/torva/copyright", "./usr/share/doc/torva/changelog.gz"})
        EXPECT_NE(listing.output.find(std::string(file) + "\n"), std::string::npos)
            << file << " missing:\n"
            << listing.output;
    Ran version = runProgram({"dpkg-deb", "-f", deb.string(), "Version"});
    EXPECT_EQ(version.output, std::string(TORVA_VERSION) + "\n");
    // The changelog's last entry is this version.
    ASSERT_EQ(runProgram({"dpkg-deb", "-x", deb.string(), (dir / "files").string()}).status, 0);
    Ran changelog =
        runProgram({"gzip", "-dc", (dir / "files/usr/share/doc/torva/changelog.gz").string()});
    EXPECT_EQ(changelog.output.rfind(std::string("torva (") + TORVA_VERSION + ") ", 0), 0u)
        << changelog.output;
    EXPECT_FALSE(readFile(dir / "files/usr/share/doc/torva/copyright").empty());
}

}  // namespace
