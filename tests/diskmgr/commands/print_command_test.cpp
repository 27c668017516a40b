// The print command on the headless machine, printing into a file sink
// (TORVA_LPT1): the exact bytes of its pages, "Please Wait" and the screen
// left as it was, the keyboard polled after every line, the DOS places it
// uses and restores, and a printer that is not ready.

#include "diskmgr/commands/print_command.h"

#include <cerrno>
#include <string>
#include <vector>

#include "app/menu_fixture.h"
#include "config/configuration.h"
#include "diskmgr/commands/list_viewer.h"
#include "diskmgr/commands/text_lines.h"
#include "numbered_text.h"
#include "pc/kernel/files/file_table.h"
#include "pc/kernel/host/fault_injection.h"
#include "ui/video.h"
#include "viewed_files_fixture.h"
#include "viewed_places.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pc::keys;
using apptest::screenImage;
using diskmgrtest::blanks;
using diskmgrtest::numberedLines;
using diskmgrtest::ViewedFiles;
using support::attrAt;
using support::screenText;

const std::string crlf = "\r\n";
const std::string pageEnd = "\x1B\x0C\r\n";

// The header of page `page` of C:LINES.TXT, printed on 22 December 2026, and its empty line.
std::string header(int page, const std::string& name = "C:LINES.TXT") {
    return "   12-22-2026" + blanks(18) + name + blanks(23) + "PAGE  " + std::to_string(page) +
           crlf + crlf;
}

// Printed lines `first` to `last` of numberedLines: the same text, each with its line end.
std::string printedLines(int first, int last) {
    return diskmgrtest::numberedLines(first, last);
}

// A file's bytes and what the printer gets for it.
struct PrintCase {
    const char* name;
    std::string bytes, printed;
};

class PrintCommand : public ViewedFiles {
  protected:
    void SetUp() override {
        ViewedFiles::SetUp();
        sink = dir / "printed.prn";
        useSink(sink.string());
    }

    // The printer's sink as TORVA_LPT1 would name it; the machine starts again with it.
    void useSink(const std::string& setting) {
        options.lpt1 = setting;
        reboot();
    }

    // C:\LINES.TXT holding `bytes`, with the cursor on it in the root of C:.
    void prepareLines(const std::string& bytes) {
        support::writeHostFile(dir / "LINES.TXT", bytes);
        enterAt("C:", "");
        viewFiles("C:", "", {"LINES.TXT"}, 1, true);
    }

    // Prints with no key pressed meanwhile; true when the command returned.
    bool print() {
        host.noKey(1000000);
        return run([] { diskmgr::commands::printCommand(); });
    }

    std::string printed() { return support::readHostFile(sink); }

    // Each file printed on its own, without a failure.
    template <size_t n>
    void expectPrinted(const PrintCase (&cases)[n]) {
        for (const PrintCase& c : cases) {
            SCOPED_TRACE(c.name);
            fs::remove(sink);
            prepareLines(c.bytes);
            EXPECT_TRUE(print());
            EXPECT_EQ(printed(), c.printed);
            EXPECT_EQ(host.beeps(), 0);
        }
    }

    fs::path sink;
};

TEST_F(PrintCommand, PagesOfFiftySixLinesUnderAHeader) {
    // The header spelled out once: date in columns 4-13, the name from column 32.
    ASSERT_EQ(header(1),
              "   12-22-2026                  C:LINES.TXT                       PAGE  1\r\n\r\n");
    std::string tenPages = header(1);
    for (int page = 1; page <= 9; ++page)
        tenPages += printedLines(56 * page - 55, 56 * page) + pageEnd + header(page + 1);
    tenPages += printedLines(505, 505) + pageEnd;
    const std::string x100(100, 'x');
    const PrintCase cases[] = {
        {"an empty file: one header, the empty line and the page end", "", header(1) + pageEnd},
        {"56 lines: a full page, then a page with the header alone", numberedLines(56),
         header(1) + printedLines(1, 56) + pageEnd + header(2) + pageEnd},
        {"57 lines: one line on page 2", numberedLines(57),
         header(1) + printedLines(1, 56) + pageEnd + header(2) + printedLines(57, 57) + pageEnd},
        {"a line of 100 characters: 79, then 21", x100 + crlf,
         header(1) + x100.substr(0, 79) + crlf + x100.substr(79) + crlf + pageEnd},
        {"505 lines: ten pages, the header one character wider from page 10", numberedLines(505),
         tenPages},
        {"reads of 255 characters and the last line without CR", std::string(300, 'y'),
         header(1) + std::string(79, 'y') + crlf + std::string(79, 'y') + crlf +
             std::string(79, 'y') + crlf + std::string(18, 'y') + crlf + std::string(45, 'y') +
             crlf + pageEnd},
        {"expanded as on the screen; codes such as 1 and 27 go out as they are",
         "a\tb\x07\x0C\r\n\x01\x1B[1m\r\nlone\nLF\x1A"
         "after the end",
         header(1) + "a" + blanks(8) + "b" + crlf + "\x01\x1B[1m" + crlf + "lone" + crlf + "LF" +
             crlf + pageEnd},
    };
    expectPrinted(cases);
}

// The printer gets the file's own bytes: a UTF-8 text stays UTF-8, cut
// after 79 characters, never inside one; a DOS text goes out byte for
// byte. Each printed line ends in CR LF, whatever ended it in the file.
TEST_F(PrintCommand, TheFilesOwnCharacters) {
    const std::string e = "\xC3\xA9";                   // é
    const std::string jp = "\xE6\x97\xA5\xE6\x9C\xAC";  // two characters without a PC glyph
    std::string e100, dos100(100, '\xC4');
    for (int i = 0; i < 100; ++i) e100 += e;
    const PrintCase cases[] = {
        {"UTF-8 with LF",
         "caf" + e + "\n\t\xC3\xB1\x07\n" + e100 + "\n" + std::string(78, 'x') + jp + "\n\n",
         header(1) + "caf" + e + crlf + blanks(9) + "\xC3\xB1" + crlf + e100.substr(0, 2 * 79) +
             crlf + e100.substr(2 * 79) + crlf + std::string(78, 'x') + jp.substr(0, 3) + crlf +
             jp.substr(3) + crlf + crlf + pageEnd},
        {"DOS with CR LF", "caf\x82\r\n\t\xA4\x07\r\n" + dos100 + "\r\n\xC4\xB3\r\n\r\n",
         header(1) + "caf\x82" + crlf + blanks(9) + "\xA4" + crlf + dos100.substr(0, 79) + crlf +
             dos100.substr(79) + crlf + "\xC4\xB3" + crlf + crlf + pageEnd},
    };
    expectPrinted(cases);
}

// "Please Wait" blinks on row 3 while the keyboard is polled after every
// line: keys pressed meanwhile are dropped, the clock runs, and the machine
// never waits for input. Keys pressed while the job was finished are
// dropped too. Afterwards fifteen blanks stand over it and nothing else on
// the screen has changed.
TEST_F(PrintCommand, PleaseWaitAndAPollAfterEveryLine) {
    prepareLines(numberedLines(100));
    for (int row = 1; row <= 25; ++row) ui::writeText(std::string(80, 'a' + row), row, 1, 0x1E);
    const std::string before = screenImage();
    const int pollsBefore = host.polls();
    const int waitsBefore = host.idleWaits();
    // 101 polls: one after each of the 100 lines and one after the end;
    // then those that drop the keys typed meanwhile, up to one that finds none.
    host.noKey(5)
        .then([] {
            EXPECT_EQ(screenText(3, 40, 11), "Please Wait");
            EXPECT_EQ(attrAt(3, 40), 0xF0);
            EXPECT_EQ(attrAt(3, 50), 0xF0);
        })
        .key(keys::character('x'))
        .key(keys::f(10))
        .advance(1)
        .noKey(93)
        .key(keys::pageDown)
        .key(keys::up)
        .key(keys::f(10))
        .noKey();
    EXPECT_TRUE(run([] { diskmgr::commands::printCommand(); }));
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.polls() - pollsBefore, 104);
    EXPECT_EQ(host.idleWaits(), waitsBefore);
    EXPECT_EQ(printed(), header(1) + printedLines(1, 56) + pageEnd + header(2) +
                             printedLines(57, 100) + pageEnd);

    EXPECT_EQ(screenText(3, 40, 15), blanks(15));
    EXPECT_EQ(attrAt(3, 40), 0x07);
    EXPECT_EQ(attrAt(3, 54), 0x07);
    EXPECT_EQ(screenText(2, 8, 8), "10:00:01");
    std::string after = screenImage();
    after.replace(2 * (80 + 7), 16, before, 2 * (80 + 7), 16);      // the clock
    after.replace(2 * (160 + 39), 30, before, 2 * (160 + 39), 30);  // "Please Wait"
    EXPECT_EQ(after, before);
}

TEST_F(PrintCommand, AfterTheViewerLeftInTheMiddleOfALongLine) {
    support::writeHostFile(dir / "A.TXT", numberedLines(19) + std::string(200, 'z') + crlf);
    support::writeHostFile(dir / "B.TXT", "first of B\r\n");
    enterAt("C:", "");
    viewFiles("C:", "", {"A.TXT", "B.TXT"}, 1, true);
    host.key(keys::f(10));
    ASSERT_TRUE(run([] { diskmgr::commands::listCommand(); }));
    ASSERT_GT(diskmgr::commands::textLines.carryLength, 0);
    ui::keys.keyCursorRow = 6;
    EXPECT_TRUE(print());
    EXPECT_EQ(printed(), header(1, "C:B.TXT") + "first of B" + crlf + pageEnd);
}

class PrintCommandPlaces : public PrintCommand {
  protected:
    void SetUp() override {
        PrintCommand::SetUp();
        addDriveD();
    }
};

TEST_F(PrintCommandPlaces, DefaultDriveAndDirectoriesBeforeDuringAndAfter) {
    for (const diskmgrtest::PlaceCase& c : diskmgrtest::placeCases()) {
        SCOPED_TRACE(c.name);
        fs::remove(sink);
        diskmgrtest::preparePlace(*this, c);
        EXPECT_EQ(dosPlaces(), c.before);
        host.then([&] { EXPECT_EQ(dosPlaces(), c.during); });
        EXPECT_TRUE(print());
        EXPECT_EQ(dosPlaces(), c.after);
        EXPECT_EQ(printed(), header(1, c.viewDisk + "READ.ME") + c.text + crlf + pageEnd);
        EXPECT_EQ(host.beeps(), 0);
    }
}

// After any failure: its text on row 3 from column 30, a beep and a key
// wait; "Please Wait" cleared, the places set back, the file closed.
class PrintFailure : public PrintCommandPlaces {
  protected:
    void expectReported(const std::string& text) {
        fs::create_directories(dir / "WORK");
        enterAt("C:", "WORK");
        viewFiles("C:", "SUB", {"BAD.TXT"});
        const int beeps = host.beeps();
        // Polls enough for the printing; the rest are taken by the key wait.
        host.noKey(1000)
            .then([&] {
                EXPECT_EQ(screenText(3, 30, 51), text + blanks(51 - text.size()));
                EXPECT_EQ(host.beeps(), beeps + 1);
                EXPECT_EQ(dosPlaces(), "C: C:\\WORK D:\\");
            })
            .key(keys::character(' '));
        EXPECT_TRUE(run([] { diskmgr::commands::printCommand(); }));
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(screenText(3, 30, 51), blanks(51));
        EXPECT_EQ(dosPlaces(), "C: C:\\WORK D:\\");
        EXPECT_TRUE(pc::kernel::files::fileTable().files.empty());
    }
};

TEST_F(PrintFailure, APrinterThatIsNotReady) {
    struct Case {
        const char* name;
        std::string setting;
    };
    const Case cases[] = {
        {"no printer", ""},
        {"a pipe command that fails", "|cat >/dev/null; exit 3"},
        {"a pipe command that cannot start", "|/nonexistent/printer-command"},
        {"a file sink that cannot be written", (dir / "missing" / "printed.prn").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSink(c.setting);
        putFile('C', "SUB/BAD.TXT", numberedLines(200));
        expectReported("Printer not ready");
    }
}

TEST_F(PrintFailure, AFileThatCannotBeOpenedPrintsNothing) {
    fs::create_directories(dir / "SUB");
    expectReported("File not found");
    EXPECT_FALSE(fs::exists(sink) && !printed().empty());
}

TEST_F(PrintFailure, ADirectoryRemovedPrintsNothing) {
    // Not the file of the same name in the directory that is current instead.
    putFile('C', "WORK/BAD.TXT", "not this one\r\n");
    expectReported("Path not found");
    EXPECT_FALSE(fs::exists(sink) && !printed().empty());
}

TEST_F(PrintFailure, AReadThatFailsEndsThePage) {
    // Twenty lines, then NULs past the first block the reader takes.
    putFile('C', "SUB/BAD.TXT", numberedLines(20) + std::string(200000, '\0') + "more\r\n");
    // Armed at the poll after line 20, it fails the read for line 21.
    host.noKey(19).then([] { pc::kernel::host::failNextHostOperation(EIO); });
    expectReported("Input/output error");
    EXPECT_EQ(printed(), header(1, "C:BAD.TXT") + printedLines(1, 20) + pageEnd);
}

}  // namespace
