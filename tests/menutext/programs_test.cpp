// torva-menu as a program: export, an edit, import, and torva shows the
// new menu; its statuses and messages; the user's file kept through an
// import, and left as it was by one that fails.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/menu_fixture.h"
#include "menucnf/records_of.h"
#include "support/fat_mount.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

using support::readHostFile;
using support::screenText;
using support::writeHostFile;

// Runs the torva-menu program as a process of its own and checks its exit status, its output and
// the files it leaves. Each test first puts a MENU.CNF, a menu text or both into the fixture's
// directory, then runs the tool, and then reads the files back or compares them with bytes from
// recordsOf(). The first test goes on to start torva itself with the imported menu, to see the new
// texts on the screen and the commands in NEXT.BAT.
const std::string menuTool = std::string(TORVA_BIN_DIR) + "/torva-menu";

// torva-menu with `arguments` through the shell (for pipes), its standard
// error into the output after standard output.
tmux::Result torvaMenu(const std::string& arguments) {
    // Only the program's path is quoted here. The arguments reach the shell as they are, so that
    // "<" works, and the caller must quote the paths in them.
    return tmux::runProgram({"/bin/sh", "-c", "'" + menuTool + "' " + arguments}, true);
}

// Keeps a path with blanks as one shell word. The path must not hold a single quote itself, which
// would end the quoting.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Changes the first match only. A failed ASSERT leaves just this helper and not the test that
// called it; the test goes on with its text unchanged and is still reported as failed.
void replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in\n" << text;
    text.replace(at, from.size(), to);
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class MenuTool : public apptest::MenuMachine {};

TEST_F(MenuTool, ExportEditImportAndTorvaShowsTheNewMenu) {
    prepareMenu([](config::Configuration&) {});
    // Run without the shell and without asking for standard error in the output, because this
    // output becomes the menu text that is edited below.
    tmux::Result exported = tmux::runProgram({menuTool, "export", (dir / "MENU.CNF").string()});
    ASSERT_EQ(exported.status, 0) << exported.output;
    std::string text = exported.output;
    // Matches the exact form of the default export, so it fails with the whole text shown if that
    // form ever changes.
    replace(text, "[F1]\nlabel = 'Help'\ncommands = ['@H']\n",
            "[F1]\nlabel = 'Projekt ░'\ncommands = [\n    'CD \\PROJEKT',\n    'make',\n"
            "    'signon',\n]\n");
    replace(text, "line1 = '      Kestrelbound, Inc.'", "line1 = '    Büro Müller'");
    writeHostFile(dir / "menu.toml", text);
    tmux::Result imported =
        torvaMenu("import " + quoted(dir / "menu.toml") + " " + quoted(dir / "MENU.CNF"));
    ASSERT_EQ(imported.status, 0) << imported.output;
    // An import without warnings says nothing.
    EXPECT_EQ(imported.output, "");

    reboot();
    // The script of keys and checks is laid down first and plays when runMenu() is called: look at
    // the menu while no key is pressed, then press F1.
    host.noKey()
        .then([&] {
            // The screen holds CP437 bytes, so the shaded block from the text is expected as B0h.
            // The label has nine characters and is padded to ten, which gives the blank before the
            // frame.
            EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Projekt \xB0 \xBA");
            EXPECT_EQ(screenText(4, 28, 15), "    B\x81ro M\x81ller");
        })
        .key(pc::keys::f(1));
    EXPECT_TRUE(runMenu());
    // Each command ends in a carriage return and a line feed, and the file ends with byte 1Ah.
    EXPECT_EQ(nextBat(), "CD \\PROJEKT\r\nmake\r\nsignon\r\n\x1a");
}

TEST_F(MenuTool, StatusesAndMessages) {
    prepareMenu([](config::Configuration&) {});
    writeHostFile(dir / "good.toml", "[F2]\nlabel = 'Mail'\n");
    writeHostFile(dir / "bad.toml", "[F2]\nlable = 'Mail'\n");
    writeHostFile(dir / "com3.toml", "[settings]\nphone_com_port = 3\n");
    // DOS would cut "long-fil.cnf.new" down to this name. The file is empty so that the check at
    // the end can tell whether an import wrote to it.
    writeHostFile(dir / "long-fil.cnf", "");
    writeHostFile(dir / "SHORT.CNF", std::string(200, ' '));
    // A menu text without an extension; menu.bak below is the opposite case, a MENU.CNF under a
    // name that does not tell.
    writeHostFile(dir / "site", "[F2]\nlabel = 'Mail'\n");
    fs::copy_file(dir / "MENU.CNF", dir / "menu.bak");
    // The rows append "/good.toml" and the like after the closing quote; the shell joins both
    // parts into one word.
    const std::string d = quoted(dir);
    struct Case {
        std::string arguments;
        // 0 when the command did its work, even with warnings; 1 when a file or its content is
        // refused; 2 when the command line itself is wrong.
        int status;
        std::string output;  // the start of what it says
    };
    // Messages about a place in a text start with the file and line, those about a whole file or
    // the command line with "torva-menu:". The last row reads from /dev/zero, which never ends, so
    // the program has to stop at its size limit and not wait for the end of the input.
    const std::vector<Case> cases = {
        {"--help", 0, "Usage: torva-menu export [MENU.CNF]\n"},
        {"--version", 0, "torva-menu 0.1.0\n"},
        {"", 2, "torva-menu: no command given; try --help\n"},
        {"mend", 2, "torva-menu: unknown command mend; try --help\n"},
        {"export -x", 2, "torva-menu: unknown option -x; try --help\n"},
        {"import", 2, "torva-menu: import: a file is missing; try --help\n"},
        {"check a b", 2, "torva-menu: check: too many files; try --help\n"},
        {"check " + d + "/good.toml", 0, dir.string() + "/good.toml: a sound menu text\n"},
        {"check " + d + "/bad.toml", 1,
         dir.string() + "/bad.toml:2: unknown key lable in [F2] (did you mean label?)\n"},
        // A value no screen gives is sound, with a warning.
        {"check " + d + "/com3.toml", 0,
         dir.string() +
             "/com3.toml:2: warning: [settings] phone_com_port = 3: MENU.CNF holds it, but torva "
             "gives only 1 or 2\n" +
             dir.string() + "/com3.toml: a sound menu text\n"},
        {"check " + d + "/MENU.CNF", 0, dir.string() + "/MENU.CNF: a sound MENU.CNF\n"},
        // Told apart by their bytes when their names do not tell.
        {"check " + d + "/site", 0, dir.string() + "/site: a sound menu text\n"},
        {"check " + d + "/menu.bak", 0, dir.string() + "/menu.bak: a sound MENU.CNF\n"},
        {"check " + d + "/SHORT.CNF", 1,
         "torva-menu: " + dir.string() +
             "/SHORT.CNF: only 200 bytes: a MENU.CNF holds 43 records of 128 bytes (5,504 "
             "bytes)\n"},
        {"export " + d + "/SHORT.CNF", 1, "torva-menu: " + dir.string() + "/SHORT.CNF: only 200"},
        {"export " + d + "/NONE.CNF", 1,
         "torva-menu: " + dir.string() + "/NONE.CNF: cannot open for reading: File not found\n"},
        {"export " + d + "/no-such-dir/MENU.CNF", 1,
         "torva-menu: " + dir.string() + "/no-such-dir/MENU.CNF: no such directory\n"},
        // Names DOS would cut short, finding or making another file.
        {"export " + d + "/long-file-name.cnf", 1,
         "torva-menu: " + dir.string() + "/long-file-name.cnf: not a DOS file name"},
        {"import " + d + "/good.toml " + d + "/long-fil.cnf.new", 1,
         "torva-menu: " + dir.string() + "/long-fil.cnf.new: not a DOS file name"},
        // Ten times the largest menu text, from a pipe: refused unread.
        {"import - " + d + "/MENU.CNF < /dev/zero", 1,
         "<stdin>: larger than 1 MiB: not a menu text\ntorva-menu: " + dir.string() +
             "/MENU.CNF: not written\n"},
    };
    // Taken before the loop, because the last row names this file as its target and must leave it
    // alone.
    const std::string before = readHostFile(dir / "MENU.CNF");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const tmux::Result result = torvaMenu(c.arguments);
        EXPECT_EQ(result.status, c.status) << result.output;
        // Compares only as much as the row gives, so long outputs such as the help need just their
        // first line here.
        EXPECT_EQ(result.output.substr(0, c.output.size()), c.output);
    }
    EXPECT_TRUE(readHostFile(dir / "MENU.CNF") == before);
    EXPECT_EQ(readHostFile(dir / "long-fil.cnf"), "");
}

TEST_F(MenuTool, ImportKeepsTheUsersFile) {
    // MENU.CNF is a link to the real file, which has a mode of its own and
    // bytes after record 43.
    fs::create_directories(dir / "store");
    const std::string tail = "not ours to change";
    // The tail starts right after record 43, outside everything that the menu text describes.
    writeHostFile(dir / "store" / "REAL.CNF", menucnf_test::recordsOf() + tail);
    // Mode 640, set explicitly so that it does not depend on the umask of the test run.
    fs::permissions(dir / "store" / "REAL.CNF",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link's target is relative and counts from the directory of the link, not from where the
    // program was started.
    fs::create_symlink("store/REAL.CNF", dir / "MENU.CNF");
    writeHostFile(dir / "menu.toml", "[titles]\nline2 = 'Changed'\n");
    const tmux::Result result =
        torvaMenu("import " + quoted(dir / "menu.toml") + " " + quoted(dir / "MENU.CNF"));
    ASSERT_EQ(result.status, 0) << result.output;
    // Replacing the link by a plain file would also give the right content under this name, so the
    // link itself is checked.
    EXPECT_TRUE(fs::is_symlink(dir / "MENU.CNF"));
    // One title changed, the other fields at their defaults, and the tail still in place after the
    // records.
    EXPECT_TRUE(readHostFile(dir / "store" / "REAL.CNF") ==
                menucnf_test::recordsOf([](config::Configuration& c) {
                    c.titleLines[2] = "Changed";
                }) + tail);
    EXPECT_EQ(fs::status(dir / "store" / "REAL.CNF").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(MenuTool, ImportTakesAValueNoScreenGivesWithAWarning) {
    prepareMenu([](config::Configuration&) {});
    writeHostFile(dir / "menu.toml", "[colors]\nMenus = 99\n");
    const tmux::Result result =
        torvaMenu("import " + quoted(dir / "menu.toml") + " " + quoted(dir / "MENU.CNF"));
    EXPECT_EQ(result.status, 0);
    // The complete output is compared: the warning is there, and nothing about a file that was not
    // written.
    EXPECT_EQ(result.output, dir.string() +
                                 "/menu.toml:2: warning: [colors] Menus = 99: MENU.CNF holds it, "
                                 "but torva gives only 1 to 15\n");
    // The value is stored as given, not pulled into the range of 1 to 15.
    EXPECT_TRUE(readHostFile(dir / "MENU.CNF") ==
                menucnf_test::recordsOf([](config::Configuration& c) { c.colorSlots[3] = 99; }));
}

// On FAT through FUSE, which keeps no owners or modes and neither renames
// without replacing nor links, an import makes a new MENU.CNF and replaces
// an old one (skipped where the machine cannot mount one).
TEST_F(MenuTool, ImportOnAFilesystemWithoutOwnersOrModes) {
    support::FatMount fat(dir);
    if (!fat.mounted()) GTEST_SKIP() << fat.why();
    // The first round finds no MENU.CNF and creates it; the second has to replace the one from the
    // first.
    for (const char* line2 : {"First", "Second"}) {
        SCOPED_TRACE(line2);
        writeHostFile(dir / "menu.toml", std::string("[titles]\nline2 = '") + line2 + "'\n");
        const tmux::Result imported = torvaMenu("import " + quoted(dir / "menu.toml") + " " +
                                                quoted(fat.root() / "MENU.CNF"));
        EXPECT_EQ(imported.status, 0) << imported.output;
        // Reads the new file back through the program itself, so the written records must be
        // complete enough to export.
        const tmux::Result exported =
            tmux::runProgram({menuTool, "export", (fat.root() / "MENU.CNF").string()});
        EXPECT_NE(exported.output.find(std::string("line2 = '") + line2), std::string::npos);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fat.root()))
            names.push_back(entry.path().filename().string());
        // Nothing but MENU.CNF may be there, so a helper file left over from writing would fail
        // the test.
        EXPECT_EQ(names, std::vector<std::string>{"MENU.CNF"});
    }
}

TEST_F(MenuTool, FailedImportLeavesTheOldFile) {
    // This label is neither the default nor the one in the text, so the old file can be told from
    // a fresh or a half-imported one.
    prepareMenu([](config::Configuration& c) { c.menuFunctions[3].label = "Mine      "; });
    const std::string before = readHostFile(dir / "MENU.CNF");
    writeHostFile(dir / "menu.toml", "[F3]\nlabel = 'Yours'\n[F4]\nlabel = 'much too long'\n");
    const tmux::Result result =
        torvaMenu("import " + quoted(dir / "menu.toml") + " " + quoted(dir / "MENU.CNF"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, dir.string() +
                                 "/menu.toml:4: [F4] label is 13 characters long; it holds at most "
                                 "10\ntorva-menu: " +
                                 dir.string() + "/MENU.CNF: not written\n");
    EXPECT_TRUE(readHostFile(dir / "MENU.CNF") == before);
    // A MENU.CNF that cannot be replaced stays too, and nothing is left beside it.
    fs::remove(dir / "MENU.CNF");
    // A directory under this name cannot be replaced by a file, and the text written next is
    // sound, so only the target can make this import fail.
    fs::create_directory(dir / "MENU.CNF");
    writeHostFile(dir / "menu.toml", "[F3]\nlabel = 'Yours'\n");
    const tmux::Result refused =
        torvaMenu("import " + quoted(dir / "menu.toml") + " " + quoted(dir / "MENU.CNF"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "torva-menu: " + dir.string() + "/MENU.CNF: is a directory\n");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
    // A directory is listed in no particular order. Sorted by bytes, capitals come before small
    // letters.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"MENU.CNF", "menu.toml"}));
}

TEST_F(MenuTool, ForeignMenuCnfRoundTripsThroughThePrograms) {
    // Every byte value in the texts, written by no configuration screen.
    std::string records = menucnf_test::recordsOf();
    // Leaves the first record of 128 bytes as it was. After it the records take turns: the second
    // holds 80h to FFh, the third 00h to 7Fh, and so on.
    for (size_t at = 128; at < records.size(); ++at) records[at] = static_cast<char>(at % 256);
    writeHostFile(dir / "FOREIGN.CNF", records);
    const tmux::Result exported =
        tmux::runProgram({menuTool, "export", (dir / "FOREIGN.CNF").string()});
    ASSERT_EQ(exported.status, 0);
    writeHostFile(dir / "foreign.toml", exported.output);
    // The text comes through standard input, named by "-", and the target does not exist yet, so
    // this also covers both of those cases.
    const tmux::Result imported =
        torvaMenu("import - " + quoted(dir / "BACK.CNF") + " < " + quoted(dir / "foreign.toml"));
    ASSERT_EQ(imported.status, 0) << imported.output;
    const tmux::Result again = tmux::runProgram({menuTool, "export", (dir / "BACK.CNF").string()});
    // Compares the two exports and not the two files, because the bytes between the fields are not
    // part of the text and come back as blanks.
    EXPECT_EQ(again.output, exported.output);
}

}  // namespace
