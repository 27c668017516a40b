// What the presenter sends once the first screen stands: the cells that
// changed since the last draw and nothing else, read on a pseudo-terminal
// of 80 x 25. A clock's tick is its changed digits; cells far apart go out
// alone; a cell written and put back, or a text written again unchanged,
// sends nothing.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/machine/registers.h"
#include "pc/pc.h"
#include "pc/terminal/terminal.h"

namespace {

using namespace std::chrono_literals;

void put(int row, int column, const std::string& text) {
    pc::Machine& m = pc::machine();
    for (size_t i = 0; i < text.size(); ++i) {
        auto offset =
            static_cast<uint16_t>(((row - 1) * 80 + (column - 1 + static_cast<int>(i))) * 2);
        m.pokeWord(m.videoSegment(), offset,
                   static_cast<uint16_t>(0x0700 | static_cast<uint8_t>(text[i])));
    }
}

void waitForAKey() {
    pc::CpuRegisters r;
    r.ax = 0x0000;
    pc::machine().interrupt(0x16, r);
}

// The screen, then after each key one change, shown while the next key is awaited.
int changeAfterEachKey() {
    put(1, 1, "FIRST");
    put(2, 8, "10:00:09");
    put(25, 1, "LAST");
    waitForAKey();
    put(2, 8, "10:00:10");  // the clock's tick: two digits change
    waitForAKey();
    put(1, 1, "X");  // the top left and the bottom right but one
    put(25, 79, "Y");
    waitForAKey();
    put(5, 5, "Z");  // written and put back
    put(5, 5, " ");
    put(25, 1, "LAST");  // written again as it stands
    waitForAKey();
    put(3, 3, "M");
    waitForAKey();
    return 0;
}

// What the terminal shows of `bytes`: the cells' text, without the
// escape sequences and control bytes around it.
std::string shownText(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1B && i + 1 < bytes.size()) {
            char kind = bytes[++i];
            if (kind == '[') {
                while (i + 1 < bytes.size() && !(bytes[i + 1] >= 0x40 && bytes[i + 1] <= 0x7E)) ++i;
                ++i;  // the final byte
            } else if (kind == '(' || kind == ')') {
                ++i;  // the character set's name
            }
            continue;
        }
        if (c >= 0x20 && c != 0x7F) text.push_back(static_cast<char>(c));
    }
    return text;
}

class PresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("TORVA_MOUSE", "0", 1);
            unsetenv("NO_COLOR");
            unsetenv("TORVA_TRACE");
            _exit(pc::terminal::runOnTerminal("presenter", pc::booted(changeAfterEachKey)));
        }
    }
    void TearDown() override {
        if (pid_ <= 0) return;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        close(master_);
    }

    // What comes until the terminal has been quiet for a while.
    std::string readUntilQuiet() {
        std::string got;
        char buffer[4096];
        const auto until = std::chrono::steady_clock::now() + 10s;
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 300) <= 0 || std::chrono::steady_clock::now() > until) return got;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return got;
            got.append(buffer, static_cast<size_t>(n));
        }
    }
    std::string answerTo(const char* key) {
        [[maybe_unused]] ssize_t sent = write(master_, key, 1);
        return readUntilQuiet();
    }

    pid_t pid_ = -1;
    int master_ = -1;
};

TEST_F(PresenterTest, SendsOnlyTheCellsThatChanged) {
    const std::string first = shownText(readUntilQuiet());
    ASSERT_NE(first.find("10:00:09"), std::string::npos) << first;
    ASSERT_NE(first.find("LAST"), std::string::npos) << first;

    EXPECT_EQ(shownText(answerTo("a")), "10") << "the clock's tick";
    EXPECT_EQ(shownText(answerTo("b")), "XY") << "two cells rows apart";
    EXPECT_EQ(answerTo("c"), "") << "nothing changed on the screen";
    EXPECT_EQ(shownText(answerTo("d")), "M");
    answerTo("e");
    int status = 0;
    ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
    pid_ = -1;
    close(master_);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
