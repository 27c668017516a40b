#include "signon/sign_on.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "pc/machine/posix_io.h"
#include "pc/machine/replacement_protocol.h"
#include "signon/batch_line.h"
#include "signon/child_programs.h"
#include "signon/complaint.h"
#include "signon/dos_session.h"
#include "signon/torva_report.h"

namespace signon {

namespace {

// What tells one NEXT.BAT from another: torva writes a new file beside and
// renames it into place, so a fresh batch is a different file.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The host file DOS means by NEXT.BAT in the menu directory, the working
// directory: the lookup torva's save makes, so that with names differing
// only in case (next.bat, Next.Bat) the batch checked is the one written.
// Empty when DOS cannot name one there (no drive holds the directory).
std::filesystem::path findNextBat(const SignOnOptions& options) {
    startDosSession(options.drives);
    std::filesystem::path next;
    const bool named = hostFileOf("NEXT.BAT", next);
    endDosSession();
    std::error_code error;
    if (!named || !std::filesystem::equivalent(next.parent_path(), options.menuDirectory, error))
        return {};
    return next;
}

FileIdentity identityOf(const std::filesystem::path& file) {
    FileIdentity id;
    struct stat s {};
    if (file.empty() || stat(file.c_str(), &s) != 0) return id;
    id.exists = true;
    id.device = s.st_dev;
    id.inode = s.st_ino;
    id.size = s.st_size;
    id.modified = s.st_mtim;
    id.changed = s.st_ctim;
    return id;
}

bool readWhole(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

// torva as the runner's child, and whether another program took its place
// (the phone program): then the end was that program's.
struct TorvaEnd {
    ChildResult child;
    TorvaReport report;
};

TorvaEnd runTorva(const SignOnOptions& options) {
    TorvaEnd end;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        end.child.failure = std::strerror(errno);
        return end;
    }
    ChildOptions child;
    child.environment = {std::string(pc::replacementReportVariable) + "=" +
                         std::to_string(report[1])};
    child.inherited = {report[1]};
    // A login shell has no shell to go back to: torva may not stop, and
    // takes Ctrl-Z as no key.
    child.stopIgnored = options.loginShell;
    end.child = runAndWait(options.torvaProgram, {"torva"}, child);
    close(report[1]);
    // What torva (or a program of its own start) said is all in the pipe by
    // now; a descendant that kept the pipe open makes no wait.
    fcntl(report[0], F_SETFL, O_NONBLOCK);
    // Up to its end, or the moment it is empty (EAGAIN).
    std::string said;
    pc::readAtMost(report[0], said, 65536);
    close(report[0]);
    end.report = readTorvaReport(said);
    return end;
}

// One round: torva, then its NEXT.BAT. Returns true when the menu is to
// come again; otherwise `status` is the runner's.
bool signOnOnce(const SignOnOptions& options, int& status) {
    status = 1;
    std::error_code error;
    std::filesystem::current_path(options.menuDirectory, error);
    if (error) {
        complain(options.menuDirectory.string() + ": " + error.message());
        return false;
    }
    FileIdentity before = identityOf(findNextBat(options));

    TorvaEnd torva = runTorva(options);
    if (!torva.child.started) {
        complain("cannot run " + options.torvaProgram.string() + ": " + torva.child.failure);
        return false;
    }
    for (const std::string& note : torva.report.notes) complain(note);
    // The phone program had the menu's place; no NEXT.BAT is its doing.
    if (torva.report.replaced) return true;
    if (torva.child.signal != 0) {
        complain("torva ended by signal " + std::to_string(torva.child.signal) + " (" +
                 strsignal(torva.child.signal) + ")");
        return false;
    }
    // A fatal stop: torva has said why; a NEXT.BAT left from before is not run.
    if (torva.child.exitCode != 0) return false;

    std::filesystem::path next = findNextBat(options);
    FileIdentity after = identityOf(next);
    if (!after.exists || after == before) {
        complain("torva wrote no NEXT.BAT");
        status = 0;
        return false;
    }
    std::string bytes;
    if (!readWhole(next, bytes)) {
        complain(next.string() + ": cannot read: " + std::strerror(errno));
        return false;
    }

    startDosSession(options.drives);
    BatchEnd end = runBatch(parseBatch(bytes), options.batch);
    endDosSession();
    status = 0;
    return end == BatchEnd::SignOn;
}

}  // namespace

int runSignOn(const SignOnOptions& options) {
    int status = 0;
    while (signOnOnce(options, status)) {
    }
    if (!options.loginShell) return status;
    // At the prompt, as on DOS; after a failure too, so that its message
    // can be read and the cause put right.
    if (!options.promptShellWarning.empty()) complain(options.promptShellWarning);
    return options.startPromptShell ? options.startPromptShell(options.promptShell)
                                    : execPromptShell(options.promptShell);
}

int execPromptShell(const std::filesystem::path& shell) {
    const std::string name = "-" + shell.filename().string();
    setenv("SHELL", shell.c_str(), 1);
    std::cout << std::flush;
    execl(shell.c_str(), name.c_str(), static_cast<char*>(nullptr));
    complain("cannot start " + shell.string() + ": " + std::strerror(errno));
    return 1;
}

}  // namespace signon
