#pragma once
// The one name an unfinished replacement (file_replacement.h) may have in
// a directory, and the signals that end the process on request (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT).
//
// The name is ".torva-" and twelve random letters and digits: hidden, and
// no DOS program can spell it.
//
// A name is made and noted, or given up and forgotten, while those signals
// are held back (EndingSignalsHeld), so that a signal never finds a name
// that is not noted, nor a noted name that is gone or not ours. While a
// name is noted, a handler of ours removes it when such a signal comes,
// then lets whatever handled the signal before (the terminal's restoring
// handler, or the default end) have it. Everything the handler does is
// async-signal-safe. SIGKILL cannot be caught: a name noted then stays.

#include <signal.h>

#include <climits>
#include <string>
#include <string_view>

namespace pc::kernel::files {

// A fresh hidden name of the replace step's own.
std::string hiddenName();
// Whether `name` is one (".torva-" and twelve of a-z, 0-9).
bool isHiddenNameOfOurs(std::string_view name);

// Holds the ending signals back while it lives; they arrive when it goes.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t before_;
};

// `name` in the open directory `directory` is ours to remove on an ending
// signal (the directory stays open until forgetScratchName). Call with the
// signals held.
void noteScratchName(int directory, const std::string& name);
// Nothing to remove any more: the name is gone or in its place. Call with
// the signals held.
void forgetScratchName();

constexpr size_t endingSignalCount = 4;

// The noted name, a part of the files room's record (files_state.h): what
// the handler touches, set before it is installed, fixed in size. A name
// still noted when the record goes is forgotten, the handlers before ours
// back in place.
struct NotedName {
    volatile sig_atomic_t noted = 0;
    int directory = -1;
    char name[NAME_MAX + 1] = {};
    struct sigaction previous[endingSignalCount] = {};
    bool replaced[endingSignalCount] = {};

    void forget();
    ~NotedName() { forget(); }
};

}  // namespace pc::kernel::files
