/*
 * Builds the constant table that ties the values of MENU.CNF to their bytes, their keys in the
 * menu text and the configuration members that hold them. Small constexpr builders make the rows,
 * and static_asserts walk the finished table, so a row that does not fit stops the build. A row
 * reaches its member through a function pointer that takes the configuration, f and n;
 * forEachValue supplies f and n, and at(f, n) gives the byte. The remaining functions name a
 * function's table and test or describe a row's ScreenRange.
 */
#include "menucnf/menu_cnf_fields.h"

#include <array>

namespace menucnf {

namespace {

using config::Configuration;
using C = Configuration;

// The members the rows name.
template <auto member>
auto& memberOf(Configuration& c, int, int) {
    // The return type follows the member's own type, so a string member fits only TextMember and
    // an int16_t member only WordMember; a row built with the wrong kind does not compile.
    return c.*member;
}
template <size_t slot>
int16_t& colorSlot(Configuration& c, int, int) {
    // Slots count from 0, unlike the titles, labels and command lines, which are indexed from 1.
    return c.colorSlots[slot];
}
template <int line>
std::string& titleLine(Configuration& c, int, int) {
    return c.titleLines[line];
}
std::string& phoneLabel(Configuration& c, int, int n) {
    // n comes straight from forEachValue, which starts at 1, so element 0 of the array is not
    // reached from the rows.
    return c.phoneMenuLabels[n];
}
std::string& functionLabel(Configuration& c, int f, int) {
    return c.menuFunctions[f].label;
}
std::string& commandLine(Configuration& c, int f, int n) {
    // Both indexes count from 1: f is 1-20 and n is 1-7.
    return c.menuFunctions[f].commands[n];
}

// The rows by their form in the file.
constexpr MenuCnfField place(std::string_view table, std::string_view key, int record,
                             size_t offset, FieldKind kind, size_t width) {
    // What is not set here keeps the struct's defaults: held once, a single entry, one value per
    // field, read as stored, any value allowed, both member pointers null.
    MenuCnfField row;
    row.table = table;
    row.key = key;
    row.record = record;
    row.offset = offset;
    row.kind = kind;
    row.width = width;
    return row;
}
// Leaves both member pointers null, so code that walks the rows must branch on FieldKind::Version
// before it calls text or word.
constexpr MenuCnfField version(std::string_view key, size_t offset, ScreenRange screens) {
    MenuCnfField row = place("", key, 1, offset, FieldKind::Version, 2);
    row.screens = screens;
    return row;
}
constexpr MenuCnfField word(std::string_view table, std::string_view key, int record, size_t offset,
                            WordMember member, ScreenRange screens = anyValue) {
    MenuCnfField row = place(table, key, record, offset, FieldKind::Word, 2);
    row.screens = screens;
    row.word = member;
    return row;
}
// A character is held in a std::string member, hence the TextMember; only its width of 1 and its
// kind set it apart from a text.
constexpr MenuCnfField character(std::string_view table, std::string_view key, int record,
                                 size_t offset, TextMember member, ScreenRange screens = anyValue) {
    MenuCnfField row = place(table, key, record, offset, FieldKind::Character, 1);
    row.screens = screens;
    row.text = member;
    return row;
}
constexpr MenuCnfField text(std::string_view table, std::string_view key, int record, size_t offset,
                            size_t width, TextMember member, ReadBack readBack) {
    MenuCnfField row = place(table, key, record, offset, FieldKind::Text, width);
    row.readBack = readBack;
    row.text = member;
    return row;
}
// Takes the row of the first value; at() works out where the others stand. The nine phone labels
// start at byte 160 of the file, three to a field: label 3 is at 180, and label 4 moves to the
// next field, at 192.
constexpr MenuCnfField list(MenuCnfField first, std::string_view entryName, int entries,
                            int perField) {
    first.entryName = entryName;
    first.entries = entries;
    first.perField = perField;
    return first;
}
// Changes the meaning of `record`: it now counts from the function's first record, so 0 and 1 are
// its two records.
constexpr MenuCnfField ofEachFunction(MenuCnfField row) {
    row.scope = Scope::EachFunction;
    return row;
}
constexpr MenuCnfField ofNextBat(MenuCnfField row) {
    row.commandLine = true;
    return row;
}

constexpr ReadBack asStored = ReadBack::AsStored, trimmed = ReadBack::Trimmed;
constexpr ScreenRange shown = oneOf("YN");
constexpr ScreenRange colours = numbersFrom(1, 15);

// Record 1 holds the version, the switches and numbers in its first field
// and the titles in the other three; record 2 the phone labels, three to a
// field from field 2; record 3 four texts; records 4-43 two to a function:
// the label in field 1, then the seven command lines a field each.
constexpr std::array rows = {
    // The key before the tables.
    version("version", versionAt, numbersFrom(2, 2)),

    character("settings", "phone_menu_shown", 1, 2, memberOf<&C::phoneMenuShown>, shown),
    character("settings", "ctrl_menu_shown", 1, 3, memberOf<&C::ctrlMenuShown>, shown),
    word("settings", "phone_com_port", 1, 7, memberOf<&C::phoneComPort>, numbersFrom(1, 2)),
    character("settings", "monitor_type", 1, 10, memberOf<&C::monitorType>, oneOf("CBM")),
    character("settings", "reserved_flag", 1, 4, memberOf<&C::reservedFlag>),
    word("settings", "reserved_number", 1, 5, memberOf<&C::reservedNumber>),
    character("settings", "reserved_letter", 1, 9, memberOf<&C::reservedLetter>),
    text("settings", "reserved_text1", 3, 0, fieldLength, memberOf<&C::reservedText1>, trimmed),
    text("settings", "reserved_text3", 3, 64, fieldLength, memberOf<&C::reservedText3>, trimmed),
    text("settings", "reserved_text4", 3, 96, fieldLength, memberOf<&C::reservedText4>, trimmed),

    // By the names the colour screen shows them under.
    word("colors", "Primary Title", 1, 11, colorSlot<0>, colours),
    word("colors", "Second Title", 1, 13, colorSlot<1>, colours),
    word("colors", "Third Title", 1, 15, colorSlot<2>, colours),
    word("colors", "Menus", 1, 17, colorSlot<3>, colours),
    word("colors", "Phone Menu", 1, 19, colorSlot<4>, colours),
    word("colors", "Time and Date", 1, 21, colorSlot<5>, colours),
    word("colors", "Instructions", 1, 23, colorSlot<6>, colours),
    word("colors", "Headings", 1, 25, colorSlot<7>, colours),

    text("titles", "line1", 1, 32, fieldLength, titleLine<1>, asStored),
    text("titles", "line2", 1, 64, fieldLength, titleLine<2>, asStored),
    text("titles", "line3", 1, 96, fieldLength, titleLine<3>, asStored),

    list(text("phone", "labels", 2, 32, labelLength, phoneLabel, asStored), "label", 9, 3),
    text("phone", "long_distance_number", 3, 32, fieldLength, memberOf<&C::longDistanceNumber>,
         trimmed),

    // In each function's table, [F1] ... [CtrlF10].
    ofEachFunction(text("", "label", 0, 0, labelLength, functionLabel, asStored)),
    ofEachFunction(ofNextBat(list(text("", "commands", 0, 32, fieldLength, commandLine, trimmed),
                                  "command line", 7, 1))),
};

// What the rows must keep to, checked as the table is compiled.

constexpr bool formsFit() {
    for (const MenuCnfField& row : rows) {
        const bool word = row.kind == FieldKind::Word || row.kind == FieldKind::Version;
        if (word && row.width != 2) return false;
        if (row.kind == FieldKind::Character && row.width != 1) return false;
        if (row.width == 0 || row.width > fieldLength) return false;
        if (row.readBack == ReadBack::Trimmed && row.kind != FieldKind::Text) return false;
        if (row.entries < 1 || row.perField < 1 || row.width * row.perField > fieldLength)
            return false;
    }
    return true;
}
// The writer puts two bytes for a word and one for a character whatever the row's width says, so
// the widths must agree with that. Trimming goes through the text pointer, which is null in a Word
// or Version row. perField must be at least 1 because at() divides by it.
static_assert(formsFit(), "a row's width or reading does not go with its kind");

// Every value inside one field of the file, and no byte in two values.
constexpr bool noSharedBytes() {
    // One mark for each byte of the file, set by the first value that covers it.
    std::array<bool, fileLength> taken{};
    bool fits = true;
    for (const MenuCnfField& row : rows)
        forEachValue(row, [&](int f, int n) {
            const size_t at = row.at(f, n);
            // Records are four whole fields long, so the remainder by fieldLength is the position
            // inside a field. A label at byte 180 has remainder 20 and ends at 30, within the 32.
            // Leaving here also keeps the loop below from indexing past the end of `taken`.
            if (at % fieldLength + row.width > fieldLength || at + row.width > fileLength) {
                fits = false;
                return;
            }
            for (size_t b = at; b < at + row.width; ++b) {
                if (taken[b]) fits = false;
                taken[b] = true;
            }
        });
    return fits;
}
static_assert(noSharedBytes(), "two rows share a byte of the file, or a value leaves its field");

// The scope is compared too, because an empty table name means the keys before the tables in a row
// held once, but the function's own table in a row of each function.
constexpr bool keysOnce() {
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].scope == rows[j].scope && rows[i].table == rows[j].table &&
                rows[i].key == rows[j].key)
                return false;
    return true;
}
static_assert(keysOnce(), "a key stands twice in one table");

}  // namespace

// The rows have static storage, so the span stays valid for the whole run.
std::span<const MenuCnfField> menuCnfFields() {
    return rows;
}

std::string functionTable(int f) {
    // 10 gives "F10", 11 gives "CtrlF1" and 20 gives "CtrlF10".
    return f <= 10 ? "F" + std::to_string(f) : "CtrlF" + std::to_string(f - 10);
}

// Looks only at the bounds. A range made by oneOf has both at 0, so the overload must match the
// kind of the row.
bool screensGive(const ScreenRange& range, int16_t value) {
    return !range.limited || (value >= range.least && value <= range.most);
}

// Looks only at the characters; a range made by numbersFrom lists none and so refuses every
// character.
bool screensGive(const ScreenRange& range, char value) {
    return !range.limited || range.characters.find(value) != std::string_view::npos;
}

std::string screenValues(const ScreenRange& range) {
    if (!range.limited) return "any value";
    // An empty character list is what marks a range of numbers.
    if (range.characters.empty()) {
        const std::string least = std::to_string(range.least), most = std::to_string(range.most);
        if (range.least == range.most) return least;
        // Two neighbouring numbers read as a choice, as in "1 or 2"; a wider range reads "1 to
        // 15".
        return least + (range.most - range.least == 1 ? " or " : " to ") + most;
    }
    std::string out;
    for (size_t i = 0; i < range.characters.size(); ++i) {
        // Only the last character gets " or " before it: "CBM" becomes "'C', 'B' or 'M'".
        if (i > 0) out += i + 1 == range.characters.size() ? " or " : ", ";
        out += "'" + std::string(1, range.characters[i]) + "'";
    }
    return out;
}

}  // namespace menucnf
