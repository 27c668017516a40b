/*
 * Passes file calls on to the kernel's file layer and returns its result as a number, leaving the
 * caller to decide what a failure means and to fetch its text.
 */
#include "dos/file_results.h"

#include "dos/error_texts.h"
#include "pc/kernel/files/files.h"

namespace dos {

namespace {

// The DOS error codes that have a text of their own.
bool hasDosText(int code) {
    return code >= 1 && code <= 18 && code != 14;
}

int tryOpen(const std::string& name, pc::kernel::files::OpenMode mode, ProgramFile& file) {
    // This replaces the whole record before the open, so a handle still held in it is lost; close
    // that file first.
    file = ProgramFile{-1, name};
    return pc::codeOf(pc::kernel::files::openFile(name, mode, file.handle));
}

}  // namespace

int tryOpenForReading(const std::string& name, ProgramFile& file) {
    return tryOpen(name, pc::kernel::files::OpenMode::Read, file);
}

int tryCreateFile(const std::string& name, ProgramFile& file) {
    return tryOpen(name, pc::kernel::files::OpenMode::Create, file);
}

int tryReadFrom(ProgramFile& file, std::string& into, size_t count) {
    return pc::codeOf(pc::kernel::files::readFile(file.handle, into, count));
}

int tryWriteTo(ProgramFile& file, std::string_view bytes) {
    return pc::codeOf(pc::kernel::files::writeFile(file.handle, bytes));
}

int tryCloseFile(ProgramFile& file) {
    if (file.handle < 0) return 0;
    const int handle = file.handle;
    // Cleared before the close, so a second call returns 0 and cannot close a reused handle.
    file.handle = -1;
    return pc::codeOf(pc::kernel::files::closeFile(handle));
}

std::string fileFailureText(int code) {
    if (hasDosText(code)) return dosErrorText(code);
    // The host text belongs to the last failure, so ask for it before making another file call.
    return pc::kernel::files::lastErrorText();
}

}  // namespace dos
