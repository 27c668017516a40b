// Saving MENU.CNF. The new file is built beside the old one and renamed
// over it, so a failure part-way never leaves a half-written MENU.CNF.
// Whatever a longer file holds after record 43 is carried over unchanged.

#include "config/configuration.h"
#include "dos/fatal.h"
#include "dos/files.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_io.h"

namespace config {

namespace {

using namespace menu_cnf;

constexpr size_t copyChunk = 64 * 1024;

void putText(std::string& image, size_t at, std::string_view text, size_t width) {
    image.replace(at, width, fitted(text, width));
}

void putCharacter(std::string& image, size_t at, const std::string& character) {
    image[at] = character.empty() ? ' ' : character[0];
}

std::string encode(const Configuration& c) {
    std::string image(fileLength, ' ');

    putWord(image, versionAt, configVersion);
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
        const MenuFunction& function = c.menuFunctions[f];
        putText(image, fieldAt(firstRecordOf(f), 1), function.label, labelLength);
        for (int line = 1; line <= 7; ++line)
            putText(image, commandAt(f, line), function.commands[line], fieldLength);
    }
    return image;
}

// Everything after record 43 of the old file, onto the end of the new one.
void copyTail(dos::ProgramFile& from, dos::ProgramFile& to) {
    if (dos::sizeOf(from) <= fileLength) return;
    dos::seekTo(from, fileLength);
    for (;;) {
        std::string piece = dos::readFrom(from, copyChunk);
        if (piece.empty()) break;
        dos::writeTo(to, piece);
    }
}

[[noreturn]] void failSave(const dos::FatalError& error) {
    const std::string cause = error.what();
    if (cause.starts_with(fileName)) throw error;
    throw dos::FatalError(std::string(fileName) + ": cannot save: " + cause);
}

}  // namespace

void saveConfiguration() {
    const std::string image = encode(configuration);
    dos::ProgramFile old;
    dos::ProgramFile fresh;
    bool created = false;
    try {
        // The old file is opened for writing, though only read: a file the
        // user may not change is refused here, before anything is written.
        if (menuFileExists()) old = dos::openForUpdate(fileName);
        fresh = dos::createFile(newFileName);
        created = true;
        dos::writeTo(fresh, image);
        if (old.handle >= 0) {
            copyTail(old, fresh);
            dos::closeFile(old);
        }
        dos::closeFile(fresh);
        dos::replaceFile(newFileName, fileName);
    } catch (const dos::FatalError& error) {
        closeQuietly(old);
        closeQuietly(fresh);
        if (created) {
            try {
                dos::removeFile(newFileName);
            } catch (const dos::FatalError&) {
            }
        }
        failSave(error);
    }
}

}  // namespace config
