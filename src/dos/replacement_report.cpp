#include "dos/replacement_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "pc/machine/replacement_protocol.h"

namespace dos {

namespace {

// The process's report pipe: a descriptor of the process, not program state.
int reportPipe = -1;

void report(char byte) {
    if (reportPipe < 0) return;
    while (write(reportPipe, &byte, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace

void takeReplacementReport() {
    const char* text = std::getenv(pc::replacementReportVariable);
    if (text == nullptr) return;
    const std::string number = text;
    unsetenv(pc::replacementReportVariable);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
        number.size() > 6)
        return;
    const int fd = std::stoi(number);
    // Only a pipe: a wrong number must not make the menu write into a file.
    struct stat info {};
    if (fd <= STDERR_FILENO || fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    reportPipe = fd;
}

void reportReplacement() {
    report(pc::replacedByte);
}

void reportReplacementFailed() {
    report(pc::replacementFailedByte);
}

}  // namespace dos
