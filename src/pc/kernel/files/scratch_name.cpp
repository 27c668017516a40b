#include "pc/kernel/files/scratch_name.h"

#include <climits>
#include <cstring>
#include <iterator>

#include "pc/kernel/host/host_io.h"

namespace pc::kernel::files {

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// What the handler touches: set before it is installed, fixed in size.
struct NotedName {
    volatile sig_atomic_t noted = 0;
    int directory = -1;
    char name[NAME_MAX + 1] = {};
    struct sigaction previous[std::size(endingSignals)] = {};
    bool replaced[std::size(endingSignals)] = {};
};
NotedName scratch;

sigset_t endingSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : endingSignals) sigaddset(&set, s);
    return set;
}

void onEndingSignal(int signal) {
    if (scratch.noted) {
        scratch.noted = 0;
        host::hostUnlinkAtInSignal(scratch.directory, scratch.name);
    }
    // As before us: the signal comes again once this handler returns.
    for (size_t i = 0; i < std::size(endingSignals); ++i)
        if (endingSignals[i] == signal && scratch.replaced[i]) {
            sigaction(signal, &scratch.previous[i], nullptr);
            scratch.replaced[i] = false;
        }
    raise(signal);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t set = endingSet();
    pthread_sigmask(SIG_BLOCK, &set, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void noteScratchName(int directory, const std::string& name) {
    scratch.directory = directory;
    std::strncpy(scratch.name, name.c_str(), sizeof scratch.name - 1);
    scratch.noted = 1;
    struct sigaction ours {};
    ours.sa_handler = onEndingSignal;
    ours.sa_mask = endingSet();
    for (size_t i = 0; i < std::size(endingSignals); ++i) {
        int s = endingSignals[i];
        scratch.replaced[i] = false;
        if (sigaction(s, nullptr, &scratch.previous[i]) != 0) continue;
        // A signal the process was told to ignore stays ignored: it ends nothing.
        if (!(scratch.previous[i].sa_flags & SA_SIGINFO) &&
            scratch.previous[i].sa_handler == SIG_IGN)
            continue;
        scratch.replaced[i] = sigaction(s, &ours, nullptr) == 0;
    }
}

void forgetScratchName() {
    scratch.noted = 0;
    for (size_t i = 0; i < std::size(endingSignals); ++i)
        if (scratch.replaced[i]) {
            sigaction(endingSignals[i], &scratch.previous[i], nullptr);
            scratch.replaced[i] = false;
        }
}

}  // namespace pc::kernel::files
