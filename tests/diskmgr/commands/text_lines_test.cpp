// How the bytes of a text file become the viewer's display lines: the
// reading of a line (end of text, CR and LF, NULs, reads of 255 characters)
// and its expansion (TABs, dropped codes, glyphs); then the line ends of
// the host's text files and DOS's, and UTF-8 text shown by its characters,
// each in a table of its own.

#include <string>
#include <vector>

#include "diskmgr/commands/list_viewer.h"
#include "diskmgr/commands/text_file.h"
#include "viewed_files_fixture.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

std::string x(size_t n) {
    return std::string(n, 'x');
}

std::string blanks(size_t n) {
    return std::string(n, ' ');
}

struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"an empty file has no line", "", {}},
        {"CR LF ends lines", "abc\r\ndef\r\n", {"abc", "def"}},
        {"a CR alone ends a line", "abc\rdef\r", {"abc", "def"}},
        {"the last line needs no CR", "abc\r\ndef", {"abc", "def"}},
        {"empty lines", "\r\n\r\na\r\n\r\n", {"", "", "a", ""}},
        {"a CR after CR LF ends an empty line", "ab\r\n\rcd", {"ab", "", "cd"}},
        {"an LF alone ends a line, and LF LF an empty one",
         "ab\ncd\n\nef\r\ngh",
         {"ab", "cd", "", "ef", "gh"}},
        {"a CR right after a lone LF ends the line with it", "ab\n\rcd\r\nef", {"ab", "cd", "ef"}},
        {"NULs are skipped, also between CR and LF", "a\0b\r\0\nc\0"s, {"ab", "c"}},
        {"NULs after the last line add no line", "ab\r\n\0\0\0"s, {"ab"}},
        {"a file of NULs has no line", std::string(70000, '\0'), {}},
        {"Ctrl-Z in the middle ends the text",
         "ab\r\ncd\x1A"
         "ef\r\ngh",
         {"ab", "cd"}},
        {"Ctrl-Z first: no line",
         "\x1A"
         "abc\r\n",
         {}},
        {"a line of 80 fills one row", x(80) + "\r\nb", {x(80), "b"}},
        {"a line of 81 takes two rows", x(81) + "\r\n", {x(80), "x"}},
        {"a line of 200 takes three rows", x(200) + "\r\nb", {x(80), x(80), x(40), "b"}},
        {"a last line over 80 without CR is shown whole", x(100), {x(80), x(20)}},
        {"a read gives at most 255 characters",
         x(300) + "\r\ny",
         {x(80), x(80), x(80), x(15), x(45), "y"}},
        {"NULs do not count in a read",
         x(200) + std::string(100, '\0') + x(100) + "\r\n",
         {x(80), x(80), x(80), x(15), x(45)}},
        {"a line of exactly 255 gives no empty read",
         x(255) + "\r\ny",
         {x(80), x(80), x(80), x(15), "y"}},
        {"LF-only text has a line for each LF", repeat("abc\n", 100), Lines(100, "abc")},
        {"a TAB after one character gives eight blanks", "a\tb", {"a" + blanks(8) + "b"}},
        {"a TAB at the start gives nine blanks", "\tb", {blanks(9) + "b"}},
        {"a TAB after seven or eight characters",
         "1234567\tX\r\n12345678\tY",
         {"1234567" + blanks(2) + "X", "12345678" + blanks(9) + "Y"}},
        {"TABs past the row continue on the next", "\t\t\t\t\t\t\t\t\t\t", {blanks(80), blanks(1)}},
        {"codes 7, 8, 11, 12 and 28 to 31 vanish",
         "a\x07\x08\x0B\x0C\x1C\x1D\x1E\x1F"
         "b",
         {"ab"}},
        {"codes such as 1 and 27 are kept for their glyphs",
         "\x01\x1B[2J\x1B]0;t\x07\x02",
         {"\x01\x1B[2J\x1B]0;t\x02"}},
        {"C1 codes and bytes that are not UTF-8 are kept",
         "\x9B\x85\xC3\x28\xFF\xFE\x7F",
         {"\x9B\x85\xC3\x28\xFF\xFE\x7F"}},
    };
    return all;
}

class TextLines : public diskmgrtest::ViewedFiles {
  public:
    // Every display line of a file, as the viewer reads them one by one.
    Lines displayLines(const std::string& bytes) {
        support::writeHostFile(dir / "T.TXT", bytes);
        diskmgr::commands::listViewer.listFileName = "C:T.TXT";
        EXPECT_EQ(diskmgr::commands::openListedFile(), 0);
        Lines lines;
        for (;;) {
            std::string line = diskmgr::commands::nextDisplayLine();
            if (diskmgr::commands::listViewer.endFlag) break;
            lines.push_back(line);
            if (lines.size() > 1000) break;
        }
        // Asked again at the end, the file stays at its end.
        diskmgr::commands::nextDisplayLine();
        EXPECT_TRUE(diskmgr::commands::listViewer.endFlag);
        diskmgr::commands::closeTextFile();
        return lines;
    }
};

void expectDisplayLines(TextLines& test, const std::vector<Case>& table) {
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test.displayLines(c.bytes), c.lines);
    }
}

TEST_F(TextLines, BytesBecomeDisplayLines) {
    expectDisplayLines(*this, cases());
}

// A CR or an LF ends a line, and takes the other of the two right after it along.
TEST_F(TextLines, LineEnds) {
    const std::vector<Case> lineEnds = {
        {"CR", "a\rb\r", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF CR", "a\n\rb\n\r", {"a", "b"}},
        {"LF LF: an empty line between", "a\n\nb", {"a", "", "b"}},
        {"CR CR LF: an empty line between", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR LF: an empty line between", "a\n\r\nb", {"a", "", "b"}},
        {"LF NUL CR: one line end, the NUL skipped", "a\n\0\rb"s, {"a", "b"}},
        {"LFs only, the last line without one", "a\n\n\nb", {"a", "", "", "b"}},
        {"LF at the 255-character read", x(255) + "\ny", {x(80), x(80), x(80), x(15), "y"}},
        {"LF CR at the 255-character read", x(255) + "\n\ry", {x(80), x(80), x(80), x(15), "y"}},
        {"LF LF at the 255-character read",
         x(255) + "\n\ny",
         {x(80), x(80), x(80), x(15), "", "y"}},
        {"CR CR LF at the 255-character read",
         x(255) + "\r\r\ny",
         {x(80), x(80), x(80), x(15), "", "y"}},
        {"LF at the 80-character cut", x(80) + "\ny", {x(80), "y"}},
        {"LF LF at the 80-character cut", x(80) + "\n\ny", {x(80), "", "y"}},
        {"Ctrl-Z right after an LF", "a\n\x1A\nb", {"a"}},
        {"Ctrl-Z right after a CR: no LF after it is read", "a\r\x1A\nb", {"a"}},
        {"Ctrl-Z right after CR LF", "a\r\n\x1A", {"a"}},
        {"Ctrl-Z right after LF LF", "a\n\n\x1A", {"a", ""}},
    };
    expectDisplayLines(*this, lineEnds);
}

// A read that is valid UTF-8 and holds a multi-byte character shows each
// character as its PC glyph (é 82h, ½ ABh, ░ B0h, ─ C4h, ☺ 1, ⌂ 7Fh) or as
// "?"; any other read shows its bytes as PC characters, DOS text as ever.
TEST_F(TextLines, Utf8TextByItsCharacters) {
    const std::string e = "\xC3\xA9";        // é
    const std::string box = "\xE2\x94\x80";  // ─, three bytes
    const std::vector<Case> utf8 = {
        {"valid UTF-8",
         "caf\xC3\xA9 \xC2\xBD \xE2\x96\x91 \xE2\x98\xBA\n",
         {"caf\x82 \xAB \xB0 \x01"}},
        {"box pieces and the pictures of codes 1 to 31 and 127",
         "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\n\xE2\x99\xAA\xE2\x80\xA2\xE2\x8C\x82",
         {"\xDA\xC4\xBF", "\x0D\x07\x7F"}},
        {"DOS text, not UTF-8: its bytes", "caf\x82 \xDA\xC4\xBF\r\n", {"caf\x82 \xDA\xC4\xBF"}},
        {"UTF-8 with one invalid byte: all its bytes", "caf" + e + "\x82\r\n", {"caf\xC3\xA9\x82"}},
        {"a character cut short by the line end: bytes", "\xC3\nb\xA9\n", {"\xC3", "b\xA9"}},
        {"a character cut short by the end of the text: bytes",
         e + "\xE2\x94",
         {"\xC3\xA9\xE2\x94"}},
        {"mixed within a file: each read on its own",
         "caf" + e + "\n\x82\xC4\r\n" + box + "\nplain\n",
         {"caf\x82", "\x82\xC4", "\xC4", "plain"}},
        {"a DOS pair that is valid UTF-8 (C4 B3, U+0133) shows as UTF-8", "\xC4\xB3\r\n", {"?"}},
        {"characters without a glyph: one ? each",
         "\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 \xC2\x85 \xC4\xB3\n",
         {"? ?? ? ? ?"}},
        {"NULs inside a character are skipped", "caf\xC3\0\xA9"s, {"caf\x82"}},
        {"a TAB after multi-byte characters counts characters",
         e + e + "\tb\n" + box + "1234567\tc",
         {"\x82\x82" + blanks(7) + "b",
          "\xC4"
          "1234567" +
              blanks(9) + "c"}},
        {"codes 7, 8, 11, 12 and 28 to 31 vanish, 1 and 27 stay",
         e + "\x07\x08\x0B\x0C\x1C\x1D\x1E\x1F\x01\x1B",
         {"\x82\x01\x1B"}},
        {"the 80-column cut counts characters",
         repeat(e, 100) + "\n",
         {std::string(80, '\x82'), std::string(20, '\x82')}},
        {"a character at the 80-column cut stays whole", x(79) + e + "b", {x(79) + "\x82", "b"}},
        {"a read holds 255 characters, whatever their bytes",
         repeat(box, 300),
         {std::string(80, '\xC4'), std::string(80, '\xC4'), std::string(80, '\xC4'),
          std::string(15, '\xC4'), std::string(45, '\xC4')}},
        {"a character across the 255th byte stays whole in its read",
         x(254) + e + x(10),
         {x(80), x(80), x(80), x(14) + "\x82", x(10)}},
        {"a DOS read keeps 255 bytes, a lead byte at its end",
         x(254) + "\xC3" + x(10),
         {x(80), x(80), x(80), x(14) + "\xC3", x(10)}},
        // 200 é are 400 bytes; the invalid byte after them makes the read
        // DOS text, and a DOS read is 255 bytes.
        {"an invalid byte past the 255th byte: a DOS read of 255 bytes",
         repeat(e, 200) + "\x82\r\n",
         {repeat(e, 40), repeat(e, 40), repeat(e, 40), repeat(e, 7) + "\xC3",
          "\xA9" + repeat(e, 39) + "\xC3", "\xA9" + repeat(e, 32) + "\x82"}},
        // The 255 bytes kept are a read of their own: UTF-8, here.
        {"a DOS read of 255 bytes that are UTF-8 shows as UTF-8",
         "a" + repeat(e, 150) + "\x82",
         {"a" + std::string(79, '\x82'), std::string(48, '\x82'), repeat(e, 23) + "\x82"}},
        // The same after 65,236 NULs: the read starts in the first 64 KiB
        // the reader takes and is cut back in the next.
        {"the same read across the blocks the file is read in",
         std::string(65236, '\0') + repeat(e, 200) + "\x82\r\n",
         {repeat(e, 40), repeat(e, 40), repeat(e, 40), repeat(e, 7) + "\xC3",
          "\xA9" + repeat(e, 39) + "\xC3", "\xA9" + repeat(e, 32) + "\x82"}},
    };
    expectDisplayLines(*this, utf8);
}

}  // namespace
