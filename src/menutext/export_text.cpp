// The export: every key of the layout in its order, so that two exports
// differ only where the menus do.

#include <string>

#include "menucnf/menu_cnf_fields.h"
#include "menucnf/menu_cnf_format.h"
#include "menutext/cp437_text.h"
#include "menutext/menu_layout.h"
#include "menutext/menu_text.h"
#include "menutext/toml_writing.h"

namespace menutext {

namespace {

using menucnf::MenuCnfField;

// Trailing blanks are the field's padding.
std::string_view withoutPadding(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The bytes of value `n` of `key` in function `f`, as the file holds them.
std::string_view bytesOf(const std::string& image, const MenuCnfField& key, int f, int n) {
    return std::string_view(image).substr(key.at(f, n), key.width);
}

std::string textValue(const MenuCnfField& key, std::string_view bytes) {
    return tomlString(textOfBytes(withoutPadding(bytes), key.commandLine));
}

// A list without its empty entries at the end; one entry to a line when
// it has more than one.
std::string listValue(const std::string& image, const MenuCnfField& key, int f) {
    int count = key.entries;
    while (count > 0 && withoutPadding(bytesOf(image, key, f, count)).empty()) --count;
    if (count == 0) return "[]";
    if (count == 1) return "[" + textValue(key, bytesOf(image, key, f, 1)) + "]";
    std::string out = "[\n";
    for (int n = 1; n <= count; ++n)
        out += "    " + textValue(key, bytesOf(image, key, f, n)) + ",\n";
    return out + "]";
}

std::string valueOf(const std::string& image, const MenuCnfField& key, int f) {
    switch (key.kind) {
        case menucnf::FieldKind::Version:
        case menucnf::FieldKind::Word:
            return std::to_string(menucnf::wordAt(image, key.at(f, 1)));
        case menucnf::FieldKind::Character:
            return tomlString(textOfBytes(bytesOf(image, key, f, 1), false));
        case menucnf::FieldKind::Text:
            return key.isList() ? listValue(image, key, f)
                                : textValue(key, bytesOf(image, key, f, 1));
    }
    return {};
}

}  // namespace

std::string exportText(const std::string& records) {
    std::string image = records.substr(0, menucnf::fileLength);
    image.resize(menucnf::fileLength, ' ');

    std::string out = "# TORVA menu (MENU.CNF) as text: torva-menu(1) describes every key.\n";
    for (const MenuTable& table : menuLayout()) {
        if (!table.name.empty()) out += "\n[" + tomlKey(table.name) + "]\n";
        for (const MenuCnfField* key : table.keys)
            out += tomlKey(key->key) + " = " + valueOf(image, *key, table.function) + "\n";
    }
    return out;
}

}  // namespace menutext
