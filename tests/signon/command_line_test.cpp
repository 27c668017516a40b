// The real torva-signon as sshd, scp and su call a login shell: "-c
// COMMAND" runs the command with /bin/sh and ends with its status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Ran {
    int status = -1;
    std::string output;
};

// torva-signon with `argv` (argv[0] as given), its stdin from /dev/null.
Ran runSignOn(const std::vector<std::string>& argv) {
    const std::string program = std::string(TORVA_BIN_DIR) + "/torva-signon";
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(program.c_str(), args.data());
        _exit(126);
    }
    close(out[1]);
    Ran ran;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        ran.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ran;
}

TEST(CommandLine, DashCRunsTheCommandWithItsStatus) {
    for (const char* argv0 : {"torva-signon", "-torva-signon"}) {
        SCOPED_TRACE(argv0);
        Ran hi = runSignOn({argv0, "-c", "echo hi"});
        EXPECT_EQ(hi.status, 0);
        EXPECT_EQ(hi.output, "hi\n");
        Ran failed = runSignOn({argv0, "-c", "echo \"$0 $1\"; exit 3", "name", "arg"});
        EXPECT_EQ(failed.status, 3);
        EXPECT_EQ(failed.output, "name arg\n");
    }
    EXPECT_EQ(runSignOn({"torva-signon", "-c"}).status, 2);
    EXPECT_EQ(runSignOn({"torva-signon", "--what"}).status, 2);
}

}  // namespace
