/*
 * Checks how loadConfiguration turns the bytes of MENU.CNF into the global configuration and the
 * screen attributes derived from it. The tests build an image in memory, write it to the machine's
 * directory, load it and compare fields or a dump of the state. Where a load must be refused, a
 * known state is set first and has to come through unchanged. Several tests also read the file
 * back, since loading must leave it as it was.
 */
#include <gtest/gtest.h>

#include "config/configuration.h"
#include "config/configuration_dump.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_image.h"
#include "support/headless_machine.h"

namespace {

using namespace config_test;
using config::configuration;
using config::screenAttributes;

class LoadMenuCnf : public support::HeadlessMachine {
  protected:
    void writeFile(const std::string& bytes) { support::writeHostFile(dir / "MENU.CNF", bytes); }
    std::string file() { return support::readHostFile(dir / "MENU.CNF"); }

    // A state that differs from every field a load would give.
    void setKnownState() {
        config::applyDefaults();
        configuration.menuFunctions[3].commands[4] = "KEEP ME";
        configuration.longDistanceNumber = "9,1";
        configuration.monitorType = "C";
        // The screen attributes are derived from the monitor type, so they are brought into step
        // with the letter set just above.
        config::applyMonitorType();
    }
};

// A file with a different value in every place, as another program run
// would have written it.
std::string fullFile() {
    // Blanks come first, so bytes that no later step sets read as empty fields.
    std::string image = blankImage();
    putWord(image, 0, 2);
    putBytes(image, 2, "YNQ");
    // A negative number at an odd offset: -300 is FED4 in 16 bits, stored as D4 at byte 5 and FE
    // at byte 6. It comes back right only if the word is read low byte first and as signed.
    putWord(image, 5, -300);
    putWord(image, 7, 2);
    putBytes(image, 9, "DC");
    // The eight words fill bytes 11 to 26. The second slot is 2 + 16 = 18 and the last one 9, so
    // both the title and heading attributes need converting and cannot simply be copied.
    const int slots[8] = {1, 2 + 16, 3, 4, 5, 6, 7, 9};
    for (int i = 0; i < 8; ++i) putWord(image, 11 + 2 * i, slots[i]);
    putBytes(image, offsetOf(1, 2), "First title");
    putBytes(image, offsetOf(1, 3), "  Second title  ");
    putBytes(image, offsetOf(1, 4), "Third title of 32 characters ...");
    // Three labels of ten bytes share a 32-byte field, leaving two bytes over. Label 5 goes to
    // field 2 + 4 / 3 = 3 at 4 % 3 * 10 = 10, which is byte 202 of the file.
    for (int n = 1; n <= 9; ++n)
        putBytes(image, offsetOf(2, 2 + (n - 1) / 3) + (n - 1) % 3 * 10,
                 "Phone " + std::to_string(n));
    putBytes(image, offsetOf(3, 1), "reserved one  ");
    putBytes(image, offsetOf(3, 2), "1-800-");
    // Five leading blanks make the reader treat the field as empty, although there is text behind
    // them.
    putBytes(image, offsetOf(3, 3), "     hidden after five blanks");
    putBytes(image, offsetOf(3, 4), "x");
    // Each function takes two records: function 1 has records 4 and 5, function 20 has 42 and 43.
    for (int f = 1; f <= 20; ++f) {
        const std::string n = std::to_string(f);
        // Bytes 10-31 of the label field are not part of the label.
        putBytes(image, offsetOf(2 * f + 2, 1), padded("Label " + n, 10) + "not label");
        for (int line = 1; line <= 7; ++line) {
            const int record = line <= 3 ? 2 * f + 2 : 2 * f + 3;
            const int field = line <= 3 ? line + 1 : line - 3;
            putBytes(image, offsetOf(record, field), "F" + n + " L" + std::to_string(line) + "   ");
        }
    }
    return image;
}

TEST_F(LoadMenuCnf, TakesEveryFieldFromItsPlace) {
    writeFile(fullFile());
    ASSERT_TRUE(menucnf::loadConfiguration());
    const auto& c = configuration;
    EXPECT_EQ(c.phoneMenuShown, "Y");
    EXPECT_EQ(c.ctrlMenuShown, "N");
    EXPECT_EQ(c.reservedFlag, "Q");
    EXPECT_EQ(c.reservedNumber, -300);
    EXPECT_EQ(c.phoneComPort, 2);
    EXPECT_EQ(c.reservedLetter, "D");
    EXPECT_EQ(c.monitorType, "C");
    EXPECT_EQ(c.colorSlots, (std::array<int16_t, 8>{1, 18, 3, 4, 5, 6, 7, 9}));
    // Titles are whole fields, trailing blanks included.
    EXPECT_EQ(c.titleLines[1], padded("First title", 32));
    // Leading blanks of a title stay, unlike the reserved and command texts, which also lose their
    // trailing ones.
    EXPECT_EQ(c.titleLines[2], padded("  Second title", 32));
    EXPECT_EQ(c.titleLines[3], "Third title of 32 characters ...");
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(c.phoneMenuLabels[n], padded("Phone " + std::to_string(n), 10));
    EXPECT_EQ(c.reservedText1, "reserved one");
    EXPECT_EQ(c.longDistanceNumber, "1-800-");
    EXPECT_EQ(c.reservedText3, "");
    EXPECT_EQ(c.reservedText4, "x");
    for (int f = 1; f <= 20; ++f) {
        const std::string n = std::to_string(f);
        EXPECT_EQ(c.menuFunctions[f].label, padded("Label " + n, 10));
        for (int line = 1; line <= 7; ++line)
            EXPECT_EQ(c.menuFunctions[f].commands[line], "F" + n + " L" + std::to_string(line));
    }
    // The attributes follow the loaded monitor type and colours.
    EXPECT_EQ(dump(screenAttributes),
              "monitorMode 0 cursorBottomLine 7 titles 1,130,3 menus 4 phone 5 timeDate 6 "
              "instructions 7 headings 144 notice 15");
}

TEST_F(LoadMenuCnf, MissingFileChangesNothing) {
    setKnownState();
    const std::string before = dumpState();
    EXPECT_FALSE(menucnf::loadConfiguration());
    EXPECT_EQ(dumpState(), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "MENU.CNF"));
}

struct VersionCase {
    int version;
    bool loads;
};

TEST_F(LoadMenuCnf, AcceptsVersionsUpToTwo) {
    // The version is compared as a signed 16-bit number, so -32768 still loads. 0x0102 has a low
    // byte of 2 and must be refused, which fails if the high byte is ignored.
    const VersionCase cases[] = {{2, true},      {1, true},  {0, true},       {-1, true},
                                 {-32768, true}, {3, false}, {0x7FFF, false}, {0x0102, false}};
    for (const auto& c : cases) {
        reboot();
        setKnownState();
        const std::string before = dumpState();
        std::string image = fullFile();
        putWord(image, 0, c.version);
        writeFile(image);
        EXPECT_EQ(menucnf::loadConfiguration(), c.loads) << "version " << c.version;
        if (c.loads) {
            // The last line of the last function shows that an accepted file is read to its end.
            EXPECT_EQ(configuration.menuFunctions[20].commands[7], "F20 L7")
                << "version " << c.version;
        } else {
            EXPECT_EQ(dumpState(), before) << "version " << c.version;
        }
        // Loading never writes the file.
        EXPECT_EQ(file(), image) << "version " << c.version;
    }
}

TEST_F(LoadMenuCnf, FileWithoutAWholeFirstRecordIsNotUsable) {
    // All lengths are below the 128 bytes of a record. From 2 bytes on the version word is there
    // and acceptable, and the file is refused all the same.
    for (size_t length : {0u, 1u, 2u, 11u, 127u}) {
        reboot();
        setKnownState();
        const std::string before = dumpState();
        const std::string image = fullFile().substr(0, length);
        writeFile(image);
        EXPECT_FALSE(menucnf::loadConfiguration()) << length << " bytes";
        EXPECT_EQ(dumpState(), before) << length << " bytes";
        EXPECT_EQ(file(), image) << length << " bytes";
    }
}

TEST_F(LoadMenuCnf, ShortFileGivesBlankFieldsForWhatIsMissing) {
    struct ShortCase {
        size_t length;
        std::string phoneLabel1;   // record 2
        std::string longDistance;  // record 3 field 2
        std::string label1;        // record 4, first ten bytes
        std::string command1Of1;   // record 4 field 2
        std::string command4Of1;   // record 5 field 1
        std::string label20;       // record 42
        std::string command7Of20;  // record 43 field 4
    };
    const std::string blank10(10, ' ');
    // The lengths cut the file at different depths. At 416 bytes function 1 has its label and no
    // commands, two more bytes turn "F1 L1" into "F1", and 5503 loses just one padding blank at
    // the very end.
    const ShortCase cases[] = {
        {128, blank10, "", blank10, "", "", blank10, ""},
        // Cut inside record 2's first label: what is there is kept, padded.
        {128 + 32 + 3, "Pho       ", "", blank10, "", "", blank10, ""},
        {3 * 128 + 32, "Phone 1   ", "1-800-", "Label 1   ", "", "", blank10, ""},
        {3 * 128 + 32 + 2, "Phone 1   ", "1-800-", "Label 1   ", "F1", "", blank10, ""},
        {4 * 128 + 10, "Phone 1   ", "1-800-", "Label 1   ", "F1 L1", "F1 L4", blank10, ""},
        {5504 - 1, "Phone 1   ", "1-800-", "Label 1   ", "F1 L1", "F1 L4", "Label 20  ", "F20 L7"},
    };
    for (const auto& c : cases) {
        reboot();
        setKnownState();
        const std::string image = fullFile().substr(0, c.length);
        writeFile(image);
        ASSERT_TRUE(menucnf::loadConfiguration()) << c.length << " bytes";
        const auto& cfg = configuration;
        // The title lies in record 1, which is whole at all these lengths, so it is the same in
        // every case.
        EXPECT_EQ(cfg.titleLines[3], "Third title of 32 characters ...") << c.length;
        EXPECT_EQ(cfg.phoneMenuLabels[1], c.phoneLabel1) << c.length;
        EXPECT_EQ(cfg.longDistanceNumber, c.longDistance) << c.length;
        EXPECT_EQ(cfg.menuFunctions[1].label, c.label1) << c.length;
        EXPECT_EQ(cfg.menuFunctions[1].commands[1], c.command1Of1) << c.length;
        EXPECT_EQ(cfg.menuFunctions[1].commands[4], c.command4Of1) << c.length;
        EXPECT_EQ(cfg.menuFunctions[20].label, c.label20) << c.length;
        EXPECT_EQ(cfg.menuFunctions[20].commands[7], c.command7Of20) << c.length;
        // Nothing of the state before the load survives in a field the file lacks.
        EXPECT_EQ(cfg.menuFunctions[3].commands[4], c.length >= 8 * 128 ? "F3 L4" : "") << c.length;
        EXPECT_EQ(file(), image) << "a load left the file as it was, " << c.length << " bytes";
    }
}

TEST_F(LoadMenuCnf, ReadsOnlyTheFirst43RecordsOfALongFile) {
    // 0x1A is the DOS end-of-file character. The extra bytes lie far past the 5504 that hold the
    // fields.
    std::string image = fullFile() + std::string(300000, '\x1A');
    writeFile(image);
    ASSERT_TRUE(menucnf::loadConfiguration());
    EXPECT_EQ(configuration.menuFunctions[20].commands[7], "F20 L7");
    EXPECT_EQ(file(), image);
}

TEST_F(LoadMenuCnf, AnyMonitorByteGivesConsistentAttributes) {
    // The letter is case-sensitive: upper-case B gives mode 2, while lower-case c gives mode 1
    // like the bytes 0 and FF, not the mode 0 that C gives.
    for (int byte : {0, int{'B'}, int{'c'}, 0xFF}) {
        std::string image = fullFile();
        image[10] = static_cast<char>(byte);
        writeFile(image);
        ASSERT_TRUE(menucnf::loadConfiguration());
        // The byte is kept as found, even where it is no known monitor letter. Building the string
        // with a length of 1 keeps a zero byte as a character.
        EXPECT_EQ(configuration.monitorType, std::string(1, static_cast<char>(byte)));
        EXPECT_EQ(screenAttributes.monitorMode, byte == 'B' ? 2 : 1) << byte;
        EXPECT_EQ(screenAttributes.cursorBottomLine, byte == 'B' ? 7 : 13) << byte;
        EXPECT_EQ(screenAttributes.menusAttr, 7) << byte;
        EXPECT_EQ(screenAttributes.headingsAttr, 0x70) << byte;
    }
}

TEST_F(LoadMenuCnf, LowerCaseNameOnTheHostIsFound) {
    // DOS names are case-blind; a file copied in from elsewhere may be lower case.
    support::writeHostFile(dir / "menu.cnf", fullFile());
    ASSERT_TRUE(menucnf::loadConfiguration());
    EXPECT_EQ(configuration.menuFunctions[1].label, "Label 1   ");
}

}  // namespace
