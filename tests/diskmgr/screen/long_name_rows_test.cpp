// The long name of the entry under the cursor on rows 12 to 23, and the
// names the disk manager shows put to use: an alias typed with its "~", and
// a host file named like a device copied, renamed and deleted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/configuration.h"
#include "diskmgr/disk_manager_fixture.h"
#include "diskmgr/entry_tables.h"
#include "dos/bios_calls.h"
#include "dos/launch.h"
#include "ui/keys.h"

namespace {

using namespace dmtest;
using support::attrAt;
using support::screenText;

class LongNameRows : public DiskManagerMachine {
  protected:
    void SetUp() override {
        DiskManagerMachine::SetUp();
        config::applyDefaults();
        config::configuration.monitorType = "C";
        config::applyMonitorType();
        dos::checkMemoryAtStart();  // room for the command processor of a copy
    }

    // Rows 12 to 23 of columns 2 to 25, trailing blanks cut; each of the
    // 24 cells checked against the attribute its text needs.
    static std::vector<std::string> rows(int nameAttribute) {
        std::vector<std::string> shown;
        for (int row = 12; row <= 23; ++row) {
            std::string text = screenText(row, 2, 24);
            const size_t end = text.find_last_not_of(' ') + 1;
            text.resize(end);
            const int textAttribute =
                row == 12 ? config::screenAttributes.secondTitleAttr : nameAttribute;
            for (int column = 2; column <= 25; ++column)
                EXPECT_EQ(attrAt(row, column),
                          column - 2 < static_cast<int>(end) ? textAttribute : dos::textAttribute())
                    << "row " << row << ", column " << column;
            if (!text.empty()) shown.push_back(text);
        }
        return shown;
    }
    static std::vector<std::string> fileRows() { return rows(config::screenAttributes.menusAttr); }
    static std::vector<std::string> directoryRows() {
        return rows(config::screenAttributes.phoneMenuAttr);
    }
    static std::vector<std::string> blank() { return {}; }
    // "Long Name:" and the name in rows of 24.
    static std::vector<std::string> named(const std::string& name) {
        std::vector<std::string> out = {"Long Name:"};
        for (size_t from = 0; from < name.size(); from += 24) {
            std::string part = name.substr(from, 24);
            out.push_back(part.substr(0, part.find_last_not_of(' ') + 1));
        }
        return out;
    }
};

TEST_F(LongNameRows, TheNameUnderTheCursorInTheAttributeOfItsColumn) {
    makeDir("My Photos");
    makeDir("DOS");
    const std::string longest = std::string(251, 'n') + ".txt";  // 255 bytes, the host's most
    makeFile("a very long file name.txt");
    makeFile("ctl\x1B[31m\n\x9B.txt");
    makeFile(longest);
    makeFile("NOTES.TXT");
    makeFile("readme.txt");
    struct Case {
        const char* shown;  // the name in the file column
        std::vector<std::string> rows;
    };
    const Case files[] = {
        {"AVER~XRI.TXT", named("a very long file name.txt")},
        {"CTL_~VE4.TXT", named("ctl?[31m??.txt")},
        {"NNNN~YLW.TXT", named(longest)},
        {"NOTES.TXT", blank()},
        {"README.TXT", named("readme.txt")},
    };
    // The directory column first: the root entry has no name, DOS is its own.
    host.noKey().then([&] {
        EXPECT_EQ(dirLine(5), std::string(11, ' '));
        EXPECT_EQ(directoryRows(), blank());
    });
    host.key(keys::down).then([&] {
        EXPECT_EQ(dirLine(6), "DOS        ");
        EXPECT_EQ(directoryRows(), blank());
    });
    host.key(keys::down).then([&] {
        EXPECT_EQ(dirLine(7), "MYPH~OM6   ");
        EXPECT_EQ(directoryRows(), named("My Photos"));
    });
    // Over to the file column, down its rows and back up.
    host.key(keys::home).key(keys::left);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) host.key(keys::down);
        host.then([&, i] {
            ASSERT_EQ(ui::keys.keyCursorColumn, 26);
            EXPECT_EQ(fileNameShown(5 + i), files[i].shown);
            EXPECT_EQ(fileRows(), files[i].rows) << files[i].shown;
        });
    }
    host.key(keys::up).then([&] { EXPECT_EQ(fileRows(), blank()); });
    host.key(keys::home).then([&] { EXPECT_EQ(fileRows(), files[0].rows); });
    // A command redraws the screen (F5, then Esc): the rows are drawn again.
    host.key(keys::f(5)).key(keys::escape).noKey().then([&] {
        EXPECT_EQ(screenText(12, 2, 24), "Long Name:" + std::string(14, ' '));
        EXPECT_EQ(fileRows(), files[0].rows);
    });
    EXPECT_FALSE(runDiskManager());
    EXPECT_EQ(host.beeps(), 0);
}

// A "\" in a host name is a character of that name: the rows show it whole.
TEST_F(LongNameRows, ANameHoldingABackslashShowsWhole) {
    makeFile("back\\slash.txt");
    makeFile("dir\\with\\slashes\\and a long tail.txt");
    host.noKey().then([&] {
        EXPECT_EQ(fileNameShown(5), "BACK~TDK.TXT");
        EXPECT_EQ(fileRows(), named("back\\slash.txt"));
    });
    host.key(keys::down).then([&] {
        EXPECT_EQ(fileRows(), named("dir\\with\\slashes\\and a long tail.txt"));
    });
    EXPECT_FALSE(runDiskManager());
    EXPECT_EQ(host.beeps(), 0);
}

// A click puts the cursor on an entry: its long name is shown as after a key.
TEST_F(LongNameRows, AClickOnAnEntryShowsItsLongName) {
    makeDir("My Photos");
    makeFile("a very long file name.txt");
    makeFile("B.TXT");
    host.click(5, 30).noKey().then([&] {
        EXPECT_EQ(ui::keys.keyCursorColumn, 26);
        EXPECT_EQ(fileRows(), named("a very long file name.txt"));
    });
    host.click(6, 72).noKey().then([&] { EXPECT_EQ(directoryRows(), named("My Photos")); });
    host.click(6, 30).noKey().then([&] { EXPECT_EQ(fileRows(), blank()); });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(LongNameRows, BlankOnARowWithoutAnEntry) {
    makeDir("Empty Folder");
    host.key(keys::down).then([&] { EXPECT_EQ(directoryRows(), named("Empty Folder")); });
    // F2 views the directory: no files, the cursor on an empty row of the file column.
    host.key(keys::f(2)).noKey().then([&] {
        EXPECT_EQ(ui::keys.keyCursorColumn, 26);
        EXPECT_EQ(fileLine(5), std::string(36, ' '));
        EXPECT_EQ(fileRows(), blank());
    });
    host.key(keys::down).then([&] {
        EXPECT_EQ(ui::keys.keyCursorRow, 4);
        EXPECT_EQ(fileRows(), blank());
    });
    EXPECT_FALSE(runDiskManager());
}

// An entry gone since the listing, or replaced by another of the same long
// name, has no long name any more: blank rows, without a word.
TEST_F(LongNameRows, ANameGoneSinceTheListingLeavesTheRowsBlank) {
    makeFile("first long name.txt");
    makeFile("second long name.txt");
    host.noKey().then([&] {
        EXPECT_EQ(fileNameShown(5), "FIRS~1HJ.TXT");
        EXPECT_EQ(fileRows(), named("first long name.txt"));
        fs::remove(dir / "first long name.txt");
        fs::remove(dir / "second long name.txt");
        makeFile("second long name, new.txt");  // another name: another alias
    });
    host.key(keys::down).then([&] {
        EXPECT_EQ(fileNameShown(6), "SECO~4G2.TXT");
        EXPECT_EQ(fileRows(), blank());
    });
    host.key(keys::up).then([&] { EXPECT_EQ(fileRows(), blank()); });
    EXPECT_FALSE(runDiskManager());
    EXPECT_EQ(host.beeps(), 0);
    EXPECT_EQ(screenText(3, 30, 51), std::string(51, ' '));
}

// The aliases the screen shows can be typed: "~" is text for the field.
TEST_F(LongNameRows, ACopyIntoAnAliasTypedWithItsTilde) {
    makeDir("My Photos");
    support::writeHostFile(dir / "photo list.txt", "list");
    host.key(keys::left).then([&] { EXPECT_EQ(fileNameShown(5), "PHOT~KKU.TXT"); });
    host.key(keys::f(8)).type("\\MYPH~OM6").noKey().then([] {
        EXPECT_EQ(screenText(3, 30, 40), "Copy File PHOT~KKU.TXT to ? \\MYPH~OM6   ");
    });
    host.key(keys::enter).noKey();
    EXPECT_FALSE(runDiskManager());
    EXPECT_EQ(support::readHostFile(dir / "My Photos" / "photo list.txt"), "list");
}

// A host file named like a device is listed by its alias, and every
// command reaches the file by it.
TEST_F(LongNameRows, AHostFileNamedLikeADeviceIsCopiedRenamedAndDeleted) {
    support::writeHostFile(dir / "con.txt", "not the console");
    host.noKey().then([&] {
        EXPECT_EQ(fileNameShown(5), "CON~Z3O.TXT");
        EXPECT_EQ(fileRows(), named("con.txt"));
    });
    host.key(keys::f(8)).type("COPY.TXT").key(keys::enter).noKey();
    host.key(keys::f(3)).type("Renamed.Txt").key(keys::enter).noKey().then([&] {
        EXPECT_EQ(support::readHostFile(dir / "COPY.TXT"), "not the console");
        EXPECT_EQ(support::readHostFile(dir / "Renamed.Txt"), "not the console");
        EXPECT_FALSE(fs::exists(dir / "con.txt"));
        EXPECT_EQ(fileNameShown(5), "COPY.TXT");
        EXPECT_EQ(fileNameShown(6), "RENAMED.TXT");
    });
    host.key(keys::down).key(keys::f(7)).key(keys::enter).noKey();
    EXPECT_FALSE(runDiskManager());
    EXPECT_FALSE(fs::exists(dir / "Renamed.Txt"));
    EXPECT_EQ(support::readHostFile(dir / "COPY.TXT"), "not the console");
    EXPECT_EQ(host.beeps(), 0);
}

}  // namespace
