/*
 * Looks for MENU.CNF and reads its records through the program's DOS layer. The search passes its
 * question and answer through the shared field and key texts, so these are saved and put back
 * around it. A missing file is an ordinary answer, while other failures leave as FatalError.
 */
#include "menucnf/menu_cnf_io.h"

#include <string>
#include <utility>

#include "dos/dos_registers.h"
#include "dos/error_texts.h"
#include "dos/fatal.h"
#include "doscall/file_exists.h"
#include "menucnf/menu_cnf_format.h"
#include "ui/field.h"
#include "ui/keys.h"

namespace menucnf {

namespace {

// The answers of a search that simply found nothing.
bool meansNotFound(dos::DosStatus status) {
    return status.isNotFound() || status.is(dos::DosError::noMoreFiles);
}

std::string causeOf(dos::DosStatus status) {
    if (const auto error = status.dosError()) return dos::dosErrorText(*error);
    return "disk error " + std::to_string(status);
}

}  // namespace

bool menuFileExists() {
    std::string keptField = std::exchange(ui::field.fieldText, fileName);
    std::string keptKey = ui::keys.keyText;
    doscall::fileExists();
    // The answer comes back in keyText, so it must be taken before the old text is restored below.
    const bool exists = ui::keys.keyText == "Y";
    const dos::DosStatus status = dos::regs.status();
    ui::field.fieldText = std::move(keptField);
    ui::keys.keyText = std::move(keptKey);
    if (!exists && !meansNotFound(status))
        throw dos::FatalError(dos::fileInMessage(fileName) +
                              ": cannot look for the file: " + causeOf(status));
    return exists;
}

std::string readRecords(const std::string& name) {
    dos::ProgramFile file = dos::openForReading(name);
    std::string image;
    try {
        while (image.size() < fileLength) {
            // A read may bring less than was asked, so each turn asks for the rest: after 4,096
            // bytes, 1,408 more. An empty piece is the end of the file, and a short image is
            // returned as it is.
            std::string piece = dos::readFrom(file, fileLength - image.size());
            if (piece.empty()) break;
            image += piece;
        }
    } catch (const dos::FatalError&) {
        closeQuietly(file);
        throw;
    }
    // Outside the try block, so a failure to close after a good read reaches the caller.
    dos::closeFile(file);
    return image;
}

void closeQuietly(dos::ProgramFile& file) noexcept {
    try {
        dos::closeFile(file);
    } catch (const dos::FatalError&) {
    }
}

}  // namespace menucnf
