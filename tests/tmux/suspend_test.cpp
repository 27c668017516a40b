// Ctrl-Z typed, as in less, mc and dialog: under a shell with job control
// (bash -i) torva stops, and so does torva-signon with it, the shell says
// so and shows its screen; fg brings the menu back, whole. torva-signon as
// a login shell has no shell to go back to: Ctrl-Z does nothing there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tmux/first_start.h"
#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string binDir = TORVA_BIN_DIR;

// The state letter (R, S, T ...) of the process named `name` in the session
// `session` heads; 0 when there is none.
char stateOf(const std::string& name, pid_t session) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (stat.substr(open + 1, close - open - 1) != name) continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        long parent = 0, group = 0, sid = 0;
        if (fields >> state >> parent >> group >> sid && sid == session) return state;
    }
    return 0;
}

class Suspend : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
        if (!fs::exists(binDir + "/torva")) GTEST_SKIP() << "torva is not built";
        fs::create_directories(scratch.dir / "menu");
    }
    // An interactive bash in the pane; `line` typed into it.
    void start(const std::string& line) {
        session.emplace("exec bash --norc --noprofile -i");
        ASSERT_TRUE(session->started()) << session->startError();
        pane = std::stoi(session->display("#{pane_pid}"));
        session->sendText("cd '" + (scratch.dir / "menu").string() + "' && " + line);
        session->sendKey("Enter");
    }
    bool stateBecomes(const std::string& name, char state) const {
        return tmux::Session::waitUntil([&] { return stateOf(name, pane) == state; });
    }
    bool menuShown() const {
        return tmux::Session::waitUntil([&] {
            return session->display("#{alternate_on}") == "1" &&
                   session->capture().find("F10 DOS") != std::string::npos;
        });
    }

    tmux::ScratchDir scratch{"torva-suspend"};
    std::optional<tmux::Session> session;
    pid_t pane = 0;
};

// The processes that must stop, and the line that starts them.
struct Stopped {
    const char* name;
    std::string line;
    std::vector<std::string> stopping;
};

class SuspendUnderAShell : public Suspend, public ::testing::WithParamInterface<Stopped> {};

TEST_P(SuspendUnderAShell, CtrlZStopsTheJobAndFgBringsTheMenuBack) {
    const Stopped& c = GetParam();
    start(c.line);
    if (HasFatalFailure()) return;
    tmux::passHelpPages(*session);
    if (HasFatalFailure()) return;
    EXPECT_EQ(session->display("#{mouse_standard_flag}"), "1");

    session->sendKey("C-z");
    for (const std::string& name : c.stopping)
        EXPECT_TRUE(stateBecomes(name, 'T')) << name << " " << stateOf(name, pane);
    EXPECT_TRUE(session->waitForText("Stopped")) << session->capture();
    EXPECT_EQ(session->display("#{alternate_on} #{mouse_standard_flag}"), "0 0");

    session->sendText("fg");
    session->sendKey("Enter");
    for (const std::string& name : c.stopping)
        EXPECT_TRUE(tmux::Session::waitUntil([&] { return stateOf(name, pane) != 'T'; })) << name;
    EXPECT_TRUE(menuShown()) << session->capture();
    EXPECT_EQ(session->display("#{mouse_standard_flag}"), "1");
    // And it goes on as before: F1 shows the help.
    session->sendKey("F1");
    EXPECT_TRUE(session->waitForText("HELP Screen")) << session->capture();
}

INSTANTIATE_TEST_SUITE_P(Programs, SuspendUnderAShell,
                         ::testing::Values(Stopped{"torva", "'" + binDir + "/torva'", {"torva"}},
                                           Stopped{"signon",
                                                   "'" + binDir + "/torva-signon' .",
                                                   {"torva-signon", "torva"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Suspend, AsALoginShellCtrlZDoesNothing) {
    start("'" + binDir + "/torva-signon' -l .");
    if (HasFatalFailure()) return;
    tmux::passHelpPages(*session);
    if (HasFatalFailure()) return;
    session->sendKey("C-z");
    session->sendKey("F1");  // a key after it acts as ever
    EXPECT_TRUE(session->waitForText("HELP Screen")) << session->capture();
    EXPECT_EQ(session->display("#{alternate_on}"), "1");
    EXPECT_EQ(session->capture().find("Stopped"), std::string::npos) << session->capture();
    EXPECT_NE(stateOf("torva", pane), 'T');
    EXPECT_NE(stateOf("torva-signon", pane), 'T');
}

}  // namespace
