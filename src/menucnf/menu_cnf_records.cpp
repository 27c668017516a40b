/*
 * Turns a configuration into the bytes of the 43 records and back, with the table of rows deciding
 * where each value goes and in what form. Encoding and decoding walk the same rows, so the two
 * agree on every position. A separate check lists what makes given bytes unusable.
 */
#include "menucnf/menu_cnf_records.h"

#include "menucnf/menu_cnf_fields.h"
#include "menucnf/menu_cnf_format.h"

namespace menucnf {

namespace {

void putText(std::string& image, size_t at, std::string_view text, size_t width) {
    // Replaces exactly `width` bytes by as many, so the image keeps its length and later offsets
    // stay right.
    image.replace(at, width, fitted(text, width));
}

void putCharacter(std::string& image, size_t at, const std::string& character) {
    image[at] = character.empty() ? ' ' : character[0];
}

std::string withThousands(size_t n) {
    std::string digits = std::to_string(n);
    // Goes from the right, so an inserted comma does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string encodeRecords(const config::Configuration& c) {
    // Bytes that no row covers, such as 27-31 of record 1, stay blank.
    std::string image(fileLength, ' ');
    // The rows reach the members of a configuration they may change; this
    // one is only read.
    auto& read = const_cast<config::Configuration&>(c);
    for (const MenuCnfField& row : menuCnfFields())
        forEachValue(row, [&](int f, int n) {
            const size_t at = row.at(f, n);
            switch (row.kind) {
                case FieldKind::Version:
                    putWord(image, at, config::configVersion);
                    break;
                case FieldKind::Word:
                    putWord(image, at, row.word(read, f, n));
                    break;
                case FieldKind::Character:
                    putCharacter(image, at, row.text(read, f, n));
                    break;
                case FieldKind::Text:
                    putText(image, at, row.text(read, f, n), row.width);
                    break;
            }
        });
    return image;
}

void decodeRecords(const std::string& image, config::Configuration& c) {
    for (const MenuCnfField& row : menuCnfFields())
        forEachValue(row, [&](int f, int n) {
            const size_t at = row.at(f, n);
            switch (row.kind) {
                case FieldKind::Version:
                    // There is no member to fill; loadConfiguration compares the version before it
                    // decodes.
                    break;
                case FieldKind::Word:
                    row.word(c, f, n) = wordAt(image, at);
                    break;
                case FieldKind::Character:
                case FieldKind::Text:
                    // Serves both kinds, as a character row is one byte wide. An empty character
                    // member, written as a blank, therefore comes back as " ".
                    row.text(c, f, n) = image.substr(at, row.width);
                    break;
            }
        });
}

std::vector<std::string> soundnessProblems(const std::string& records) {
    std::vector<std::string> problems;
    if (records.size() < fileLength)
        problems.push_back("only " + withThousands(records.size()) +
                           (records.size() == 1 ? " byte" : " bytes") +
                           ": a MENU.CNF holds 43 records of 128 bytes (5,504 bytes)");
    // The word needs two bytes, so anything shorter gets only the length problem. Both problems
    // can be reported for one file.
    if (records.size() >= 2 && wordAt(records, versionAt) > config::configVersion)
        problems.push_back("version " + std::to_string(wordAt(records, versionAt)) +
                           " is above 2, the highest this program reads");
    return problems;
}

}  // namespace menucnf
