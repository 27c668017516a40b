/*
 * Tells the parent process, over an inherited pipe, of a replacement, of its failure and of notes.
 * takeReplacementReport has to run first: until it stores a pipe in reportState, the replacement
 * bytes are dropped and notes are kept in memory. Notes kept before a pipe is taken are not sent
 * later.
 */
#include "dos/replacement_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pc/machine/posix_io.h"
#include "pc/machine/printable_text.h"
#include "pc/machine/replacement_protocol.h"
#include "state/records.h"

namespace dos {

namespace {

struct ReportState {
    int pipe = -1;  // the runner's report pipe, when it handed one
    // Notes of this process that no runner took.
    std::vector<std::string> keptNotes;
};
void resetReportState();
ReportState reportState = state::registered<ReportState>(resetReportState);

void resetReportState() {
    reportState = ReportState{};
}

void send(std::string_view bytes) {
    pc::writeWhole(reportState.pipe, bytes);
}

void report(char byte) {
    if (reportState.pipe < 0) return;
    send(std::string_view(&byte, 1));
}

}  // namespace

void takeReplacementReport() {
    const char* text = std::getenv(pc::replacementReportVariable);
    if (text == nullptr) return;
    // Copied first, because unsetenv may invalidate what getenv returned.
    const std::string number = text;
    unsetenv(pc::replacementReportVariable);
    // Digits only and six at most, so stoi gets no more than 999999 and cannot throw.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
        number.size() > 6)
        return;
    const int fd = std::stoi(number);
    // Only a pipe: a wrong number must not make the menu write into a file.
    struct stat info {};
    // Descriptors 0 to 2 are the standard streams and are refused too.
    if (fd <= STDERR_FILENO || fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return;
    // Without this a program started by exec would inherit the pipe and hold it open.
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    reportState.pipe = fd;
}

void reportReplacement() {
    report(pc::replacedByte);
}

void reportReplacementFailed() {
    report(pc::replacementFailedByte);
}

void reportNote(const std::string& line) {
    const std::string text = pc::printableText(line);
    if (reportState.pipe < 0) {
        reportState.keptNotes.push_back(text);
        return;
    }
    send(pc::noteByte + text + '\n');
}

std::vector<std::string> unreportedNotes() {
    return reportState.keptNotes;
}

}  // namespace dos
