// Saving MENU.CNF in one step (dos/program_file_save.h): never half-written, the
// user's mode, owner and link kept. Whatever a longer file holds after
// record 43 is carried over unchanged.

#include "config/configuration.h"
#include "dos/program_file_save.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_format.h"

namespace menucnf {

namespace {

void putText(std::string& image, size_t at, std::string_view text, size_t width) {
    image.replace(at, width, fitted(text, width));
}

void putCharacter(std::string& image, size_t at, const std::string& character) {
    image[at] = character.empty() ? ' ' : character[0];
}

std::string encode(const config::Configuration& c) {
    std::string image(fileLength, ' ');

    putWord(image, versionAt, config::configVersion);
    putCharacter(image, phoneMenuShownAt, c.phoneMenuShown);
    putCharacter(image, ctrlMenuShownAt, c.ctrlMenuShown);
    putCharacter(image, reservedFlagAt, c.reservedFlag);
    putWord(image, reservedNumberAt, c.reservedNumber);
    putWord(image, phoneComPortAt, c.phoneComPort);
    putCharacter(image, reservedLetterAt, c.reservedLetter);
    putCharacter(image, monitorTypeAt, c.monitorType);
    for (size_t i = 0; i < c.colorSlots.size(); ++i)
        putWord(image, colorSlotsAt + 2 * i, c.colorSlots[i]);
    for (int t = 1; t <= 3; ++t) putText(image, fieldAt(1, t + 1), c.titleLines[t], fieldLength);

    for (int n = 1; n <= 9; ++n) putText(image, phoneLabelAt(n), c.phoneMenuLabels[n], labelLength);

    putText(image, fieldAt(3, 1), c.reservedText1, fieldLength);
    putText(image, fieldAt(3, 2), c.longDistanceNumber, fieldLength);
    putText(image, fieldAt(3, 3), c.reservedText3, fieldLength);
    putText(image, fieldAt(3, 4), c.reservedText4, fieldLength);

    for (int f = 1; f <= 20; ++f) {
        const config::MenuFunction& function = c.menuFunctions[f];
        putText(image, fieldAt(firstRecordOf(f), 1), function.label, labelLength);
        for (int line = 1; line <= 7; ++line)
            putText(image, commandAt(f, line), function.commands[line], fieldLength);
    }
    return image;
}

}  // namespace

void saveConfiguration() {
    dos::saveFile(fileName, encode(config::configuration), fileLength);
}

}  // namespace menucnf
