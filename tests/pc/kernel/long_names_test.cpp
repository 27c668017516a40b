// DOS 7's 7160h with CL = 02h: the long full path of a path in 8.3 or long
// form, the host's names in CP437 with "?" for what CP437 cannot show, and
// DOS's errors; and the lookups of names that cannot be aliases, which name
// nothing and find the same host file whatever was looked at before.

#include "pc/kernel/names/long_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dos_calls.h"
#include "pc/kernel/names/directory_names.h"

namespace {

using namespace kerneltest;

constexpr uint8_t wholePathMarker = 0xEE;

class LongNames : public DosTest {
  protected:
    // 7160h: the answer, or "!<code>" on failure.
    std::string longPath(const std::string& path, uint8_t ch = wholePathMarker, uint8_t cl = 0x02,
                         uint8_t al = 0x60) {
        m().writeBytes(data, pathAt, path + '\0');
        CpuRegisters r;
        r.setAh(0x71);
        r.setAl(al);
        r.setCl(cl);
        r.setCh(ch);
        r.ds = r.es = data;
        r.si = pathAt;
        r.di = bufferAt;
        r = dos(r);
        if (r.carry) return "!" + std::to_string(r.ax);
        return m().readText(data, bufferAt, 8192);
    }
    // How many names the directory's table holds.
    size_t namesGiven(const fs::path& directory) {
        struct stat info;
        EXPECT_EQ(::stat(directory.c_str(), &info), 0);
        return pc::kernel::names::namesOf(info).size();
    }
};

TEST_F(LongNames, TheLongPathOfAPathInShortOrLongForm) {
    makeFile("Documents/a very long file name.txt");
    makeFile("Documents/readme.txt");
    makeFile("Documents/NOTES.TXT");
    makeFile("Documents/con.txt");
    makeFile("My Projects/Year 2024/notes for the team.md");
    makeFile("odd/caf\xC3\xA9 \xE2\x82\xAC.txt");     // é is CP437's 82h; CP437 has no €
    makeFile("odd/esc\x1B[2J and\nnewline\x7F.txt");  // control bytes
    makeFile("odd/bad\xFF utf\xC3 8\x9B.txt");        // bytes that are no UTF-8
    makeFile(
        "odd/\xC2\x9B"
        "c1 control.txt");                             // U+009B, CSI as a character
    makeFile("odd/box \xE2\x95\x94\xE2\x95\x90.txt");  // ╔═ are CP437's C9h CDh
    const std::string deep = "D1234567\\D2345678\\D3456789\\D4567890\\D5678901\\D6789012";
    makeFile("D1234567/D2345678/D3456789/D4567890/D5678901/D6789012/DIR4567.9/F.TXT");
    makeFile("D1234567/D2345678/D3456789/D4567890/D5678901/D6789012/DIR45678/X/F.TXT");
    const std::string longText = "C:\\Documents\\a very long file name.txt";
    struct Case {
        std::string path, answer;
    } cases[] = {
        // 8.3 names and aliases, and the long names themselves in any case.
        {"C:\\DOCU~IPA\\AVER~XRI.TXT", longText},
        {"c:\\docu~ipa\\aver~xri.txt", longText},
        {longText, longText},
        {"C:\\documents\\A VERY LONG FILE NAME.TXT", longText},
        {"C:\\DOCU~IPA\\a very long file name.txt", longText},
        {"\\Documents\\AVER~XRI.TXT", longText},
        {"C:\\DOCU~IPA\\README.TXT", "C:\\Documents\\readme.txt"},
        {"C:\\Documents\\NOTES.TXT", "C:\\Documents\\NOTES.TXT"},
        {"C:\\Documents", "C:\\Documents"},
        {"C:\\DOCU~IPA\\", "C:\\Documents"},
        {"C:\\DOCU~IPA\\..\\MYPR~SSP", "C:\\My Projects"},
        // Nested long directories.
        {"C:\\MYPR~SSP\\YEAR~M87\\NOTE~6RC.MD",
         "C:\\My Projects\\Year 2024\\notes for the team.md"},
        {"C:\\My Projects\\YEAR~M87\\notes for the team.md",
         "C:\\My Projects\\Year 2024\\notes for the team.md"},
        {"C:\\", "C:\\"},
        {"C:", "C:\\"},
        // What CP437 cannot show, and bytes that are no characters, are "?".
        {"C:\\ODD\\CAF_~44T.TXT", "C:\\odd\\caf\x82 ?.txt"},
        {"C:\\ODD\\ESC_~AGF.TXT", "C:\\odd\\esc?[2J and?newline?.txt"},
        {"C:\\ODD\\BAD_~KS9.TXT", "C:\\odd\\bad? utf? 8?.txt"},
        {"C:\\ODD\\_C1C~118.TXT", "C:\\odd\\?c1 control.txt"},
        {"C:\\ODD\\BOX_~AQC.TXT", "C:\\odd\\box \xC9\xCD.txt"},
        // DOS's errors.
        {"C:\\Documents\\NOFILE.TXT", "!2"},
        {"C:\\Documents\\no such file.txt", "!2"},
        {"C:\\Documents\\*.txt", "!2"},
        {"C:\\NODIR\\X.TXT", "!3"},
        {"C:\\no dir\\X.TXT", "!3"},
        {"C:\\DOCU~IPA\\README.TXT\\X", "!3"},
        {"Q:\\X.TXT", "!15"},
        // A device name is the device, wherever it stands.
        {"C:\\Documents\\con.txt", "CON"},
        {"nul", "NUL"},
        {"C:\\My Projects\\Lpt1:", "LPT1"},
        {"C:\\NODIR\\NUL", "!3"},
        // DOS's 64 characters of a directory path: 64 hold, 65 do not.
        {"C:\\" + deep + "\\DIR4567.9\\F.TXT", "C:\\" + deep + "\\DIR4567.9\\F.TXT"},
        {"C:\\" + deep + "\\DIR4567.9", "C:\\" + deep + "\\DIR4567.9"},
        {"C:\\" + deep + "\\DIR45678\\X", "!3"},
        {"C:\\" + deep + "\\DIR45678\\X\\F.TXT", "!3"},
        {"C:\\" + deep + "\\DIR45678\\X\\NOFILE.TXT", "!3"},
        // Longer than any DOS 7 path.
        {"C:\\" + std::string(261, 'A'), "!3"},
    };
    for (const Case& c : cases) EXPECT_EQ(longPath(c.path), c.answer) << c.path;

    // A relative path goes from the drive's current directory.
    ASSERT_EQ(chdir("\\DOCU~IPA"), 0);
    EXPECT_EQ(longPath("AVER~XRI.TXT"), longText);
    EXPECT_EQ(longPath("..\\My Projects"), "C:\\My Projects");
}

TEST_F(LongNames, DosSevensBufferUnlessTheCallerHandsALargerOne) {
    const std::string name(200, 'n');
    makeFile("Documents/" + name + "/" + name + ".txt");
    const std::string whole = "C:\\Documents\\" + name + "\\" + name + ".txt";
    EXPECT_EQ(longPath("C:\\DOCU~IPA\\NNNN~MYG\\NNNN~LVB.TXT"), whole);
    // 261 bytes hold no more than 260 characters: that path is none of DOS 7's.
    m().writeBytes(data, bufferAt + 261, "untouched");
    EXPECT_EQ(longPath("C:\\DOCU~IPA\\NNNN~MYG\\NNNN~LVB.TXT", 0x80), "!3");
    EXPECT_EQ(longPath("C:\\DOCU~IPA\\NNNN~MYG", 0x80), "C:\\Documents\\" + name);
    EXPECT_EQ(m().readText(data, bufferAt + 261, 9), "untouched");
}

TEST_F(LongNames, OtherLongNameCallsAreInvalid) {
    makeFile("a.txt");
    EXPECT_EQ(longPath("A.TXT", wholePathMarker, 0x00), "!1");
    EXPECT_EQ(longPath("A.TXT", wholePathMarker, 0x01), "!1");
    EXPECT_EQ(longPath("A.TXT", wholePathMarker, 0x02, 0x43), "!1");
    EXPECT_EQ(longPath("A.TXT"), "C:\\a.txt");
}

// A name without "~" can only be an entry's own name: it is looked for under
// its host spellings, and the directory is never read for it.
TEST_F(LongNames, ANameThatCannotBeAnAliasNamesNothing) {
    for (int i = 0; i < 300; ++i) makeFile("BIG/a long name " + std::to_string(i) + ".txt");
    makeFile("BIG/Dialo.Exe", "phone");
    EXPECT_EQ(findFirst("BIG\\MENU.CNF"), 18);
    EXPECT_EQ(readThroughDos("BIG\\DIALO.EXE"), "phone");
    EXPECT_EQ(longPath("C:\\BIG\\DIALO.EXE"), "C:\\BIG\\Dialo.Exe");
    EXPECT_EQ(namesGiven(dir / "BIG"), 1u);
    // An alias needs the names made.
    EXPECT_EQ(longPath("C:\\BIG\\ALON~9KT.TXT"), "C:\\BIG\\a long name 0.txt");
    EXPECT_EQ(namesGiven(dir / "BIG"), 301u);
}

// Names differing only in case: the first spelling bytewise is NEXT.BAT,
// found alone, after a reading of the directory or by the start-up.
TEST_F(LongNames, TheSameSpellingIsNextBatWhateverCameFirst) {
    makeFile("MENU/next.bat", "lower");
    makeFile("MENU/Next.Bat", "mixed");
    makeFile("MENU/nEXT.bAT", "odd");
    makeFile("MENU/menu.cnf");
    const std::function<void()> before[] = {
        [] {},
        [this] { names("MENU\\*.*"); },
        [this] { findFirst("MENU\\NEXT.BAT"); },
        [this] {
            options.workingDirectory = dir / "MENU";
            reboot();
        },
    };
    for (const auto& first : before) {
        reboot();
        first();
        EXPECT_EQ(readThroughDos("C:\\MENU\\NEXT.BAT"), "mixed");
        EXPECT_EQ(longPath("C:\\MENU\\NEXT.BAT"), "C:\\MENU\\Next.Bat");
        options.workingDirectory = dir;
    }
}

}  // namespace
