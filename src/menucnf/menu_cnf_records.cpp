#include "menucnf/menu_cnf_records.h"

#include "menucnf/menu_cnf_format.h"

namespace menucnf {

namespace {

void putText(std::string& image, size_t at, std::string_view text, size_t width) {
    image.replace(at, width, fitted(text, width));
}

void putCharacter(std::string& image, size_t at, const std::string& character) {
    image[at] = character.empty() ? ' ' : character[0];
}

std::string characterAt(const std::string& image, size_t at) {
    return std::string(1, image[at]);
}

std::string textAt(const std::string& image, size_t at, size_t length) {
    return image.substr(at, length);
}

std::string withThousands(size_t n) {
    std::string digits = std::to_string(n);
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string encodeRecords(const config::Configuration& c) {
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

void decodeRecords(const std::string& image, config::Configuration& c) {
    c.phoneMenuShown = characterAt(image, phoneMenuShownAt);
    c.ctrlMenuShown = characterAt(image, ctrlMenuShownAt);
    c.reservedFlag = characterAt(image, reservedFlagAt);
    c.reservedNumber = wordAt(image, reservedNumberAt);
    c.phoneComPort = wordAt(image, phoneComPortAt);
    c.reservedLetter = characterAt(image, reservedLetterAt);
    c.monitorType = characterAt(image, monitorTypeAt);
    for (size_t i = 0; i < c.colorSlots.size(); ++i)
        c.colorSlots[i] = wordAt(image, colorSlotsAt + 2 * i);
    for (int t = 1; t <= 3; ++t) c.titleLines[t] = textAt(image, fieldAt(1, t + 1), fieldLength);

    for (int n = 1; n <= 9; ++n) c.phoneMenuLabels[n] = textAt(image, phoneLabelAt(n), labelLength);

    c.reservedText1 = textAt(image, fieldAt(3, 1), fieldLength);
    c.longDistanceNumber = textAt(image, fieldAt(3, 2), fieldLength);
    c.reservedText3 = textAt(image, fieldAt(3, 3), fieldLength);
    c.reservedText4 = textAt(image, fieldAt(3, 4), fieldLength);

    for (int f = 1; f <= 20; ++f) {
        config::MenuFunction& function = c.menuFunctions[f];
        function.label = textAt(image, fieldAt(firstRecordOf(f), 1), labelLength);
        for (int line = 1; line <= 7; ++line)
            function.commands[line] = textAt(image, commandAt(f, line), fieldLength);
    }
}

std::vector<std::string> soundnessProblems(const std::string& records) {
    std::vector<std::string> problems;
    if (records.size() < fileLength)
        problems.push_back("only " + withThousands(records.size()) +
                           (records.size() == 1 ? " byte" : " bytes") +
                           ": a MENU.CNF holds 43 records of 128 bytes (5,504 bytes)");
    if (records.size() >= 2 && wordAt(records, versionAt) > config::configVersion)
        problems.push_back("version " + std::to_string(wordAt(records, versionAt)) +
                           " is above 2, the highest this program reads");
    return problems;
}

}  // namespace menucnf
