#pragma once
// Every field of MENU.CNF, one row each: where it stands in the file and
// in what form, whether the loader trims it, which values the
// configuration screens can give it, its key in the menu text of
// torva-menu, and the member of the configuration it holds. The writer,
// the loader and the menu text all go by these rows, so a new field is a
// member of the configuration and one row here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/configuration.h"
#include "menucnf/menu_cnf_format.h"

namespace menucnf {

enum class FieldKind {
    Version,    // the version word: written as configVersion, kept in no member
    Word,       // a signed 16-bit integer, little-endian
    Character,  // one byte
    Text,       // `width` bytes, left-justified and blank-padded
};

// How the loader takes a text: as stored (trailing blanks and all), or
// through config::trimField.
enum class ReadBack { AsStored, Trimmed };

// The values the configuration screens can give a field. A file may hold
// any other; the program keeps it as it is.
struct ScreenRange {
    bool limited = false;
    int16_t least = 0, most = 0;  // a number from `least` to `most`
    std::string_view characters;  // a character: one of these
};
inline constexpr ScreenRange anyValue{};
constexpr ScreenRange numbersFrom(int16_t least, int16_t most) {
    return {true, least, most, {}};
}
constexpr ScreenRange oneOf(std::string_view characters) {
    return {true, 0, 0, characters};
}

// Whether the screens can give `value`.
bool screensGive(const ScreenRange& range, int16_t value);
bool screensGive(const ScreenRange& range, char value);
// What they give: "1 or 2", "1 to 15", "'Y' or 'N'".
std::string screenValues(const ScreenRange& range);

// A row holds its values either once or once in each of the 20 menu
// functions.
enum class Scope { Once, EachFunction };

// The member that holds value `n` (from 1) of a row, of function `f` (1-20;
// 0 for a row held once).
using TextMember = std::string& (*)(config::Configuration&, int f, int n);
using WordMember = int16_t& (*)(config::Configuration&, int f, int n);

struct MenuCnfField {
    // In the menu text: the table ("" for the keys before the tables; a
    // row of each function is in the function's table, functionTable(f))
    // and the key; for a list, what one entry is called in messages.
    std::string_view table, key, entryName;
    // In the file: the record (1-43; in a row of each function, 0 for the
    // function's first record and 1 for its second), the byte in it where
    // the first value starts, the form and width in bytes of a value.
    Scope scope = Scope::Once;
    int record = 1;
    size_t offset = 0;
    FieldKind kind = FieldKind::Text;
    size_t width = 0;
    // A list of `entries` values (an array in the text), `perField` of
    // them side by side in each 32-byte field, the next ones in the fields
    // that follow.
    int entries = 1;
    int perField = 1;
    ReadBack readBack = ReadBack::AsStored;
    bool commandLine = false;  // a line of NEXT.BAT
    ScreenRange screens;
    TextMember text = nullptr;  // Character, Text
    WordMember word = nullptr;  // Word

    bool isList() const { return entries > 1; }

    // Where value `n` of function `f` starts in the file.
    constexpr size_t at(int f, int n) const {
        const int r = scope == Scope::EachFunction ? firstRecordOf(f) + record : record;
        const auto i = static_cast<size_t>(n - 1);
        const auto per = static_cast<size_t>(perField);
        return fieldAt(r, 1) + offset + i / per * fieldLength + i % per * width;
    }
};

// The rows in the order of the menu text: the version, [settings],
// [colors], [titles], [phone], then the rows of each function's table.
std::span<const MenuCnfField> menuCnfFields();

// The menu text's table of function `f`: "F1" ... "F10", "CtrlF1" ... "CtrlF10".
std::string functionTable(int f);

// Calls visit(f, n) for every value of `row`: f is 0 for a row held once,
// 1-20 for a row of each function; n counts the entries of a list from 1.
template <class Visit>
constexpr void forEachValue(const MenuCnfField& row, Visit&& visit) {
    const bool each = row.scope == Scope::EachFunction;
    for (int f = each ? 1 : 0; f <= (each ? functionCount : 0); ++f)
        for (int n = 1; n <= row.entries; ++n) visit(f, n);
}

}  // namespace menucnf
