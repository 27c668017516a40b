#pragma once
// Test helpers for the menu text: texts cut down to one table, and what
// a text imports to.

#include <string>

#include "menutext/menu_text.h"

namespace menutext_test {

// The lines of `text` from the header "[name]" up to the next blank line.
inline std::string tableOf(const std::string& text, const std::string& name) {
    const size_t start = text.find("[" + name + "]\n");
    if (start == std::string::npos) return "";
    const size_t end = text.find("\n\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

// The records that `text` imports to; empty when it has problems.
inline std::string imported(const std::string& text) {
    return menutext::importText(text).records;
}

}  // namespace menutext_test
