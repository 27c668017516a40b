/*
 * Turns failures of the program's file calls into a FatalError, so callers need no checks.
 * Opening, reading, writing and closing go through the try functions, removal straight to the
 * kernel; a ProgramFile carries the handle between them and the name for messages.
 */
#include "dos/program_files.h"

#include "dos/fatal.h"
#include "dos/file_results.h"
#include "pc/kernel/files/files.h"

namespace dos {

namespace {

// Call it straight after the failure: the cause is the kernel's last error.
[[noreturn]] void fail(const std::string& name, const char* action) {
    throw FatalError(fileInMessage(name) + ": cannot " + action + ": " +
                     pc::kernel::files::lastErrorText());
}

}  // namespace

ProgramFile openForReading(const std::string& name) {
    ProgramFile file;
    if (tryOpenForReading(name, file) != 0) fail(name, "open for reading");
    return file;
}

ProgramFile createFile(const std::string& name) {
    ProgramFile file;
    if (tryCreateFile(name, file) != 0) fail(name, "create");
    return file;
}

std::string readFrom(ProgramFile& file, size_t count) {
    std::string bytes;
    if (tryReadFrom(file, bytes, count) != 0) fail(file.name, "read");
    return bytes;
}

void writeTo(ProgramFile& file, std::string_view bytes) {
    if (tryWriteTo(file, bytes) != 0) fail(file.name, "write");
}

void closeFile(ProgramFile& file) {
    if (tryCloseFile(file) != 0) fail(file.name, "close");
}

void removeFile(const std::string& name) {
    pc::DosResult error = pc::kernel::files::removeFile(name);
    // An empty result is success; fileNotFound counts as success too.
    if (error && *error != pc::DosError::fileNotFound) fail(name, "remove");
}

}  // namespace dos
