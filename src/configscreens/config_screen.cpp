#include "configscreens/config_screen.h"

#include "config/configuration.h"
#include "configscreens/color_screen.h"
#include "configscreens/detail_editor.h"
#include "configscreens/field_session.h"
#include "configscreens/phone_program.h"
#include "dos/bios_calls.h"
#include "dos/key_names.h"
#include "dos/program_file_save.h"
#include "doscall/call_dos.h"
#include "menucnf/menu_cnf.h"
#include "ui/clock.h"
#include "ui/field.h"
#include "ui/furniture.h"
#include "ui/keys.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace configscreens {

namespace scancode = dos::keys::scancode;

namespace {

constexpr int titleRows[4] = {0, 4, 7, 10};
// What a title keeps of an edit.
constexpr int titleLength = 30;

// Three lines at row 1-3, column 60, at most 19 characters each.
constexpr const char* makersNotice[3] = {"Kestrelbound, Inc.", "Menu & Disk Manager",
                                         "Release 2.1"};

bool phonePresent() {
    return !phoneProgram.phoneProgramMissing;
}

std::string shownText(const std::string& flag) {
    return flag == "Y" ? " DISPLAY " : " HIDDEN ";
}

std::string portText() {
    return "COM" + std::to_string(config::configuration.phoneComPort);
}

// The monitor type as the full screen shows it and as E redraws it (one blank more).
std::string monitorText() {
    const auto& type = config::configuration.monitorType;
    if (type == "C") return "COLOR ";
    if (type == "B") return "B & W ";
    return "MONO  ";
}

// An option's letter: a click on it, or on what it stands beside, is that letter.
dos::BiosKey optionKey(char letter) {
    return dos::keys::character(static_cast<uint8_t>(letter));
}

void writeOption(const std::string& text, int row, int column, int attribute, char letter) {
    ui::writePlace(text, row, column, attribute, optionKey(letter));
}

// A box's state, which its letter switches: the place is as wide as the
// wider of " DISPLAY " and " HIDDEN ", whichever shows.
void writeShownOption(const std::string& flag, int row, int column, int attribute, char letter) {
    ui::writeText(shownText(flag), row, column, attribute);
    ui::addPlace(row, column, column + static_cast<int>(shownText("Y").size()) - 1,
                 optionKey(letter));
}

void drawColorHint() {
    const auto& a = config::screenAttributes;
    if (config::configuration.monitorType == "C") {
        ui::writePlace("Alt C:Color", 25, 2, a.headingsAttr, dos::keys::alt('c'));
    } else {
        ui::writeText(std::string(11, ' '), 25, 2, a.instructionsAttr);
        ui::removePlace(25, 2);
    }
}

void editTitleLine(int n) {
    auto& title = config::configuration.titleLines[n];
    const std::string saved = withoutPadding(title);
    openField(saved, titleRows[n], 28, 58, 1, titleLength);
    bool escaped = editUntilDone();
    if (!escaped && ui::field.fieldText != saved) {
        title = ui::field.fieldText.substr(0, titleLength);
        ui::drawTitles();
        configScreen.configChanged = 1;
    }
    parkCursor();
}

// After D, E, H or I: the change counts, and the colour hint follows the monitor type.
void noteOptionChange() {
    configScreen.configChanged = 1;
    drawColorHint();
}

// Row 3 as the screen draws it: the date and the notice's last line.
void drawRowThree() {
    ui::drawDate();
    ui::writeText(makersNotice[2], 3, 60, config::screenAttributes.noticeAttr);
}

// Ctrl-End: MENU.CNF is saved when something changed. A save that fails
// costs nothing: the cause stays on row 3, where DOS error messages stand,
// until a key, the changes stay in memory, and the next Ctrl-End tries again.
void saveOnLeaving() {
    if (configScreen.configChanged != 1) return;
    try {
        menucnf::saveConfiguration();
        configScreen.savePending = false;
    } catch (const dos::SaveFailed& failure) {
        configScreen.savePending = true;
        // What fits from column 30 to the end of the row, on a row of its
        // own: no piece of the notice beside it; afterwards row 3 comes
        // back whole.
        ui::writeText(std::string(51, ' '), 3, 30, config::screenAttributes.instructionsAttr);
        doscall::showErrorText(("MENU.CNF not saved: " + failure.cause).substr(0, 51));
        drawRowThree();
    }
}

}  // namespace

std::string fitLabel(const std::string& text) {
    std::string label = text.substr(0, labelLength);
    label.resize(labelLength, ' ');
    return label;
}

void drawConfigScreen() {
    const auto& c = config::configuration;
    const auto& a = config::screenAttributes;
    dos::clearScreen();
    ui::clearPlaces();
    parkCursor();
    ui::drawTitles();
    ui::drawDate();
    ui::writeText("GALLIVORNDESKMAT CONFIGURATION SCREEN", 1, 22, a.noticeAttr);

    for (int i = 1; i <= 10; ++i) ui::box.boxItems[i] = c.menuFunctions[i].label;
    ui::box.boxAttr = a.menusAttr;
    ui::box.boxKey = dos::keys::f;
    ui::drawMenuBox(5, 4);

    if (phonePresent()) {
        for (int i = 1; i <= 9; ++i) ui::box.boxItems[i] = c.phoneMenuLabels[i];
        ui::box.boxItems[10] = "FEATURES  ";
        ui::box.boxAttr = a.phoneMenuAttr;
        ui::box.boxKey = dos::keys::altF;
        ui::drawMenuBox(13, 33);
        ui::writeText("Alt", 13, 40, a.phoneMenuAttr);
        ui::writeText("VOICE", 12, 39, a.phoneMenuAttr);
        writeShownOption(c.phoneMenuShown, 24, 39, a.phoneMenuAttr, 'H');
        writeOption("H:", 24, 37, a.headingsAttr, 'H');
        writeOption("PHONE LINE", 18, 9, a.instructionsAttr, 'D');
        writeOption(portText(), 19, 9, a.instructionsAttr, 'D');
        writeOption("D:", 18, 6, a.headingsAttr, 'D');
    }

    for (int i = 1; i <= 10; ++i) ui::box.boxItems[i] = c.menuFunctions[i + 10].label;
    ui::box.boxAttr = a.menusAttr;
    ui::box.boxKey = dos::keys::ctrlF;
    ui::drawMenuBox(5, 61);
    ui::writeText("Ctrl", 5, 69, a.menusAttr);
    writeShownOption(c.ctrlMenuShown, 16, 66, a.menusAttr, 'I');

    writeOption("MONITOR", 21, 9, a.instructionsAttr, 'E');
    writeOption(monitorText(), 22, 9, a.instructionsAttr, 'E');

    // A title's letter, and the title's whole field beside it.
    for (int n = 1; n <= 3; ++n) {
        const char letter = static_cast<char>('A' + n - 1);
        writeOption(std::string(1, letter) + ":", titleRows[n], 25, a.headingsAttr, letter);
        ui::addPlace(titleRows[n], 28, 28 + titleLength - 1, optionKey(letter));
    }
    writeOption("E:", 21, 6, a.headingsAttr, 'E');
    writeOption("I:", 16, 64, a.headingsAttr, 'I');

    ui::writePlace("Ctrl End:EXit", 25, 67, a.headingsAttr, dos::keys::ctrlEnd);
    if (c.monitorType == "C") drawColorHint();
    ui::writeText("Press Letter or Function Key to change", 25, 19, a.headingsAttr);

    for (int i = 0; i < 3; ++i) ui::writeText(makersNotice[i], i + 1, 60, a.noticeAttr);
}

void applyOptionKey(char key) {
    auto& c = config::configuration;
    const auto& a = config::screenAttributes;
    // Plain ASCII case, whatever the host's locale: no other byte may pass
    // for a letter, and every a-z counts as its capital.
    const char letter = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
    switch (letter) {
        case 'A':
        case 'B':
        case 'C':
            editTitleLine(letter - 'A' + 1);
            return;
        case 'D':
            if (!phonePresent()) break;
            c.phoneComPort = c.phoneComPort == 1 ? 2 : 1;
            ui::writeText(portText(), 19, 9, a.instructionsAttr);
            noteOptionChange();
            return;
        case 'E':
            c.monitorType = c.monitorType == "M" ? "C" : c.monitorType == "C" ? "B" : "M";
            config::applyMonitorType();
            ui::writeText(monitorText() + " ", 22, 9, a.instructionsAttr);
            noteOptionChange();
            return;
        case 'H':
            if (!phonePresent()) break;
            c.phoneMenuShown = c.phoneMenuShown == "Y" ? "N" : "Y";
            ui::writeText(shownText(c.phoneMenuShown), 24, 39, a.phoneMenuAttr);
            noteOptionChange();
            return;
        case 'I':
            c.ctrlMenuShown = c.ctrlMenuShown == "Y" ? "N" : "Y";
            ui::writeText(shownText(c.ctrlMenuShown), 16, 66, a.menusAttr);
            noteOptionChange();
            return;
        default:
            break;
    }
    dos::beep();
}

void editPhoneMenuLabel(int n) {
    auto& label = config::configuration.phoneMenuLabels[n];
    const std::string saved = withoutPadding(label);
    openField(saved, 13 + n, 39, 48, 1, labelLength);
    bool escaped = editUntilDone();
    if (!escaped && ui::field.fieldText != saved) {
        label = fitLabel(ui::field.fieldText);
        configScreen.configChanged = 1;
        ui::writeText(label, 13 + n, 39, config::screenAttributes.phoneMenuAttr);
    }
    parkCursor();
}

void runConfigScreen() {
    configScreen.configChanged = configScreen.savePending ? 1 : 0;
    drawConfigScreen();
    for (;;) {
        ui::pollKey();
        const std::string& key = ui::keys.keyText;
        if (key.empty()) continue;
        if (key.size() == 1) {
            applyOptionKey(key[0]);
            continue;
        }
        int scan = static_cast<unsigned char>(key[1]);
        if (scan == scancode::ctrlEnd) {
            saveOnLeaving();
            return;
        }
        if (scan == dos::keys::letterScan('C') && config::screenAttributes.monitorMode == 0) {
            runColorScreen();
        } else if (scan >= scancode::f(1) && scan <= scancode::f(10)) {
            runDetailEditor(scan - scancode::f(1) + 1);
        } else if (scan >= scancode::ctrlF(1) && scan <= scancode::ctrlF(10)) {
            runDetailEditor(scan - scancode::ctrlF(1) + 11);
        } else if (scan == dos::keys::letterScan('T') && phonePresent()) {
            editLongDistanceNumber();
            continue;
        } else if (scan >= scancode::altF(1) && scan <= scancode::altF(9) && phonePresent()) {
            editPhoneMenuLabel(scan - scancode::altF(1) + 1);
            continue;
        }
        drawConfigScreen();
    }
}

void resetConfigScreen() {
    configScreen = ConfigScreenState{};
}

}  // namespace configscreens
