/*
 * Makes and recognises the hidden names, and keeps the one noted name that a signal handler
 * unlinks. Ordinary code and the handler share the NotedName record, so the caller holds the
 * signals around both noting and forgetting. Noting saves the earlier signal actions and installs
 * the handler; forgetting puts them back.
 */
#include "pc/kernel/files/scratch_name.h"

#include <sys/random.h>

#include <cstring>
#include <iterator>

#include "pc/kernel/files/files_state.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/host/installed.h"

namespace pc::kernel::files {

namespace {

constexpr std::string_view prefix = ".torva-";
constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t randomLetters = 12;

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// `previous` and `replaced` in NotedName are indexed in step with this table.
static_assert(std::size(endingSignals) == endingSignalCount);

NotedName& noted() {
    return host::Installed<FilesState>::record().scratch;
}

sigset_t endingSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : endingSignals) sigaddset(&set, s);
    return set;
}

// Installed only while a name is noted, so only while the kernel is; were
// it not, the signal would end the process as by default.
void onEndingSignal(int signal) {
    FilesState* files = host::Installed<FilesState>::recordIfAny();
    if (!files) {
        ::signal(signal, SIG_DFL);
        // The signal is blocked while its own handler runs, so the raised one stays pending until
        // the return and then meets the action just set.
        raise(signal);
        return;
    }
    NotedName& scratch = files->scratch;
    if (scratch.noted) {
        // Cleared first, so that another ending signal does not unlink the name again.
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

std::string hiddenName() {
    unsigned char bytes[randomLetters] = {};
    size_t got = 0;
    // getrandom may give fewer bytes than asked, or fail when interrupted; the loop goes on until
    // all twelve are filled.
    while (got < sizeof bytes) {
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) got += static_cast<size_t>(n);
    }
    std::string name(prefix);
    // The array's closing NUL is left out, giving 36 letters: byte 40 becomes index 4, "e".
    for (unsigned char b : bytes) name += letters[b % (sizeof letters - 1)];
    return name;
}

bool isHiddenNameOfOurs(std::string_view name) {
    if (name.size() != prefix.size() + randomLetters || name.substr(0, prefix.size()) != prefix)
        return false;
    return name.substr(prefix.size()).find_first_not_of(letters) == std::string_view::npos;
}

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t set = endingSet();
    // The earlier mask is kept whole, so an inner hold ends with the outer one still blocking.
    pthread_sigmask(SIG_BLOCK, &set, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void noteScratchName(int directory, const std::string& name) {
    NotedName& scratch = noted();
    scratch.directory = directory;
    // The last byte is never written and stays NUL from the record's initial state.
    std::strncpy(scratch.name, name.c_str(), sizeof scratch.name - 1);
    scratch.noted = 1;
    struct sigaction ours {};
    ours.sa_handler = onEndingSignal;
    // All four are blocked during the handler, so one ending signal cannot interrupt another's
    // clean-up.
    ours.sa_mask = endingSet();
    for (size_t i = 0; i < std::size(endingSignals); ++i) {
        int s = endingSignals[i];
        scratch.replaced[i] = false;
        // A second note without a forget between would save our own handler as the previous one.
        if (sigaction(s, nullptr, &scratch.previous[i]) != 0) continue;
        // A signal the process was told to ignore stays ignored: it ends nothing.
        if (!(scratch.previous[i].sa_flags & SA_SIGINFO) &&
            scratch.previous[i].sa_handler == SIG_IGN)
            continue;
        scratch.replaced[i] = sigaction(s, &ours, nullptr) == 0;
    }
}

void forgetScratchName() {
    noted().forget();
}

// Clearing `replaced` makes a repeated call, such as the destructor's, leave the handlers alone.
void NotedName::forget() {
    noted = 0;
    for (size_t i = 0; i < std::size(endingSignals); ++i)
        if (replaced[i]) {
            sigaction(endingSignals[i], &previous[i], nullptr);
            replaced[i] = false;
        }
}

}  // namespace pc::kernel::files
