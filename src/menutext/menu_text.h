#pragma once
// MENU.CNF as a text: the menu in TOML, as torva-menu(1) describes it.
// The export writes every key in a fixed order; the import reads any TOML
// of that format, checks every value against the field it goes into, and
// gives the keys it leaves out the built-in defaults.

#include <string>
#include <string_view>
#include <vector>

namespace menutext {

// The text of the menu that `records` holds (the first 43 records of a
// MENU.CNF; a shorter one as the program reads it, its missing records
// blank). Any bytes export: those no character stands for as \xNN.
std::string exportText(const std::string& records);

struct TextProblem {
    int line = 0;  // of the text, from 1; 0 for the text as a whole
    std::string message;
};

struct ImportResult {
    std::string records;  // the 43 records (5,504 bytes); empty when there are problems
    std::vector<TextProblem> problems;  // in the order of their lines
    // Values taken as they are, though no screen of torva gives them (a
    // COM port of 3, a colour of 99), in the order of their lines.
    std::vector<TextProblem> warnings;
};

// The MENU.CNF records that `text` describes, or every problem found in
// it; with either, the warnings.
ImportResult importText(std::string_view text);

// Texts longer than this are refused before they are parsed.
inline constexpr size_t textLimit = 1024 * 1024;

}  // namespace menutext
