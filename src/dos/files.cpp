/*
 * Wraps the kernel's file calls so that callers see no error codes: a failure ends in a FatalError
 * carrying the file name, the action and the kernel's last error text. Opening yields a
 * ProgramFile, whose handle the later calls use and whose name serves the messages. The caller
 * closes it; no destructor does.
 */
#include "dos/files.h"

#include "dos/fatal.h"
#include "dos/file_results.h"
#include "pc/kernel/files.h"

namespace dos {

namespace {

// Reads the kernel's last error, so no other kernel call may come between the failure and this
// one.
[[noreturn]] void fail(const std::string& name, const char* action) {
    throw FatalError(name + ": cannot " + action + ": " + pc::kernel::lastErrorText());
}

ProgramFile open(const std::string& name, pc::kernel::OpenMode mode, const char* action) {
    ProgramFile file{-1, name};
    if (pc::kernel::openFile(name, mode, file.handle) != 0) fail(name, action);
    return file;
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

ProgramFile openForUpdate(const std::string& name) {
    return open(name, pc::kernel::OpenMode::Update, "open for writing");
}

std::string readFrom(ProgramFile& file, size_t count) {
    std::string bytes;
    if (tryReadFrom(file, bytes, count) != 0) fail(file.name, "read");
    return bytes;
}

void writeTo(ProgramFile& file, std::string_view bytes) {
    if (tryWriteTo(file, bytes) != 0) fail(file.name, "write");
}

void seekTo(ProgramFile& file, uint64_t position) {
    if (pc::kernel::seekFile(file.handle, position) != 0) fail(file.name, "seek");
}

uint64_t sizeOf(ProgramFile& file) {
    uint64_t size = 0;
    if (pc::kernel::fileSize(file.handle, size) != 0) fail(file.name, "read");
    return size;
}

void closeFile(ProgramFile& file) {
    if (tryCloseFile(file) != 0) fail(file.name, "close");
}

void replaceFile(const std::string& from, const std::string& to) {
    if (pc::kernel::replaceFile(from, to) != 0) fail(to, "replace");
}

void removeFile(const std::string& name) {
    int error = pc::kernel::removeFile(name);
    // Error 2 is DOS's "file not found": the file is already gone, which is what the caller
    // wanted.
    if (error != 0 && error != 2) fail(name, "remove");
}

}  // namespace dos
