// A copy over an existing file, killed at pseudo-random moments in a child
// process: after SIGKILL the target is the old file or the whole new one
// and nothing new is named beside it (the fallback's scratch file is the
// documented exception); after SIGTERM, nothing new at all.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "exec_call.h"
#include "pc/kernel/host/fault_injection.h"
#include "support/pc_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using support::readHostFile;
using support::writeHostFile;

std::string pattern(size_t bytes, char first) {
    std::string text(bytes, first);
    for (size_t i = 0; i < bytes; i += 4096) text[i] = static_cast<char>('a' + (i / 4096) % 26);
    return text;
}

class KilledCopy : public support::PcFixture {
  protected:
    void SetUp() override {
        PcFixture::SetUp();
        fs::create_directory(dir / "WORK");
        writeHostFile(dir / "BIG.DAT", fresh);
        kerneltest::shrinkProgramMemory();
    }

    // The copy the child makes; its return code.
    static int copy() {
        if (kerneltest::execProgram("\\COMMAND.COM", "/c copy BIG.DAT WORK\\T.DAT >nul").carry)
            return 2;
        pc::CpuRegisters code;
        code.ax = 0x4D00;
        pc::machine().interrupt(0x21, code);
        return code.al();
    }

    // Starts the copy in a child, sends `signal` after `delay`, and gives
    // the child's status. With `ownHandler` the child has a handler of its
    // own for the signal, as the terminal's that puts the terminal back: it
    // notes that it ran, then ends the child as the signal would.
    int killedAfter(std::chrono::microseconds delay, int signal, bool ownHandler) {
        // The moment counts from the start of the copy: the child says when
        // it is ready to begin.
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            // SIGQUIT would leave a core file.
            struct rlimit noCore {};
            ::setrlimit(RLIMIT_CORE, &noCore);
            if (ownHandler) {
                handlerNote =
                    ::open((dir / "handled").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
                struct sigaction action {};
                action.sa_handler = [](int s) {
                    [[maybe_unused]] ssize_t n = ::write(handlerNote, "x", 1);
                    ::signal(s, SIG_DFL);
                    ::raise(s);
                };
                ::sigaction(signal, &action, nullptr);
            }
            [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
            ::close(ready[1]);
            ::_exit(copy());
        }
        ::close(ready[1]);
        char byte = 0;
        [[maybe_unused]] ssize_t n = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(delay);
        ::kill(child, signal);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0) {
        }
        return status;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir / "WORK"))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // How long one copy takes here, in microseconds.
    long timeOneCopy() {
        writeHostFile(dir / "WORK" / "T.DAT", old);
        const auto start = Clock::now();
        EXPECT_EQ(copy(), 0);
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }

    struct Tally {
        int kills = 0, finished = 0, old = 0, fresh = 0, scratch = 0, hidden = 0;
    };

    // `rounds` kills of the copy at moments spread over its length. A name
    // left beside the target is allowed only as `allowed` says.
    enum class Leftover { none, hiddenLink, scratchFile };
    Tally killRepeatedly(int signal, int rounds, Leftover allowed, bool ownHandler = false) {
        const long length = std::max(timeOneCopy(), 2000L);
        std::mt19937 random(18);
        std::uniform_int_distribution<long> moment(0, length + length / 4);
        Tally tally;
        for (int i = 0; i < rounds; ++i) {
            writeHostFile(dir / "WORK" / "T.DAT", old);
            fs::remove(dir / "handled");
            const int status =
                killedAfter(std::chrono::microseconds(moment(random)), signal, ownHandler);
            if (WIFSIGNALED(status)) {
                EXPECT_EQ(WTERMSIG(status), signal);
                EXPECT_EQ(fs::exists(dir / "handled"), ownHandler) << "round " << i;
                ++tally.kills;
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy failed";
                ++tally.finished;
            }
            const std::string now = readHostFile(dir / "WORK" / "T.DAT");
            const bool isOld = now == old, isNew = now == fresh;
            EXPECT_TRUE(isOld || isNew) << "a target of " << now.size() << " bytes, round " << i;
            tally.old += isOld;
            tally.fresh += isNew;
            for (const std::string& name : names()) {
                if (name == "T.DAT") continue;
                const fs::path left = dir / "WORK" / name;
                const bool ours = name.rfind(".torva-", 0) == 0 && name.size() == 19;
                if (ours && allowed == Leftover::scratchFile) {
                    ++tally.scratch;
                } else if (ours && allowed == Leftover::hiddenLink && isOld &&
                           readHostFile(left) == fresh) {
                    // Killed between the link and the rename: the whole new file.
                    ++tally.hidden;
                } else {
                    ADD_FAILURE() << "left behind: " << name << ", round " << i;
                }
                fs::remove(left);
            }
        }
        return tally;
    }

    static inline int handlerNote = -1;
    const std::string old = pattern(1024 * 1024, 'o');
    const std::string fresh = pattern(2 * 1024 * 1024, 'n');
};

TEST_F(KilledCopy, SigkillLeavesTheOldFileOrTheNew) {
    Tally tally = killRepeatedly(SIGKILL, 30, Leftover::hiddenLink);
    std::printf("SIGKILL, unnamed file: %d kills, %d finished; %d old, %d new; %d hidden links\n",
                tally.kills, tally.finished, tally.old, tally.fresh, tally.hidden);
    EXPECT_GT(tally.kills, 10);
    EXPECT_GT(tally.old, 5);

    pc::kernel::host::refuseUnnamedFiles(EOPNOTSUPP);
    tally = killRepeatedly(SIGKILL, 15, Leftover::scratchFile);
    std::printf("SIGKILL, scratch name: %d kills, %d finished; %d old, %d new; %d scratch files\n",
                tally.kills, tally.finished, tally.old, tally.fresh, tally.scratch);
    EXPECT_GT(tally.kills, 4);
}

TEST_F(KilledCopy, SigtermLeavesNothingBehind) {
    for (int noUnnamedFiles : {0, EOPNOTSUPP}) {
        SCOPED_TRACE(noUnnamedFiles ? "scratch name" : "unnamed file");
        pc::kernel::host::refuseUnnamedFiles(noUnnamedFiles);
        const Tally tally = killRepeatedly(SIGTERM, 20, Leftover::none);
        std::printf("SIGTERM, %s: %d kills, %d finished; %d old, %d new\n",
                    noUnnamedFiles ? "scratch name" : "unnamed file", tally.kills, tally.finished,
                    tally.old, tally.fresh);
        EXPECT_GT(tally.kills, 6);
    }
}

// The other signals that end the program on request do as SIGTERM does, and
// a handler of the program's own (the terminal's) still runs before the end.
TEST_F(KilledCopy, EveryEndingSignalRemovesTheScratchName) {
    pc::kernel::host::refuseUnnamedFiles(EOPNOTSUPP);
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        for (bool ownHandler : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (ownHandler ? ", own handler" : ""));
            // On a loaded machine the signal may come after the copy has
            // ended: a few more rounds then, until two kills are seen.
            int kills = 0;
            for (int tries = 0; tries < 5 && kills < 2; ++tries)
                kills += killRepeatedly(signal, 6, Leftover::none, ownHandler).kills;
            EXPECT_GT(kills, 1);
        }
}

}  // namespace
