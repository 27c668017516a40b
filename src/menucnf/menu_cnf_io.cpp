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
bool meansNotFound(int status) {
    constexpr int fileNotFound = 256 + 2, pathNotFound = 256 + 3, noMoreFiles = 256 + 18;
    return status == fileNotFound || status == pathNotFound || status == noMoreFiles;
}

std::string causeOf(int status) {
    if (status > 256) return dos::dosErrorText(status - 256);
    return "disk error " + std::to_string(status);
}

}  // namespace

bool menuFileExists() {
    std::string keptField = std::exchange(ui::field.fieldText, fileName);
    std::string keptKey = ui::keys.keyText;
    doscall::fileExists();
    const bool exists = ui::keys.keyText == "Y";
    const int status = dos::regs.dosStatus;
    ui::field.fieldText = std::move(keptField);
    ui::keys.keyText = std::move(keptKey);
    if (!exists && !meansNotFound(status))
        throw dos::FatalError(dos::fileInMessage(fileName) +
                              ": cannot look for the file: " + causeOf(status));
    return exists;
}

void closeQuietly(dos::ProgramFile& file) noexcept {
    try {
        dos::closeFile(file);
    } catch (const dos::FatalError&) {
    }
}

}  // namespace menucnf
