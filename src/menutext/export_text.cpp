// The export: every key of the layout in its order, so that two exports
// differ only where the menus do.

#include <string>

#include "config/configuration.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_records.h"
#include "menutext/cp437_text.h"
#include "menutext/menu_layout.h"
#include "menutext/menu_text.h"
#include "menutext/toml_writing.h"

namespace menutext {

namespace {

// Trailing blanks are the field's padding.
std::string_view withoutPadding(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string textValue(const MenuKey& key, std::string_view bytes) {
    return tomlString(textOfBytes(withoutPadding(bytes), key.commandLine));
}

// A list without its empty entries at the end; one entry to a line when
// it has more than one.
std::string listValue(const MenuKey& key, config::Configuration& c) {
    int count = key.entries;
    while (count > 0 && withoutPadding(key.text(c, count)).empty()) --count;
    if (count == 0) return "[]";
    if (count == 1) return "[" + textValue(key, key.text(c, 1)) + "]";
    std::string out = "[\n";
    for (int n = 1; n <= count; ++n) out += "    " + textValue(key, key.text(c, n)) + ",\n";
    return out + "]";
}

std::string valueOf(const MenuKey& key, config::Configuration& c) {
    switch (key.kind) {
        case ValueKind::Character:
            return tomlString(textOfBytes(key.text(c, 0), false));
        case ValueKind::Number:
            return std::to_string(key.number(c));
        case ValueKind::Text:
            return textValue(key, key.text(c, 0));
        case ValueKind::TextList:
            return listValue(key, c);
    }
    return {};
}

}  // namespace

std::string exportText(const std::string& records) {
    std::string image = records.substr(0, menucnf::fileLength);
    image.resize(menucnf::fileLength, ' ');
    config::Configuration c;
    menucnf::decodeRecords(image, c);

    std::string out = "# TORVA menu (MENU.CNF) as text: torva-menu(1) describes every key.\n";
    out += std::string(versionKey) + " = " +
           std::to_string(menucnf::wordAt(image, menucnf::versionAt)) + "\n";
    for (const MenuTable& table : menuLayout()) {
        out += "\n[" + tomlKey(table.name) + "]\n";
        for (const MenuKey& key : table.keys)
            out += tomlKey(key.name) + " = " + valueOf(key, c) + "\n";
    }
    return out;
}

}  // namespace menutext
