// The tmux harness itself: a session leaves nothing behind. Its socket is
// never in the system's tmux directory, and when the session goes, so do
// its socket directory and every process its pane started, even one that
// ignores the hang-up.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

// Alive and not a zombie waiting for a parent that does not reap.
bool running(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

class TmuxSession : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(TmuxSession, LeavesNoSocketAndNoProcessBehind) {
    tmux::ScratchDir scratch("torva-tmux-session");
    const fs::path pidFile = scratch.dir / "pid";
    fs::path socketDirectory;
    pid_t helper = 0;
    {
        // A helper in the background that ignores SIGHUP, as a careless
        // program might; the pane's own process sleeps.
        tmux::Session session("trap '' HUP; sleep 600 & echo $! >'" + pidFile.string() +
                              ".tmp'; mv '" + pidFile.string() + ".tmp' '" + pidFile.string() +
                              "'; exec sleep 600");
        ASSERT_TRUE(session.started()) << session.startError();
        ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(pidFile); }));
        helper = std::atoi(tmux::readFile(pidFile).c_str());
        ASSERT_GT(helper, 1);
        ASSERT_TRUE(running(helper));

        // The server's own word for where its socket is.
        socketDirectory = session.socketDirectory();
        const fs::path socket = session.display("#{socket_path}");
        const fs::path expected =
            socketDirectory / ("tmux-" + std::to_string(getuid())) / session.socketName();
        EXPECT_EQ(fs::weakly_canonical(socket), fs::weakly_canonical(expected));
        EXPECT_TRUE(fs::exists(socket)) << socket;
    }
    EXPECT_FALSE(running(helper)) << "the pane's helper " << helper << " outlived its server";
    EXPECT_FALSE(fs::exists(socketDirectory)) << socketDirectory;
}

}  // namespace
