// The import: a TOML text read with toml++, each key checked against the
// field it stands for, the keys left out taking the built-in defaults.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "config/configuration.h"
#include "menucnf/menu_cnf_fields.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_records.h"
#include "menutext/cp437_text.h"
#include "menutext/menu_layout.h"
#include "menutext/menu_text.h"
#include "menutext/nesting_scan.h"
#include "menutext/toml_library.h"
#include "menutext/toml_writing.h"

namespace menutext {

namespace {

// toml++ counts lines from 1, which leaves 0 free for a problem of the text as a whole.
int lineOf(const toml::source_region& region) {
    return static_cast<int>(region.begin.line);
}

// The step through unsigned char is needed because std::tolower is undefined for negative values,
// and a TOML name may hold bytes above 0x7F.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// How many single-character edits make `a` into `b`, letter case aside.
size_t editDistance(std::string_view a, std::string_view b) {
    const std::string x = lowered(a), y = lowered(b);
    // One row of the edit table is enough: after round i, row[j] is the distance between the first
    // i characters of x and the first j of y. Before the first round x gives nothing, so row[j] is
    // j, the insertions needed.
    std::vector<size_t> row(y.size() + 1);
    for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            const size_t above = row[j];
            // The three choices are dropping a character of x, inserting one of y, and replacing,
            // which costs nothing when the two are equal. The old row[j] on the right is still the
            // value from the round before. "labl" against "label" ends at 1, for the one missing
            // letter.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            // The value overwritten above is the next column's diagonal, so it had to be saved
            // first.
            diagonal = above;
        }
    }
    return row[y.size()];
}

// " (did you mean NAME?)" for the one of `names` closest to a mistyped `name`.
std::string suggestion(std::string_view name, const std::vector<std::string>& names,
                       const std::string& before = "", const std::string& after = "") {
    // No name of the format is longer; a longer one is no typo of one.
    if (name.size() > 32) return "";
    const std::string* best = nullptr;
    // Starting at 3 with a strict comparison accepts distances 0 to 2 only, and the first of
    // equally close names wins.
    size_t bestDistance = 3;
    for (const std::string& candidate : names) {
        const size_t d = editDistance(name, candidate);
        // The distance must also be below the candidate's own length, or a short name could be
        // offered with no letter in common: "xy" is 2 edits from "ab", and 2 < 2 fails.
        if (d < bestDistance && d < candidate.size()) {
            best = &candidate;
            bestDistance = d;
        }
    }
    return best == nullptr ? "" : " (did you mean " + before + *best + after + "?)";
}

using menucnf::FieldKind;
using menucnf::MenuCnfField;

// The table of the keys before the tables.
const MenuTable& topTable() {
    // The layout is built with the nameless table put in first, so front() exists and is that
    // table, whatever the order of the rows.
    return menuLayout().front();
}

// Null when no table has the name. The nameless table is passed over, so a quoted empty key in the
// text cannot stand for it.
const MenuTable* tableNamed(std::string_view name) {
    for (const MenuTable& table : menuLayout())
        if (!table.name.empty() && table.name == name) return &table;
    return nullptr;
}

// Letter case counts here. A key wrong only in its case is therefore not found, but suggestion()
// then offers the right spelling, at distance 0.
const MenuCnfField* keyNamed(const MenuTable& table, std::string_view name) {
    for (const MenuCnfField* key : table.keys)
        if (key->key == name) return key;
    return nullptr;
}

// Where a key of this name belongs if not in `besides`: "in [settings]",
// "in a function's table such as [F1]", "before the tables"; empty for a
// key of no table.
std::string homeOf(std::string_view name, const MenuTable* besides) {
    for (const MenuTable& table : menuLayout()) {
        // The first table in layout order that has the key decides, so a key shared by all the
        // functions is answered through the first function's table, with wording that fits any of
        // them.
        if (&table == besides || keyNamed(table, name) == nullptr) continue;
        if (table.name.empty()) return "before the tables";
        return table.function != 0 ? "in a function's table such as [F1]"
                                   : "in [" + table.name + "]";
    }
    return "";
}

// What a value is, for messages: "[F1] label", "[F1] command line 2",
// "version". Made only when there is something to tell.
struct ValuePlace {
    const MenuTable* table = nullptr;
    const MenuCnfField* key = nullptr;
    int entry = 0;  // in a list, from 1; 0 for the key itself

    // Both pointers must be set by now. A list entry is told by the field's entryName and its
    // number instead of the key.
    std::string text() const {
        const std::string name(key->key);
        if (table->name.empty()) return name;
        if (entry == 0) return "[" + table->name + "] " + name;
        return "[" + table->name + "] " + std::string(key->entryName) + " " + std::to_string(entry);
    }
};

// What one import gathers. The reading functions write values straight into the configuration and
// add to the two lists without stopping, so one run can tell many problems. A configuration read
// with problems is only partly filled, and importText makes no records from it.
struct Reading {
    config::Configuration configuration;
    // Kept beside the configuration because importText puts it into the finished records itself.
    // It stays at configVersion when the text has no version key.
    int16_t version = config::configVersion;
    std::vector<TextProblem> problems;
    std::vector<TextProblem> warnings;

    // Only records the message; the caller has to leave the value alone or return by itself.
    void problem(int line, std::string message) { problems.push_back({line, std::move(message)}); }
    void warning(int line, std::string message) { warnings.push_back({line, std::move(message)}); }
};

// The bytes of a text value, its trailing blanks dropped unless it is one
// character; nothing after a problem.
std::optional<std::string> textBytes(Reading& in, const toml::node& node, const ValuePlace& place) {
    const MenuCnfField& key = *place.key;
    const int line = lineOf(node.source());
    const toml::value<std::string>* value = node.as_string();
    // No conversion is tried: a number or a boolean gives null here and is refused, even if its
    // digits would make a valid text.
    if (value == nullptr) {
        in.problem(line, place.text() + " must be a text in quotes");
        return std::nullopt;
    }
    const std::string& text = value->get();
    if (key.commandLine && text.find('"') != std::string::npos) {
        in.problem(line,
                   place.text() + " holds a double quote, which the detail screen cannot type");
        return std::nullopt;
    }
    TextBytes bytes = bytesOfText(text, key.commandLine);
    if (!bytes.problem.empty()) {
        in.problem(line, place.text() + ": " + bytes.problem);
        return std::nullopt;
    }
    if (key.kind == FieldKind::Character) {
        // Returned before the trimming below, so a single blank remains a blank. Callers may rely
        // on exactly one byte for a field of this kind.
        if (bytes.bytes.size() == 1) return bytes.bytes;
        in.problem(line, place.text() + " must be one character");
        return std::nullopt;
    }
    // Trimming comes before the length check, so blanks past the field's width do no harm: "MENU"
    // with ten blanks after it counts as 4. The width is compared with the converted bytes, not
    // with the UTF-8 text, where one character can take several.
    const size_t end = bytes.bytes.find_last_not_of(' ');
    bytes.bytes.resize(end == std::string::npos ? 0 : end + 1);
    if (bytes.bytes.size() > key.width) {
        in.problem(line, place.text() + " is " + std::to_string(bytes.bytes.size()) +
                             " characters long; it holds at most " + std::to_string(key.width));
        return std::nullopt;
    }
    return bytes.bytes;
}

// A number as MENU.CNF holds it; nothing after a problem.
std::optional<int16_t> numberOf(Reading& in, const toml::node& node, const ValuePlace& place) {
    const int line = lineOf(node.source());
    const toml::value<int64_t>* value = node.as_integer();
    if (value == nullptr) {
        in.problem(line, place.text() + " must be a whole number");
        return std::nullopt;
    }
    const int64_t n = value->get();
    // Checked while still 64 bits wide, since the cast would wrap without a word: 40000 would
    // become -25536.
    if (n < INT16_MIN || n > INT16_MAX) {
        in.problem(line, place.text() + " = " + std::to_string(n) +
                             " is outside what MENU.CNF holds (-32768 to 32767)");
        return std::nullopt;
    }
    return static_cast<int16_t>(n);
}

// Fills the entries of one list field. Too many entries are one problem, told on the line of the
// first that does not fit (with room for 8, the element at index 8, the ninth); those that fit are
// still read, so their own problems are told too.
void readList(Reading& in, const toml::node& node, const ValuePlace& place) {
    const MenuCnfField& key = *place.key;
    const toml::array* list = node.as_array();
    if (list == nullptr) {
        in.problem(lineOf(node.source()), place.text() + " must be an array of texts in quotes");
        return;
    }
    if (list->size() > static_cast<size_t>(key.entries))
        in.problem(lineOf((*list)[static_cast<size_t>(key.entries)].source()),
                   "[" + place.table->name + "] has " + std::to_string(list->size()) + " " +
                       std::string(key.entryName) + "s; at most " + std::to_string(key.entries) +
                       " fit");
    // The list given is the whole list: entries it leaves out are blank.
    for (int n = 1; n <= key.entries; ++n) {
        const size_t at = static_cast<size_t>(n - 1);
        std::string bytes;
        if (at < list->size()) {
            const std::optional<std::string> text =
                textBytes(in, (*list)[at], ValuePlace{place.table, &key, n});
            // The entry keeps its default, which does not matter: textBytes has recorded a
            // problem, so no records will be made.
            if (!text) continue;
            bytes = *text;
        }
        // Also stored when empty, because the configuration already holds the defaults and one of
        // them would otherwise show through behind a shorter list.
        key.text(in.configuration, place.table->function, n) = bytes;
    }
}

// A value the file holds but no screen of torva gives: it is taken as it
// is (a file written elsewhere comes back unchanged), with a word on its line.
void warnBeyondScreens(Reading& in, const toml::node& node, const ValuePlace& place,
                       const std::string& value) {
    in.warning(lineOf(node.source()), place.text() + " = " + value +
                                          ": MENU.CNF holds it, but torva gives only " +
                                          menucnf::screenValues(place.key->screens));
}

// Checks one value by its field's kind and stores it. A value outside the screens' range is stored
// first and then only warned about, while one the field cannot hold is a problem and is not
// stored.
void readValue(Reading& in, const MenuTable& table, const MenuCnfField& key,
               const toml::node& node) {
    const ValuePlace place{&table, &key};
    const int f = table.function;
    switch (key.kind) {
        case FieldKind::Version:
            if (const auto version = numberOf(in, node, place)) {
                if (*version > config::configVersion) {
                    in.problem(lineOf(node.source()),
                               "version " + std::to_string(*version) +
                                   " is above 2, the highest this program reads");
                    break;
                }
                in.version = *version;
                if (!menucnf::screensGive(key.screens, *version))
                    warnBeyondScreens(in, node, place, std::to_string(*version));
            }
            break;
        case FieldKind::Word:
            if (const auto number = numberOf(in, node, place)) {
                key.word(in.configuration, f, 1) = *number;
                if (!menucnf::screensGive(key.screens, *number))
                    warnBeyondScreens(in, node, place, std::to_string(*number));
            }
            break;
        case FieldKind::Character:
        case FieldKind::Text:
            if (key.isList()) {
                readList(in, node, place);
            } else if (auto bytes = textBytes(in, node, place)) {
                key.text(in.configuration, f, 1) = *bytes;
                // Texts are not compared with the screens, only single characters. Element 0
                // exists because textBytes returns one byte for this kind.
                if (key.kind == FieldKind::Character &&
                    !menucnf::screensGive(key.screens, (*bytes)[0]))
                    warnBeyondScreens(in, node, place, tomlString(textOfBytes(*bytes, false)));
            }
            break;
    }
}

void readTable(Reading& in, const MenuTable& table, const toml::table& given) {
    // toml++ keeps a table's keys sorted by name, not by line, so messages arise out of order and
    // importText sorts them at the end.
    for (auto&& [name, node] : given) {
        const MenuCnfField* key = keyNamed(table, name.str());
        if (key != nullptr) {
            readValue(in, table, *key, node);
            continue;
        }
        // A key that another table has is told where it belongs; only a name found in no table is
        // treated as a typo and compared with this table's keys.
        const std::string home = homeOf(name.str(), &table);
        std::vector<std::string> names;
        for (const MenuCnfField* k : table.keys) names.emplace_back(k->key);
        in.problem(lineOf(name.source()), home.empty()
                                              ? "unknown key " + std::string(name.str()) + " in [" +
                                                    table.name + "]" + suggestion(name.str(), names)
                                              : std::string(name.str()) + " belongs " + home +
                                                    ", not in [" + table.name + "]");
    }
}

void readRoot(Reading& in, const toml::table& root) {
    // At the top level a mistyped name may be meant as a key or as a table, so the suggestions
    // draw on both.
    std::vector<std::string> names;
    for (const MenuCnfField* key : topTable().keys) names.emplace_back(key->key);
    for (const MenuTable& table : menuLayout())
        if (!table.name.empty()) names.push_back(table.name);
    for (auto&& [name, node] : root) {
        const std::string key(name.str());
        const int line = lineOf(name.source());
        // The order of these tests matters: names valid here come first, then keys that belong
        // inside a table, and only what is left counts as unknown.
        if (const MenuCnfField* top = keyNamed(topTable(), key)) {
            readValue(in, topTable(), *top, node);
        } else if (const MenuTable* table = tableNamed(key)) {
            if (const toml::table* given = node.as_table())
                readTable(in, *table, *given);
            else
                in.problem(line, key + " must be a table, written [" + key + "]");
        } else if (std::string home = homeOf(key, &topTable()); !home.empty()) {
            // Reached, for example, by a function's key written above the first header, where TOML
            // puts it in the root.
            in.problem(line, key + " belongs " + home + ": is its table header missing?");
        } else if (node.is_table()) {
            in.problem(line, "unknown table [" + key + "]" + suggestion(key, names, "[", "]"));
        } else {
            in.problem(line, "unknown key " + key + suggestion(key, names));
        }
    }
}

}  // namespace

ImportResult importText(std::string_view text) {
    ImportResult result;
    if (text.size() > textLimit) {
        result.problems.push_back({0, "larger than " + std::to_string(textLimit / 1024 / 1024) +
                                          " MiB: not a menu text"});
        return result;
    }
    // Zero means no line nests too deeply. This has to run before toml::parse, so that such a text
    // never reaches the parser.
    if (const int line = deepNestingLine(text)) {
        result.problems.push_back(
            {line, "keys nested more than " + std::to_string(maxKeyDots) + " deep"});
        return result;
    }
    Reading in;
    // Must come before any reading: whatever the text does not mention keeps these values, and a
    // later call would wipe out what was read.
    config::setDefaults(in.configuration);
    try {
        const toml::table root = toml::parse(text);
        readRoot(in, root);
    } catch (const toml::parse_error& error) {
        // The whole text is parsed before readRoot starts, so a syntax error is told alone,
        // without problems of keys or values.
        in.problem(lineOf(error.source()), std::string(error.description()));
    }
    // A stable sort, so messages on the same line keep the order in which they were found.
    for (std::vector<TextProblem>* told : {&in.problems, &in.warnings})
        std::stable_sort(
            told->begin(), told->end(),
            [](const TextProblem& a, const TextProblem& b) { return a.line < b.line; });
    // Handed over before the problems are looked at, so that the warnings come with a refused text
    // as well.
    result.warnings = std::move(in.warnings);
    if (!in.problems.empty()) {
        result.problems = std::move(in.problems);
        return result;
    }
    result.records = menucnf::encodeRecords(in.configuration);
    // The version goes in after encoding, over the word already in the records, so a text that
    // says version 1 yields a file that says 1.
    for (const MenuCnfField* key : topTable().keys)
        if (key->kind == FieldKind::Version)
            menucnf::putWord(result.records, key->at(0, 1), in.version);
    return result;
}

}  // namespace menutext
