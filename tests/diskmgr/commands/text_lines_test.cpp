// How the bytes of a text file become the viewer's display lines: the
// reading of a line (end of text, CR and LF, NULs, reads of 255 characters)
// and its expansion (TABs, dropped codes, glyphs), in one table.

#include <string>
#include <vector>

#include "diskmgr/commands/list_viewer.h"
#include "diskmgr/commands/text_file.h"
#include "viewed_files_fixture.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// `length` characters of "abcabc..." starting at `offset` of that pattern.
std::string abc(size_t offset, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back("abc"[(offset + i) % 3]);
    return text;
}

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
        {"LFs alone belong to the line and are dropped", "ab\ncd\n\nef\r\ngh", {"abcdef", "gh"}},
        {"a CR right after a lone LF belongs to the line, shown as its glyph",
         "ab\n\rcd\r\nef",
         {"ab\rcd", "ef"}},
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
        {"LF-only text runs on, in reads of 255",
         repeat("abc\n", 100),
         // The first read holds 63 times "abc\n" and "abc" (192 letters),
         // the second the LF and 36 times "abc\n" (108 letters).
         {abc(0, 80), abc(80, 80), abc(160, 32), abc(0, 80), abc(80, 28)}},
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
  protected:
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

TEST_F(TextLines, BytesBecomeDisplayLines) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayLines(c.bytes), c.lines);
    }
}

}  // namespace
