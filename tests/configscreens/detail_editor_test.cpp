// The detail screen of a menu function: its title, the eight lines, the
// line edit (F2 or a typed character), F7 and the selection.

#include "configscreens/detail_editor.h"

#include <gtest/gtest.h>

#include "config_screens_fixture.h"
#include "configscreens/config_screen.h"
#include "menucnf/menu_cnf.h"

namespace configscreens_test {
namespace {

using configscreens::configScreen;
using configscreens::detailEditor;
using configscreens::runDetailEditor;
using support::attrAt;
using support::screenText;

// Runs the detail editor on scripted keys and checks the configuration, the screen cells and the
// cursor. A test first seeds the shared configuration and queues keys and checks on host, then
// passes editor(n) to run(); the queued lambdas fire only inside that call, while the editor is
// open, so they see states that are gone once F10 ends it. Line n of a function sits on row n + 5,
// and its text is edited on row 3 from column 48.
class DetailEditor : public ConfigScreens {
  protected:
    // Refers into the shared configuration, not to a copy, so a test can seed a function before
    // run() and read the editor's result through the same call.
    config::MenuFunction& function(int n) { return config::configuration.menuFunctions[n]; }
    auto editor(int n) {
        return [n] { runDetailEditor(n); };
    }
};

TEST_F(DetailEditor, TitleNamesTheFunctionKey) {
    // Numbers above ten are titled as Ctrl keys with ten taken off: 13 gives F3 and 20 gives F10.
    const std::pair<int, std::string> cases[] = {
        {1, "MENU F1 DETAIL SCREEN"},
        {10, "MENU F10 DETAIL SCREEN"},
        {13, "MENU Ctrl  F3 DETAIL SCREEN"},
        {20, "MENU Ctrl  F10 DETAIL SCREEN"},
    };
    for (const auto& [n, title] : cases) {
        host.key(f(10));
        EXPECT_TRUE(run(editor(n)));
        // Reads one cell more than the title is long, so that a remnant behind it would fail the
        // comparison.
        EXPECT_EQ(screenText(1, 20, static_cast<int>(title.size()) + 1), title + " ") << n;
        EXPECT_EQ(attrAt(1, 20), attrs().noticeAttr);
    }
}

TEST_F(DetailEditor, Layout) {
    function(10).commands[2] = "second";
    host.key(f(10));
    EXPECT_TRUE(run(editor(10)));
    const auto& a = attrs();
    EXPECT_EQ(screenText(4),
              "   LINE  COMMAND" + std::string(45, ' ') + "FUNCTIONS" + std::string(10, ' '));
    EXPECT_EQ(attrAt(4, 1), a.headingsAttr);
    EXPECT_EQ(screenText(5, 6, 14), " 0  DOS       ");
    EXPECT_EQ(screenText(6, 6, 12), " 1  ECHO OFF");
    EXPECT_EQ(screenText(7, 6, 10), " 2  second");
    EXPECT_EQ(screenText(12, 6, 4), " 7  ");
    EXPECT_EQ(attrAt(6, 10), a.phoneMenuAttr);
    EXPECT_EQ(screenText(6, 60, 19), "@D  Disk Management");
    EXPECT_EQ(screenText(7, 60, 15), "@H  Help Screen");
    EXPECT_EQ(attrAt(6, 60), a.menusAttr);
    const std::string line0 = "Line 0 is a description that appears on the menu.";
    EXPECT_EQ(screenText(15, 4, static_cast<int>(line0.size()) + 1), line0 + " ");
    EXPECT_EQ(screenText(19, 4, 29), "                    cd\\lotus ");
    EXPECT_EQ(screenText(23, 4, 59), "Line 1 may also be any of the functions shown on the right.");
    EXPECT_EQ(attrAt(23, 4), a.instructionsAttr);
    EXPECT_EQ(screenText(25, 2, 7), "F2:Edit");
    EXPECT_EQ(screenText(25, 10, 8), "F7:Clear");
    EXPECT_EQ(screenText(25, 73, 8), "F10:EXit");
}

TEST_F(DetailEditor, ATypedLetterOpensTheFieldWithJustThatLetter) {
    function(4).commands[3] = "old text";
    host.key(down).key(down).key(down).noKey().then([] {
        EXPECT_EQ(support::cursor().row, 8) << "block cursor on line 3";
        EXPECT_EQ(support::cursor().column, 4);
    });
    host.key(character('x')).noKey().then([] {
        EXPECT_EQ(screenText(3, 48, 2), "x ");
        EXPECT_EQ(support::cursor().row, 3);
        EXPECT_EQ(support::cursor().column, 49) << "after the letter";
    });
    host.type("yz").key(enter).noKey().then([this] {
        EXPECT_EQ(function(4).commands[3], "xyz");
        // Reads columns 6 to 39, so the blanks also prove that nothing of the longer "old text" is
        // left behind xyz.
        EXPECT_EQ(screenText(8, 6, 34), " 3  xyz" + std::string(27, ' '));
        EXPECT_EQ(screenText(3, 21, 59), std::string(59, ' ')) << "message line cleared";
        EXPECT_EQ(detailEditor.selectedLine, 4);
        EXPECT_EQ(support::cursor().row, 9);
    });
    host.key(f(10));
    EXPECT_TRUE(run(editor(4)));
    EXPECT_EQ(configScreen.configChanged, 1);
}

TEST_F(DetailEditor, F2StartsFromTheTextAndEscKeepsTheEdit) {
    function(2).commands[1] = "dir";
    function(2).label = std::string(10, ' ');
    // F2 on a label of ten blanks opens an empty field.
    host.key(f(2)).noKey().then([] {
        EXPECT_EQ(support::cursor().column, 48);
        EXPECT_EQ(screenText(3, 48, 1), " ");
    });
    host.type("ab").key(escape).then([this] {
        EXPECT_EQ(function(2).label, "ab        ");
        EXPECT_EQ(detailEditor.selectedLine, 1);
    });
    host.key(f(2)).noKey().then([] { EXPECT_EQ(support::cursor().column, 51) << "after \"dir\""; });
    host.type(" /w").key(escape).then([this] { EXPECT_EQ(function(2).commands[1], "dir /w"); });
    host.key(f(10));
    EXPECT_TRUE(run(editor(2)));
}

TEST_F(DetailEditor, LabelsAreCutOrPaddedToTen) {
    const std::pair<std::string, std::string> cases[] = {{"abc", "abc       "},
                                                         {"ABCDEFGHIJKLMN", "ABCDEFGHIJ"}};
    // The second pass starts with the label left by the first; its first typed letter discards
    // that, so only the new letters count.
    for (const auto& [typed, stored] : cases) {
        host.type(typed).key(enter).key(f(10));
        EXPECT_TRUE(run(editor(5)));
        EXPECT_EQ(function(5).label, stored);
        EXPECT_EQ(screenText(5, 10, 10), stored);
    }
}

// F2 on a padded label starts after its last character; the label field
// takes ten characters and beeps beyond. Command lines have no such limit.
TEST_F(DetailEditor, TheLabelFieldStartsUnpaddedAndTakesTen) {
    function(4).label = "LABEL     ";
    host.key(f(2)).noKey().then([] { EXPECT_EQ(support::cursor().column, 48 + 5); });
    // Five letters are there already, so five of the eight fit and the last three beep: LABEL +
    // SIXSE.
    host.type("SIXSEVEN").key(enter).then([this] {
        EXPECT_EQ(function(4).label, "LABELSIXSE");
        EXPECT_EQ(host.beeps(), 3);
    });
    host.type(std::string(40, 'x')).key(enter).then([this] {
        EXPECT_EQ(function(4).commands[1], std::string(40, 'x'));
        EXPECT_EQ(host.beeps(), 3);
    });
    host.key(f(10));
    EXPECT_TRUE(run(editor(4)));
}

TEST_F(DetailEditor, SelectionAfterAnEditAndAtTheEnds) {
    host.key(up).then([] { EXPECT_EQ(detailEditor.selectedLine, 0); });
    host.key(end).noKey().then([] { EXPECT_EQ(support::cursor().row, 12); });
    host.key(down).then([] { EXPECT_EQ(detailEditor.selectedLine, 7); });
    host.type("q").key(enter).then([this] {
        EXPECT_EQ(function(6).commands[7], "q");
        EXPECT_EQ(detailEditor.selectedLine, 7) << "stays on line 7";
    });
    host.key(home).key(down).key(down).type("w").key(enter).noKey().then([] {
        EXPECT_EQ(detailEditor.selectedLine, 3) << "editing line 2 moves to line 3";
        EXPECT_EQ(support::cursor().row, 8);
    });
    // Keys without a meaning: ignored, no beep.
    host.key(enter).key(escape).key(f(5)).key(pageDown).key(character('"'));
    host.then([this] {
        EXPECT_EQ(detailEditor.selectedLine, 3);
        EXPECT_EQ(host.beeps(), 0);
    });
    host.key(f(10));
    EXPECT_TRUE(run(editor(6)));
    EXPECT_EQ(function(6).commands[2], "w");
}

TEST_F(DetailEditor, F7ClearsAllEightLines) {
    auto& fn = function(10);
    for (int line = 1; line <= 7; ++line) fn.commands[line] = "command " + std::to_string(line);
    host.key(down).key(down).key(f(7)).then([this, &fn] {
        EXPECT_EQ(fn.label, std::string(10, ' '));
        // A cleared command line holds ten blanks in memory, as the label does, and becomes an
        // empty string only by way of the file.
        for (int line = 1; line <= 7; ++line)
            EXPECT_EQ(fn.commands[line], std::string(10, ' ')) << line;
        for (int row = 5; row <= 12; ++row)
            EXPECT_EQ(screenText(row, 6, 42), " " + std::to_string(row - 5) + std::string(40, ' '));
        EXPECT_EQ(detailEditor.selectedLine, 2) << "the selection does not move";
        EXPECT_EQ(configScreen.configChanged, 1);
    });
    host.key(f(10));
    EXPECT_TRUE(run(editor(10)));

    // Read back after a save: the command lines are empty, the label ten blanks.
    menucnf::saveConfiguration();
    // Drops the configuration in memory, so what is compared below can only have come from the
    // file.
    config::resetConfiguration();
    ASSERT_TRUE(menucnf::loadConfiguration());
    EXPECT_EQ(function(10).label, std::string(10, ' '));
    for (int line = 1; line <= 7; ++line) EXPECT_EQ(function(10).commands[line], "") << line;
}

TEST_F(DetailEditor, LongCommandLinesStayWholeInMemoryAndFileKeepsThirtyTwo) {
    const std::string forty = "copy c:\\reports\\annual\\*.* a:\\backup\\x12";
    ASSERT_EQ(forty.size(), 40u);
    host.key(down).type(forty).key(enter).then([] {
        // Shown from column 10; the text stays clear of the FUNCTIONS column.
        EXPECT_EQ(screenText(6, 60, 19), "@D  Disk Management");
    });
    host.key(up).key(f(2)).noKey().then([] {
        // A text longer than the field: its end is in sight, the cursor after it.
        EXPECT_EQ(support::cursor().column, 80);
        EXPECT_EQ(screenText(3, 79, 2), "2 ");
    });
    host.type("Z").key(enter);
    host.key(f(10));
    EXPECT_TRUE(run(editor(7)));
    EXPECT_EQ(function(7).commands[1], forty + "Z");
    EXPECT_EQ(screenText(6, 10, 41), forty + "Z");

    menucnf::saveConfiguration();
    config::resetConfiguration();
    ASSERT_TRUE(menucnf::loadConfiguration());
    // Of the 41 characters in memory the file keeps 32, so the Z and the eight before it are lost.
    EXPECT_EQ(function(7).commands[1], forty.substr(0, 32));
}

}  // namespace
}  // namespace configscreens_test
