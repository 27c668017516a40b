// The programs' options from outside, on a pseudo-terminal as a user
// types them: --help and --version answer on stdout with status 0 and
// nothing else reaches the terminal; any other argument to torva gives one
// line of usage on stderr and status 2, and a wrong option of any of the
// three programs one line. No file is written either way.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string terminal;  // what reached the terminal (stdout), as the line sends it
    std::string errors;    // stderr, a pipe of its own
};

// `program` with `args` on a new pseudo-terminal, in `directory`, with HOME
// and XDG_CONFIG_HOME there too.
Ran run(const std::string& program, const std::vector<std::string>& args,
        const fs::path& directory) {
    Ran ran;
    int errors[2];
    if (pipe(errors) != 0) return ran;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return ran;
    if (pid == 0) {
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(errors[1]);
        // Output as it is: no CR added to each LF.
        termios modes{};
        tcgetattr(STDOUT_FILENO, &modes);
        modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
        if (chdir(directory.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        setenv("HOME", directory.c_str(), 1);
        setenv("XDG_CONFIG_HOME", directory.c_str(), 1);
        std::string path = std::string(TORVA_BIN_DIR) + "/" + program;
        std::vector<char*> argv{path.data()};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(errors[1]);
    char buffer[4096];
    for (int fd : {master, errors[0]}) {
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) break;
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            (fd == master ? ran.terminal : ran.errors).append(buffer, static_cast<size_t>(n));
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    close(errors[0]);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ran;
}

class Options : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torva-options-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    bool empty() const { return fs::is_empty(dir); }
    fs::path dir;
};

TEST_F(Options, HelpAndVersionAnswerWithoutTheTerminalOrAFile) {
    for (const char* program : {"torva", "torva-signon"}) {
        SCOPED_TRACE(program);
        Ran help = run(program, {"--help"}, dir);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.errors, "");
        EXPECT_EQ(help.terminal.rfind(std::string("usage: ") + program + " ", 0), 0u)
            << help.terminal;
        EXPECT_NE(help.terminal.find("--version"), std::string::npos) << help.terminal;
        // Text alone: no escape sequence, nothing of the screen.
        EXPECT_EQ(help.terminal.find('\033'), std::string::npos) << help.terminal;

        Ran version = run(program, {"--version"}, dir);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.errors, "");
        EXPECT_EQ(version.terminal, std::string(program) + " " + TORVA_VERSION + "\n");
        EXPECT_TRUE(empty());
    }
}

TEST_F(Options, AnyOtherArgumentToTorvaIsOneLineOfUsageAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string shown;
    };
    const Case cases[] = {
        {{"-h"}, "-h"},
        {{"--verbose"}, "--verbose"},
        {{"MENU.CNF"}, "MENU.CNF"},
        {{"--help", "extra"}, "extra"},
        {{""}, ""},
        // Control bytes from outside never drive the terminal.
        {{"\033]2;owned\a"}, "\\x1B]2;owned\\x07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Ran wrong = run("torva", c.args, dir);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.terminal, "");
        EXPECT_EQ(wrong.errors, "torva: unknown argument \"" + c.shown +
                                    "\"; usage: torva [--help | --version]\n");
        EXPECT_TRUE(empty());
    }
}

TEST_F(Options, SignOnShowsControlBytesOfAWrongOptionEscaped) {
    Ran wrong = run("torva-signon", {"--\033[2J"}, dir);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.errors, "torva-signon: unknown option --\\x1B[2J; try --help\n");
    EXPECT_TRUE(empty());
}

TEST_F(Options, AWrongOptionIsOneLineAndStatusTwoForEveryProgram) {
    struct Case {
        const char* program;
        std::string said;
    };
    const Case cases[] = {
        {"torva", "torva: unknown argument \"--bogus\"; usage: torva [--help | --version]\n"},
        {"torva-signon", "torva-signon: unknown option --bogus; try --help\n"},
        {"torva-menu", "torva-menu: unknown option --bogus; try --help\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Ran wrong = run(c.program, {"--bogus"}, dir);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.terminal, "");
        EXPECT_EQ(wrong.errors, c.said);
        EXPECT_TRUE(empty());
    }
}

}  // namespace
