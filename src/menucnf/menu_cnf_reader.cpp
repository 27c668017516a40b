// Loading MENU.CNF at start-up.

#include <utility>

#include "config/configuration.h"
#include "dos/fatal.h"
#include "dos/program_files.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_io.h"

namespace menucnf {

namespace {

// The first 43 records as far as the file holds them. Only these count, so
// a huge file costs no more than a normal one.
std::string readRecords() {
    dos::ProgramFile file = dos::openForReading(fileName);
    std::string image;
    try {
        while (image.size() < fileLength) {
            std::string piece = dos::readFrom(file, fileLength - image.size());
            if (piece.empty()) break;
            image += piece;
        }
    } catch (const dos::FatalError&) {
        closeQuietly(file);
        throw;
    }
    dos::closeFile(file);
    return image;
}

std::string characterAt(const std::string& image, size_t at) {
    return std::string(1, image[at]);
}

std::string textAt(const std::string& image, size_t at, size_t length) {
    return image.substr(at, length);
}

// Fills `c` from a whole 43-record image.
void decode(const std::string& image, config::Configuration& c) {
    c.phoneMenuShown = characterAt(image, phoneMenuShownAt);
    c.ctrlMenuShown = characterAt(image, ctrlMenuShownAt);
    c.reservedFlag = characterAt(image, reservedFlagAt);
    c.reservedNumber = wordAt(image, reservedNumberAt);
    c.phoneComPort = wordAt(image, phoneComPortAt);
    c.reservedLetter = characterAt(image, reservedLetterAt);
    c.monitorType = characterAt(image, monitorTypeAt);
    for (size_t i = 0; i < c.colorSlots.size(); ++i)
        c.colorSlots[i] = wordAt(image, colorSlotsAt + 2 * i);
    // Titles keep their trailing blanks: they come back as whole fields.
    for (int t = 1; t <= 3; ++t) c.titleLines[t] = textAt(image, fieldAt(1, t + 1), fieldLength);

    for (int n = 1; n <= 9; ++n) c.phoneMenuLabels[n] = textAt(image, phoneLabelAt(n), labelLength);

    c.reservedText1 = config::trimField(textAt(image, fieldAt(3, 1), fieldLength));
    c.longDistanceNumber = config::trimField(textAt(image, fieldAt(3, 2), fieldLength));
    c.reservedText3 = config::trimField(textAt(image, fieldAt(3, 3), fieldLength));
    c.reservedText4 = config::trimField(textAt(image, fieldAt(3, 4), fieldLength));

    for (int f = 1; f <= 20; ++f) {
        config::MenuFunction& function = c.menuFunctions[f];
        function.label = textAt(image, fieldAt(firstRecordOf(f), 1), labelLength);
        for (int line = 1; line <= 7; ++line)
            function.commands[line] =
                config::trimField(textAt(image, commandAt(f, line), fieldLength));
    }
}

}  // namespace

bool loadConfiguration() {
    menuCnf.laterVersion = false;
    if (!menuFileExists()) return false;
    std::string image = readRecords();
    // Without a whole record 1 there are no settings to go by.
    if (image.size() < recordLength) return false;
    // A later version's file is left to the defaults; nothing here changes.
    if (wordAt(image, versionAt) > config::configVersion) {
        menuCnf.laterVersion = true;
        return false;
    }

    // Records missing at the end of a short file read as blank fields. The
    // file itself stays as it is until the user saves.
    image.resize(fileLength, ' ');
    config::Configuration loaded = config::configuration;
    decode(image, loaded);
    config::configuration = std::move(loaded);
    config::applyMonitorType();
    return true;
}

}  // namespace menucnf
