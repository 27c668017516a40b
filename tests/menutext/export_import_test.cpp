// The menu text both ways: the export's fixed form, every field at its
// limits, CP437 characters, the import's checks with their lines, and the
// defaults of what a text leaves out.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/configuration_dump.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/records_of.h"
#include "menutext/cp437_text.h"
#include "menutext/menu_text.h"
#include "menutext/menu_text_support.h"

namespace {

using menucnf_test::recordsOf;
using menutext::exportText;
using menutext::importText;
using menutext_test::imported;
using menutext_test::tableOf;

// Checks the conversion between MENU.CNF records and the TOML menu text by calling the library in
// the same process. recordsOf() builds the expected bytes from the default configuration and an
// optional change; exportText() turns records into text, and importText() or its shorthand
// imported() turns text back into records. Comparing bytes with bytes and text with text shows
// whether a trip in either direction loses anything. The character tests go one level lower, to
// textOfBytes() and bytesOfText(). The tests share no state, so they can run in any order.
std::string functionTable(const std::string& name, const std::string& label,
                          const std::string& commands) {
    // Label and commands are pasted in as they are, so the caller brings the TOML quotes and
    // brackets: "'Help'" and "['@H']", not plain words.
    return "[" + name + "]\nlabel = " + label + "\ncommands = " + commands + "\n";
}

// The whole text is compared, so a change to a default value, to the order of the keys or to a
// blank line between tables has to be made here as well.
TEST(MenuText, DefaultMenuExportsInItsFixedForm) {
    std::string expected =
        "# TORVA menu (MENU.CNF) as text: torva-menu(1) describes every key.\n"
        "version = 2\n"
        "\n"
        "[settings]\n"
        "phone_menu_shown = 'N'\n"
        "ctrl_menu_shown = 'N'\n"
        "phone_com_port = 1\n"
        "monitor_type = 'M'\n"
        "reserved_flag = 'N'\n"
        "reserved_number = 1\n"
        "reserved_letter = 'C'\n"
        "reserved_text1 = ''\n"
        "reserved_text3 = ''\n"
        "reserved_text4 = ''\n"
        "\n"
        "[colors]\n"
        "'Primary Title' = 3\n"
        "'Second Title' = 4\n"
        "'Third Title' = 6\n"
        "Menus = 11\n"
        "'Phone Menu' = 10\n"
        "'Time and Date' = 12\n"
        "Instructions = 14\n"
        "Headings = 2\n"
        "\n"
        "[titles]\n"
        "line1 = '      Kestrelbound, Inc.'\n"
        "line2 = '         Menu & Disk'\n"
        "line3 = '           Manager'\n"
        "\n"
        "[phone]\n"
        "labels = []\n"
        "long_distance_number = ''\n";
    // Functions are numbered 1 to 20 across both rows of keys: 1 to 10 are F1 to F10, 11 to 20 are
    // CtrlF1 to CtrlF10. So n = 13 gives 13 - 10 = 3, the table [CtrlF3].
    for (int n = 1; n <= 20; ++n) {
        const std::string name =
            n <= 10 ? "F" + std::to_string(n) : "CtrlF" + std::to_string(n - 10);
        // Functions without a label are still exported, with an empty text, so that the user finds
        // a table for all twenty keys.
        const std::string label = n == 1    ? "'Help'"
                                  : n == 9  ? "'Disk Mgr'"
                                  : n == 10 ? "'DOS'"
                                            : "''";
        // A list of one command stays on one line. Longer lists are broken into one command per
        // line, as the tests further down expect.
        const std::string commands = n == 1    ? "['@H']"
                                     : n == 9  ? "['@D']"
                                     : n == 10 ? "['ECHO OFF']"
                                               : "[]";
        // The blank line goes in front of the table, not after it, so the text ends right after
        // the commands of [CtrlF10].
        expected += "\n" + functionTable(name, label, commands);
    }
    EXPECT_EQ(exportText(recordsOf()), expected);
    // The defaults are also what an empty text imports to.
    EXPECT_TRUE(imported("") == recordsOf());
}

// Fills the fields to their full width or to the ends of their number range, then checks some of
// the exported text and finally the way back. A limit that is off by one in either direction
// breaks the last comparison.
TEST(MenuText, EveryFieldAtItsLimitsComesBackByteForByte) {
    const std::string records = recordsOf([](config::Configuration& c) {
        c.phoneMenuShown = "Y";
        // A blank in a one-character field is a value and is exported as ' '. In the longer texts
        // below, blanks at the end are padding and are dropped.
        c.ctrlMenuShown = " ";
        c.reservedFlag = "\xDB";
        c.reservedNumber = INT16_MIN;
        c.phoneComPort = INT16_MAX;
        // TOML's single-quoted strings cannot hold an apostrophe, so the export has to switch to
        // double quotes for this one value.
        c.reservedLetter = "'";
        c.monitorType = "C";
        // The slots follow the order of the [colors] keys: index 6 is Instructions and index 7 is
        // Headings, which is why the text is searched below for 32767 followed by 7.
        c.colorSlots = {0, 15, 16, 31, -1, INT16_MIN, INT16_MAX, 7};
        c.titleLines[1] = "  Thirty-two characters, centred";
        // Each of these 32 bytes becomes a character of three bytes in UTF-8, 96 bytes in all. The
        // import still has to take the line, so its limit of 32 counts characters and not bytes of
        // text.
        c.titleLines[2] = std::string(32, '\xCD');
        // The default for this line is not empty. The export must therefore write the empty text
        // out, as a key left out would bring the default back on import.
        c.titleLines[3] = "";
        // Each label is ten characters long: "Phone " is 6, the digit 1 and "  X" 3. The two
        // blanks in the middle must survive, unlike blanks at the end.
        for (int n = 1; n <= 9; ++n) c.phoneMenuLabels[n] = "Phone " + std::to_string(n) + "  X";
        c.reservedText1 = std::string(32, 'a');
        // The first part is 18 characters long, and 14 more digits bring it to 32.
        c.longDistanceNumber = "1-800-555-0199,,,9" + std::string(14, '9');
        c.reservedText3 = " ";
        // Only the x is exported. The import pads the field with blanks again, so the bytes still
        // come back equal.
        c.reservedText4 = "x" + std::string(31, ' ');
        c.menuFunctions[20].label = "Ten chars!";
        // Each command is 31 equal digits and a Z in column 32. Losing the last column would lose
        // the Z, and the digit tells which of the seven lines went wrong.
        for (int line = 1; line <= 7; ++line)
            c.menuFunctions[20].commands[line] = std::string(31, '0' + line) + "Z";
    });
    const std::string text = exportText(records);
    EXPECT_EQ(tableOf(text, "settings"),
              "[settings]\n"
              "phone_menu_shown = 'Y'\n"
              "ctrl_menu_shown = ' '\n"
              "phone_com_port = 32767\n"
              "monitor_type = 'C'\n"
              "reserved_flag = '\u2588'\n"
              "reserved_number = -32768\n"
              "reserved_letter = \"'\"\n"
              "reserved_text1 = '" +
                  std::string(32, 'a') +
                  "'\n"
                  "reserved_text3 = ''\n"
                  "reserved_text4 = 'x'\n");
    EXPECT_NE(text.find("Instructions = 32767\nHeadings = 7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("line1 = '  Thirty-two characters, centred'\n"), std::string::npos);
    // The closing bracket right after the ninth label shows that the list ends there, and that the
    // last element of a broken list has a comma too.
    EXPECT_NE(text.find("    'Phone 9  X',\n]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[CtrlF10]\nlabel = 'Ten chars!'\ncommands = [\n    '" +
                        std::string(31, '1') + "Z',\n"),
              std::string::npos)
        << text;
    // Compares the complete records, so it also covers the fields whose text was not looked at
    // above.
    EXPECT_TRUE(imported(text) == records) << text;
}

// One string in both forms: the CP437 bytes of the records and the UTF-8 of the text. Every row is
// run in both directions, so the text must be spelled exactly as the export spells it.
struct Cp437Case {
    std::string bytes;
    // Set for text that is a command, where the export escapes double quotes; in other fields they
    // stay as they are.
    bool commandLine;
    std::string text;
};

TEST(MenuText, Cp437CharactersBothWays) {
    // The row that starts with a null byte gives its length of 4, since a string made from the
    // literal alone would be empty. In the backslash rows the bytes are the typed characters: \x41
    // left as it is would be read back as the letter A, while \x4 has too few digits for an escape
    // and needs no change.
    const std::vector<Cp437Case> cases = {
        {"\xC9\xCD\xBB\xBA\xC8\xBC", false, "╔═╗║╚╝"},
        {"M\x81nchen \x84\x94\xE1", false, "München äöß"},
        {"\xB0\xB1\xB2\xDB", false, "░▒▓█"},
        {"\xFF", false, "\u00A0"},  // the PC's blank that is no space
        {"C:\\DOS\\UTIL", true, "C:\\DOS\\UTIL"},
        // Bytes no character stands for.
        {std::string("\x00\x01\x1B\x7F", 4), false, "\\x00\\x01\\x1B\\x7F"},
        // A backslash that would read as an escape, and one that would not.
        {"\\x41", false, "\\x5Cx41"},
        {"\\x4", false, "\\x4"},
        // A double quote is a character, except in a command line.
        {"say \"hi\"", false, "say \"hi\""},
        {"echo \"hi\"", true, "echo \\x22hi\\x22"},
    };
    for (const Cp437Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(menutext::textOfBytes(c.bytes, c.commandLine), c.text);
        // Starts from the expected text, not from what textOfBytes() returned, so a mistake made
        // the same way in both directions cannot cancel itself out.
        const menutext::TextBytes back = menutext::bytesOfText(c.text, c.commandLine);
        EXPECT_EQ(back.problem, "");
        EXPECT_TRUE(back.bytes == c.bytes) << config_test::quoted(back.bytes);
    }
    // Escapes are read in either case of their digits.
    EXPECT_EQ(menutext::bytesOfText("\\x4a\\x4A", false).bytes, "JJ");
}

TEST(MenuText, CharactersWithoutACp437CodeAreNamed) {
    // The message gives both the character and its code point, which helps where the character
    // looks like another one.
    EXPECT_EQ(menutext::bytesOfText("price €5", false).problem, "'€' (U+20AC) has no CP437 code");
    // A tab would not be visible in a message, so only its code point is given, together with the
    // escape that does give byte 09h.
    EXPECT_EQ(menutext::bytesOfText("a\tb", false).problem,
              "U+0009 has no CP437 code; write \\x09 for that byte");
}

// A row fills in either the bytes or the problem and leaves the other empty. It is run from text
// to bytes only, because the export writes such a byte as an escape: 01h becomes \x01, not the
// smiling face.
struct PictureCase {
    std::string text;
    bool commandLine;
    std::string bytes;    // when taken
    std::string problem;  // when not
};

TEST(MenuText, ThePicturesOfControlBytesAreThoseBytesExceptLineEndsInCommandLines) {
    // The same characters are taken in a label and refused in a command. Only 0Ah, 0Dh and 1Ah are
    // refused there; other control bytes such as 01h and 0Eh pass in a command as well.
    const std::vector<PictureCase> cases = {
        {"☺ Hi ☻", false, "\x01 Hi \x02", ""},
        {"◙♪→⌂", false, "\x0A\x0D\x1A\x7F", ""},
        {"echo ☺ ♫", true, "echo \x01 \x0E", ""},
        {"a◙b", true, "",
         "'◙' (U+25D9) stands for byte 0Ah, a line end in NEXT.BAT; a command line cannot hold it"},
        {"a♪", true, "",
         "'♪' (U+266A) stands for byte 0Dh, a line end in NEXT.BAT; a command line cannot hold it"},
        {"copy a → b", true, "",
         "'→' (U+2192) stands for byte 1Ah, the end of NEXT.BAT; a command line cannot hold it"},
        // The escape is the byte itself, as the export writes it.
        {"a\\x0Ab\\x1A", true, "a\nb\x1A", ""},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.text);
        const menutext::TextBytes result = menutext::bytesOfText(c.text, c.commandLine);
        // Checked for every row: for a text that is taken, the expected problem is the empty one.
        EXPECT_EQ(result.problem, c.problem);
        // For a refused text nothing is promised about the bytes, so they are compared only when
        // there is no problem.
        if (c.problem.empty()) {
            EXPECT_TRUE(result.bytes == c.bytes) << config_test::quoted(result.bytes);
        }
    }
    // In a menu text: a label and a title, whose bytes show as the pictures typed.
    EXPECT_TRUE(imported("[F1]\nlabel = '☺ Smile'\n[titles]\nline1 = '♪ Music ♫'\n") ==
                recordsOf([](config::Configuration& c) {
                    c.menuFunctions[1].label = "\x01 Smile";
                    // The note stands for 0Dh, which a command line would refuse. A title is not
                    // written into NEXT.BAT as a command, so it may hold that byte.
                    c.titleLines[1] = "\x0D Music \x0E";
                }));
}

// Lines count from 1. An empty message means that only the line is checked, because the wording
// comes from the TOML parser.
struct ImportErrorCase {
    std::string text;
    int line;
    std::string message;
};

TEST(MenuText, EachImportErrorNamesItsLine) {
    // One character more than the 32 that titles and commands hold.
    const std::string tooLong(33, 'x');
    const std::vector<ImportErrorCase> cases = {
        {"[F1]\nlabel = 'Hello World!'\n", 2,
         "[F1] label is 12 characters long; it holds at most 10"},
        {"[titles]\nline1 = 'ok'\nline2 = '" + tooLong + "'\n", 3,
         "[titles] line2 is 33 characters long; it holds at most 32"},
        {"[F3]\ncommands = [\n    'ok',\n    '" + tooLong + "',\n]\n", 4,
         "[F3] command line 2 is 33 characters long; it holds at most 32"},
        {"[F4]\ncommands = [\n'1','2','3','4','5','6','7',\n'8',\n]\n", 4,
         "[F4] has 8 command lines; at most 7 fit"},
        {"[phone]\nlabels = ['1','2','3','4','5','6','7','8','9','10']\n", 2,
         "[phone] has 10 labels; at most 9 fit"},
        {"[settings]\nlong_distance_number = '" + tooLong + "'\n", 2,
         "long_distance_number belongs in [phone], not in [settings]"},
        {"[F1]\nlabel = 'Preis €'\n", 2, "[F1] label: '€' (U+20AC) has no CP437 code"},
        {"[F2]\ncommands = ['echo ◙']\n", 2,
         "[F2] command line 1: '◙' (U+25D9) stands for byte 0Ah, a line end in NEXT.BAT; a "
         "command line cannot hold it"},
        {"[F2]\ncommands = ['ok', 'say \"hi\"']\n", 2,
         "[F2] command line 2 holds a double quote, which the detail screen cannot type"},
        {"[colors]\nMenus = 32768\n", 2,
         "[colors] Menus = 32768 is outside what MENU.CNF holds (-32768 to 32767)"},
        {"[colors]\n'Time and Date' = -32769\n", 2,
         "[colors] Time and Date = -32769 is outside what MENU.CNF holds (-32768 to 32767)"},
        {"[colors]\nMenus = 'cyan'\n", 2, "[colors] Menus must be a whole number"},
        {"[F1]\nlable = 'Help'\n", 2, "unknown key lable in [F1] (did you mean label?)"},
        {"[settings]\nmonitor = 'C'\n", 2, "unknown key monitor in [settings]"},
        {"[settings]\nversion = 2\n", 2, "version belongs before the tables, not in [settings]"},
        {"[Ctrlf1]\n", 1, "unknown table [Ctrlf1] (did you mean [CtrlF1]?)"},
        {"# a menu\n\nlabel = 'Mail'\n", 3,
         "label belongs in a function's table such as [F1]: is its table header missing?"},
        {"F1 = 'Help'\n", 1, "F1 must be a table, written [F1]"},
        {"version = 3\n", 1, "version 3 is above 2, the highest this program reads"},
        {"[settings]\nmonitor_type = 'CM'\n", 2, "[settings] monitor_type must be one character"},
        {"[settings]\nphone_menu_shown = true\n", 2,
         "[settings] phone_menu_shown must be a text in quotes"},
        {"[F5]\ncommands = 'dir'\n", 2, "[F5] commands must be an array of texts in quotes"},
        {"[F6]\nlabel = 'a'\nlabel = 'b'\n", 3, ""},  // toml++ names the second one
        {"[F7\n", 1, ""},
        {"[F8]\nlabel = '\xFF'\n", 2, ""},  // not UTF-8
        {"\n" + std::string(200, 'a') + "." + std::string(130, '.') + "a = 1\n", 2,
         "keys nested more than 64 deep"},
    };
    for (const ImportErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        const menutext::ImportResult result = importText(c.text);
        // A text with a problem gives no records at all, so a caller cannot write half a menu by
        // mistake.
        EXPECT_EQ(result.records, "");
        // A mistake must be reported once and not set off others. The 33-character
        // long_distance_number under [settings], for example, is reported for its wrong table and
        // not for its length as well.
        ASSERT_EQ(result.problems.size(), 1u) << result.problems[0].message;
        EXPECT_EQ(result.problems[0].line, c.line);
        if (!c.message.empty()) {
            EXPECT_EQ(result.problems[0].message, c.message);
        }
    }
}

// A text that is taken with one warning, and the change to the default configuration that its
// records must show.
struct WarningCase {
    std::string text;
    int line;
    std::string message;
    // Left empty for the version, which is not part of the configuration and so cannot be set by a
    // change.
    std::function<void(config::Configuration&)> change;
};

TEST(MenuText, ValuesNoScreenGivesAreTakenWithAWarningOnTheirLine) {
    // These values fit the field but lie outside what the program itself offers. Letters count by
    // case: 'c' draws a warning although 'C' is a normal value.
    const std::vector<WarningCase> cases = {
        {"[colors]\nMenus = 99\n", 2,
         "[colors] Menus = 99: MENU.CNF holds it, but torva gives only 1 to 15",
         [](config::Configuration& c) { c.colorSlots[3] = 99; }},
        {"[colors]\n'Primary Title' = 0\n", 2,
         "[colors] Primary Title = 0: MENU.CNF holds it, but torva gives only 1 to 15",
         [](config::Configuration& c) { c.colorSlots[0] = 0; }},
        {"[colors]\nHeadings = 18\n", 2,
         "[colors] Headings = 18: MENU.CNF holds it, but torva gives only 1 to 15",
         [](config::Configuration& c) { c.colorSlots[7] = 18; }},
        {"# COM3\n[settings]\nphone_com_port = 3\n", 3,
         "[settings] phone_com_port = 3: MENU.CNF holds it, but torva gives only 1 or 2",
         [](config::Configuration& c) { c.phoneComPort = 3; }},
        {"[settings]\nmonitor_type = 'c'\n", 2,
         "[settings] monitor_type = 'c': MENU.CNF holds it, but torva gives only 'C', 'B' or 'M'",
         [](config::Configuration& c) { c.monitorType = "c"; }},
        {"[settings]\nctrl_menu_shown = 'y'\n", 2,
         "[settings] ctrl_menu_shown = 'y': MENU.CNF holds it, but torva gives only 'Y' or 'N'",
         [](config::Configuration& c) { c.ctrlMenuShown = "y"; }},
        {"version = -1\n", 1, "version = -1: MENU.CNF holds it, but torva gives only 2", {}},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.text);
        const menutext::ImportResult result = importText(c.text);
        EXPECT_TRUE(result.problems.empty());
        // Stops the test here if the count is wrong, because the next lines read the first
        // warning.
        ASSERT_EQ(result.warnings.size(), 1u);
        EXPECT_EQ(result.warnings[0].line, c.line);
        EXPECT_EQ(result.warnings[0].message, c.message);
        // Taken as it is, so that a file written elsewhere comes back unchanged.
        std::string expected = recordsOf(c.change);
        // The version word is put straight into the expected bytes, over the one recordsOf()
        // wrote.
        if (!c.change) menucnf::putWord(expected, menucnf::versionAt, -1);
        EXPECT_TRUE(result.records == expected);
    }
    // What the screens give, and what the fields torva does not use hold, is no warning.
    const std::string given =
        "[settings]\nphone_com_port = 2\nmonitor_type = 'B'\nphone_menu_shown = 'Y'\n"
        "reserved_number = -5\nreserved_letter = '\\x01'\n[colors]\nMenus = 15\nHeadings = 1\n";
    // Tries the edges of the ranges from inside: COM port 2, color 15 and color 1. The reserved
    // fields have no range, so -5 and byte 01h pass without a word.
    EXPECT_TRUE(importText(given).warnings.empty());
    // The program's own defaults must not warn, or every plain export would complain when it is
    // imported again.
    EXPECT_TRUE(importText(exportText(recordsOf())).warnings.empty());
    // A text with a problem still tells its warnings.
    const menutext::ImportResult both = importText("[colors]\nMenus = 99\n[F1]\nlable = 'x'\n");
    EXPECT_EQ(both.records, "");
    EXPECT_EQ(both.problems.size(), 1u);
    EXPECT_EQ(both.warnings.size(), 1u);
}

TEST(MenuText, EveryProblemIsToldInTheOrderOfItsLines) {
    const menutext::ImportResult result =
        importText("[F2]\nlabel = 'far too long'\n[colors]\nMenus = 99999\n[F1]\nlable = 'x'\n");
    // Three independent mistakes, so the import must not stop at the first. The tables stand in
    // another order than in the export, where [colors] comes first and [F1] before [F2]; only
    // sorting by line gives 2, 4, 6.
    ASSERT_EQ(result.problems.size(), 3u);
    EXPECT_EQ(result.problems[0].line, 2);
    EXPECT_EQ(result.problems[1].line, 4);
    EXPECT_EQ(result.problems[2].line, 6);
    // A text too large to be one is refused unparsed, as a whole.
    const menutext::ImportResult huge = importText(std::string(menutext::textLimit + 1, '#'));
    ASSERT_EQ(huge.problems.size(), 1u);
    EXPECT_EQ(huge.problems[0].line, 0);
    EXPECT_EQ(huge.problems[0].message, "larger than 1 MiB: not a menu text");
}

TEST(MenuText, WhatATextLeavesOutKeepsTheBuiltInDefaults) {
    // One function described: the rest of the menu is the default one.
    EXPECT_TRUE(imported("[F2]\nlabel = 'Mail'\ncommands = ['mutt', 'signon']\n") ==
                recordsOf([](config::Configuration& c) {
                    c.menuFunctions[2].label = "Mail";
                    // Commands are indexed from 1, so the first element of the list lands in
                    // commands[1].
                    c.menuFunctions[2].commands[1] = "mutt";
                    c.menuFunctions[2].commands[2] = "signon";
                }));
    // A key left out of a table keeps its default too: F1 stays "@H".
    EXPECT_TRUE(imported("[F1]\nlabel = 'Hilfe'\n[titles]\nline2 = 'Büro'\n") ==
                recordsOf([](config::Configuration& c) {
                    c.menuFunctions[1].label = "Hilfe";
                    // The ü takes two bytes in the UTF-8 text and one, 81h, in the records.
                    c.titleLines[2] = "B\x81ro";
                }));
    // A list given is the whole list.
    EXPECT_TRUE(imported("[F10]\ncommands = []\n") ==
                recordsOf([](config::Configuration& c) { c.menuFunctions[10].commands[1] = ""; }));
}

// Import discards how the text was written and export has only one way to write it, so any
// spelling of the same menu must end in the same text.
TEST(MenuText, ExportOfAnImportIsTheTextInItsFixedForm) {
    // Comments, another order, other kinds of TOML strings, an inline table
    // and a dotted key, padding blanks: the same menu as the plain text.
    const std::string text =
        "# Our office menu\n"
        "F3 = { label = 'Files', commands = ['@D'] }\n"
        "F4.label = 'Four'\n"
        "[CtrlF1]  # the mail\n"
        "commands = [\"mutt\", 'signon']\n"
        "label = \"Mail      \"\n"
        "[titles]\n"
        "line1 = \"\"\"   Office\"\"\"\n";
    // The same menu in the export's own style. The blanks after Mail are gone here because they
    // are only padding, while those before Office belong to the title.
    const std::string plain =
        "[F3]\nlabel = 'Files'\ncommands = ['@D']\n[F4]\nlabel = 'Four'\n"
        "[CtrlF1]\nlabel = 'Mail'\ncommands = ['mutt', 'signon']\n[titles]\nline1 = '   Office'\n";
    const std::string exported = exportText(imported(text));
    EXPECT_EQ(exported, exportText(imported(plain)));
    EXPECT_EQ(tableOf(exported, "CtrlF1"),
              "[CtrlF1]\nlabel = 'Mail'\ncommands = [\n    'mutt',\n    'signon',\n]\n");
    // Only line1 was given; the other two lines come from the defaults.
    EXPECT_EQ(tableOf(exported, "titles"),
              "[titles]\nline1 = '   Office'\nline2 = '         Menu & Disk'\n"
              "line3 = '           Manager'\n");
    // Exporting once more changes nothing, so the fixed form is stable.
    EXPECT_EQ(exportText(imported(exported)), exported);
}

TEST(MenuText, ForeignFileRoundTripsInEveryField) {
    // A file no configuration screen wrote: any bytes in every field, an
    // older version word, odd bytes between the fields.
    std::string records(menucnf::fileLength, '\0');
    // Since 7 and 256 have no common factor, any 256 bytes in a row hold every byte value once: 3,
    // 10, 17 and so on up to 255 at index 36, then 6 at index 37.
    for (size_t at = 0; at < records.size(); ++at) records[at] = static_cast<char>(at * 7 + 3);
    // Has to come after the fill, which covers the version word too. An import refuses versions
    // above 2, whereas -7 is taken with a warning.
    menucnf::putWord(records, menucnf::versionAt, -7);
    const std::string text = exportText(records);
    EXPECT_NE(text.find("version = -7\n"), std::string::npos);
    const std::string back = imported(text);
    // imported() returns an empty string for a refused text, so a refusal shows up here, before
    // the decoding below needs full records.
    ASSERT_EQ(back.size(), records.size()) << text;
    // Every field comes back; the gaps between fields are blanks again, as
    // the configuration screen writes them.
    config::Configuration before, after;
    menucnf::decodeRecords(records, before);
    menucnf::decodeRecords(back, after);
    // Compares the decoded fields and not the raw bytes, which differ in the gaps between the
    // fields.
    EXPECT_EQ(config_test::dump(after), config_test::dump(before));
    // The version is not among the decoded fields, so it needs a check of its own.
    EXPECT_EQ(menucnf::wordAt(back, menucnf::versionAt), -7);
    // Bytes 27 to 31 are such a gap: filled by the pattern before the trip, blank after it.
    EXPECT_EQ(back.substr(27, 5), "     ");
    EXPECT_EQ(exportText(back), text);
}

}  // namespace
