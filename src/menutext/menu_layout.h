#pragma once
// The menu text's tables and keys, in the order the export writes them,
// each with the field of the configuration it stands for: one row per key
// for both directions.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace menutext {

enum class ValueKind {
    Character,  // a text of exactly one character (the switches, the monitor type)
    Number,     // a whole number as MENU.CNF holds it, -32768 to 32767
    Text,       // a text of at most `width` characters
    TextList,   // an array of at most `entries` such texts
};

struct MenuKey {
    std::string name;
    ValueKind kind = ValueKind::Text;
    size_t width = 0;          // Text, TextList
    int entries = 1;           // TextList
    std::string entryName;     // TextList: what one entry is, for messages
    bool commandLine = false;  // a command line of NEXT.BAT: no double quote
    // Character, Text: the field; TextList: entry `n` (1 ...) of the list.
    std::function<std::string&(config::Configuration&, int n)> text;
    // Number: the field.
    std::function<int16_t&(config::Configuration&)> number;
};

struct MenuTable {
    std::string name;
    std::vector<MenuKey> keys;
};

// [settings], [colors], [titles], [phone], [F1] ... [F10], [CtrlF1] ... [CtrlF10].
const std::vector<MenuTable>& menuLayout();

// The key before the tables.
inline constexpr const char* versionKey = "version";

}  // namespace menutext
