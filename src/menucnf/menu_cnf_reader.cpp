// Loading MENU.CNF at start-up.

#include <utility>

#include "config/configuration.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_fields.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_io.h"
#include "menucnf/menu_cnf_records.h"

namespace menucnf {

namespace {

// The texts whose rows say they are read through trimField: the command
// lines and the texts of record 3.
void trimTexts(config::Configuration& c) {
    for (const MenuCnfField& row : menuCnfFields())
        if (row.readBack == ReadBack::Trimmed)
            forEachValue(row, [&](int f, int n) {
                std::string& text = row.text(c, f, n);
                text = config::trimField(text);
            });
}

}  // namespace

bool loadConfiguration() {
    menuCnf.laterVersion = false;
    if (!menuFileExists()) return false;
    std::string image = readRecords(fileName);
    // Without a whole record 1 there are no settings to go by.
    if (image.size() < recordLength) return false;
    // A later version's file is left to the defaults; nothing here changes.
    if (wordAt(image, versionAt) > config::configVersion) {
        menuCnf.laterVersion = true;
        return false;
    }

    // Records missing at the end of a short file read as blank fields. The
    // file itself stays as it is until the user saves.
    image.resize(fileLength, ' ');
    config::Configuration loaded = config::configuration;
    decodeRecords(image, loaded);
    trimTexts(loaded);
    config::configuration = std::move(loaded);
    config::applyMonitorType();
    return true;
}

void resetMenuCnf() {
    menuCnf = MenuCnfState{};
}

}  // namespace menucnf
