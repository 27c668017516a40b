// torva-menu(1) names every key of the menu text, in its table and in the
// export's order, and no other: the tags of its Keys section against the
// rows of MENU.CNF's fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menucnf/menu_cnf_fields.h"
#include "support/pc_fixture.h"

namespace {

// A table ("" for the keys before the tables) and its keys, one line:
// "[settings]: phone_menu_shown, ctrl_menu_shown, ...".
struct Listing {
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;

    void add(const std::string& table, const std::string& key) {
        if (tables.empty() || tables.back().first != table) tables.push_back({table, {}});
        tables.back().second.push_back(key);
    }
    std::string text() const {
        std::string out;
        for (const auto& [table, keys] : tables) {
            out += table + ":";
            for (size_t i = 0; i < keys.size(); ++i) out += (i == 0 ? " " : ", ") + keys[i];
            out += "\n";
        }
        return out;
    }
};

// The arguments of a request line such as `.BR "Primary Title" ", " Menus`.
std::vector<std::string> argumentsOf(const std::string& line) {
    std::vector<std::string> arguments;
    size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        if (line[at] == ' ') {
            ++at;
        } else if (line[at] == '"') {
            const size_t end = line.find('"', at + 1);
            arguments.push_back(line.substr(at + 1, end - at - 1));
            at = end == std::string::npos ? end : end + 1;
        } else {
            const size_t end = line.find(' ', at);
            arguments.push_back(line.substr(at, end - at));
            at = end;
        }
    }
    return arguments;
}

// The bold words of a tag: all of `.B`, every other one of `.BR`.
std::vector<std::string> boldWordsOf(const std::string& tag) {
    const std::vector<std::string> arguments = argumentsOf(tag);
    if (tag.rfind(".B ", 0) == 0) {
        std::string joined;
        for (const std::string& a : arguments) joined += (joined.empty() ? "" : " ") + a;
        return {joined};
    }
    std::vector<std::string> bold;
    if (tag.rfind(".BR ", 0) == 0)
        for (size_t i = 0; i < arguments.size(); i += 2) bold.push_back(arguments[i]);
    return bold;
}

// The Keys section of the manual: a tag at the outer level is a key before
// the tables or a table ("[phone]"), a tag inside .RS ... .RE a key of it.
Listing manualKeys() {
    const std::string page =
        support::readHostFile(std::string(TORVA_SOURCE_DIR) + "/man/torva-menu.1");
    std::vector<std::string> lines;
    const size_t start = page.find("\n.SS Keys\n");
    const size_t end = page.find("\n.SS ", start + 1);
    std::string line;
    for (char c : page.substr(start + 1, end - start)) {
        if (c != '\n') {
            line += c;
        } else if (!line.empty() && line.back() == '\\') {
            line.pop_back();
        } else {
            lines.push_back(line);
            line.clear();
        }
    }
    Listing listing;
    int depth = 0;
    std::string table;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == ".RS") ++depth;
        if (lines[i] == ".RE") --depth;
        if (lines[i] != ".TP" || i + 1 == lines.size()) continue;
        const std::vector<std::string> bold = boldWordsOf(lines[++i]);
        if (bold.empty()) continue;
        if (depth == 0 && bold[0].front() == '[') {
            table.clear();
            for (const std::string& word : bold) table += (table.empty() ? "" : " ") + word;
            continue;
        }
        for (const std::string& key : bold) listing.add(depth == 0 ? "" : table, key);
    }
    return listing;
}

// The tables and keys of the rows; the functions' tables as the manual
// names them, by the first and last of each row of keys.
Listing tableKeys() {
    using menucnf::functionTable;
    const std::string functions = "[" + functionTable(1) + "] [" + functionTable(10) + "] [" +
                                  functionTable(11) + "] [" + functionTable(20) + "]";
    Listing listing;
    for (const menucnf::MenuCnfField& row : menucnf::menuCnfFields()) {
        const std::string table = row.scope == menucnf::Scope::EachFunction ? functions
                                  : row.table.empty()                       ? ""
                                                      : "[" + std::string(row.table) + "]";
        listing.add(table, std::string(row.key));
    }
    return listing;
}

TEST(MenuTextManual, ItsKeysAreTheKeysOfTheText) {
    EXPECT_EQ(manualKeys().text(), tableKeys().text());
}

}  // namespace
