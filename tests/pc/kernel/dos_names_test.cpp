// 8.3 names of host entries: valid names kept, aliases for the rest, unique
// and stable within a directory; the names and patterns a caller types.

#include "pc/kernel/names/dos_names.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dos_calls.h"
#include "pc/kernel/files/files.h"
#include "pc/kernel/names/directory_names.h"

namespace {

using namespace kerneltest;
using pc::kernel::names::DirectoryNames;

// Names host names met together in one table, in the order the table sorts them.
void nameTogether(DirectoryNames& table, const std::vector<std::string>& hostNames) {
    std::string text;
    std::vector<DirectoryNames::NewName> fresh;
    for (const auto& h : hostNames) {
        fresh.push_back({static_cast<uint32_t>(text.size()), static_cast<uint16_t>(h.size())});
        text += h;
    }
    table.nameAll(fresh, text);
}

std::string nameOf(const DirectoryNames& table, const std::string& hostName) {
    uint32_t record = table.findHost(hostName);
    return record == DirectoryNames::none ? "<none>" : std::string(table.dosName(record));
}

// The names a fresh table gives, in the bytewise order of the host names.
std::vector<std::string> aliases(std::vector<std::string> hostNames) {
    DirectoryNames table;
    nameTogether(table, hostNames);
    std::sort(hostNames.begin(), hostNames.end());
    std::vector<std::string> out;
    for (const auto& h : hostNames) out.push_back(nameOf(table, h));
    return out;
}

TEST(ShortNames, ValidNamesAreUpperCasedOthersAreRefused) {
    struct Case {
        const char* host;
        const char* dos;
    } cases[] = {
        {"readme.txt", "README.TXT"},
        {"A", "A"},
        {"12345678.123", "12345678.123"},
        {"a~b{c}.$$$", "A~B{C}.$$$"},
        {"123456789", ""},
        {"a.1234", ""},
        {"a.b.c", ""},
        {".profile", ""},
        {"a b", ""},
        {"a+b", ""},
        {"name.", ""},
        {"caf\xc3\xa9", ""},
        {"[x]", ""},
        {"a;b", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::kernel::names::shortNameOf(c.host), c.dos) << c.host;
}

TEST(ShortNames, AliasesFollowTheVfatManner) {
    struct Case {
        const char* host;
        const char* dos;
    } cases[] = {
        {"Long File Name.text", "LONGFI~1.TEX"},  // spaces dropped, extension cut
        {".bashrc", "BASHRC~1"},                  // leading point dropped
        {"a+b,c;d=e[f].txt", "A_B_C_~1.TXT"},     // invalid characters become "_"
        {"caf\xc3\xa9.txt", "CAF_~1.TXT"},        // one "_" per UTF-8 character
        {"archive.tar.gz", "ARCHIV~1.GZ"},        // points inside the base dropped
        {"...", "_~1"},
        {"a.b.c", "AB~1.C"},
    };
    for (const auto& c : cases) EXPECT_EQ(aliases({c.host})[0], c.dos) << c.host;
}

TEST(ShortNames, CollisionsTakeTheSmallestFreeNumberAndShortenTheBase) {
    std::vector<std::string> hosts;
    for (int i = 0; i < 12; ++i)
        hosts.push_back("document number " + std::to_string(100 + i) + ".txt");
    auto names = aliases(hosts);
    EXPECT_EQ(names[0], "DOCUME~1.TXT");
    EXPECT_EQ(names[8], "DOCUME~9.TXT");
    EXPECT_EQ(names[9], "DOCUM~10.TXT");
    EXPECT_EQ(names[11], "DOCUM~12.TXT");
    // A real 8.3 name that looks like an alias keeps it; the alias moves on.
    auto mixed = aliases({"docume~1.txt", "document one.txt"});
    EXPECT_EQ(mixed,
              (std::vector<std::string>{"DOCUME~2.TXT", "DOCUME~1.TXT"}));  // sorted: " " < "~"
}

TEST(ShortNames, CaseTwinsGiveTheSecondAnAlias) {
    // Sorted: "README.TXT" < "ReadMe.txt" < "readme.txt".
    auto names = aliases({"readme.txt", "README.TXT", "ReadMe.txt"});
    EXPECT_EQ(names, (std::vector<std::string>{"README.TXT", "README~1.TXT", "README~2.TXT"}));
}

TEST(ShortNames, AliasesAreUniqueInABigDirectory) {
    std::vector<std::string> hosts;
    for (int i = 0; i < 3000; ++i) hosts.push_back("file name " + std::to_string(i) + ".data");
    auto names = aliases(hosts);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const auto& n : names) EXPECT_LE(n.size(), 12u) << n;
}

TEST(TypedNames, AreCheckedAndCutAsDosDoes) {
    struct Case {
        const char* typed;
        bool wildcards;
        const char* canonical;  // nullptr: refused
    } cases[] = {
        {"readme.txt", false, "README.TXT"},
        {"longfilename.text", false, "LONGFILE.TEX"},
        {"name.", false, "NAME"},
        {"..", false, ".."},
        {"*.*", false, nullptr},
        {"*.*", true, "*.*"},
        {"a?c", true, "A?C"},
        {"", false, nullptr},
        {".x", false, nullptr},
        {"a.b.c", false, nullptr},
        {"a b", false, nullptr},
        {"a|b", false, nullptr},
        {"\x82X", false, nullptr},
    };
    for (const auto& c : cases) {
        std::string canonical;
        bool ok = pc::kernel::names::canonicalTypedName(c.typed, c.wildcards, canonical);
        if (!c.canonical)
            EXPECT_FALSE(ok) << c.typed;
        else
            EXPECT_TRUE(ok && canonical == c.canonical) << c.typed << " -> " << canonical;
    }
}

TEST(Patterns, MatchAsTheSearchTemplateSays) {
    using pc::kernel::names::matchesTemplate;
    using pc::kernel::names::searchTemplate;
    EXPECT_EQ(searchTemplate("*.*"), "???????????");
    EXPECT_EQ(searchTemplate("A*.T?T"), "A???????T?T");
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "README.TXT", true}, {"*.*", "MAKEFILE", true},    {"*.*", ".", true},
        {"*", "MAKEFILE", true},     {"*", "README.TXT", false},   {"*.TXT", "A.TXT", true},
        {"*.TXT", "A.TX", false},    {"R?AD*.*", "READ.ME", true}, {"README", "README.TXT", false},
        {"AB*CD.*", "ABXX.C", true},  // "*" ends its part: the rest is ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesTemplate(searchTemplate(c.pattern), c.name), c.matches)
            << c.pattern << " " << c.name;
}

class ListedNames : public DosTest {};

TEST_F(ListedNames, DoNotDependOnTheOrderTheHostCreatedThem) {
    std::vector<std::string> hosts = {"Report 2024.txt", "report-2024.txt",   "REPORT 2024.TXT",
                                      "report 2024.txt", "r\xc3\xa9port.txt", "REPORT~1.TXT"};
    makeDir("first");
    makeDir("second");
    for (const auto& h : hosts) makeFile(fs::path("first") / h);
    for (auto it = hosts.rbegin(); it != hosts.rend(); ++it) makeFile(fs::path("second") / *it);
    auto a = names("C:\\FIRST\\*.*");
    auto b = names("C:\\SECOND\\*.*");
    EXPECT_EQ(a, b);
    ASSERT_EQ(a.size(), hosts.size() + 2);
    std::vector<std::string> sorted(a.begin() + 2, a.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_NE(std::find(a.begin(), a.end(), "REPORT~1.TXT"), a.end());
}

TEST_F(ListedNames, AnAliasOpensTheEntryItStandsFor) {
    makeFile("My Documents/Long Letter.text", "dear");
    EXPECT_EQ(chdir("c:\\mydocu~1"), 0);
    EXPECT_EQ(cwd(), "MYDOCU~1");
    std::filesystem::path hostPath;
    ASSERT_TRUE(pc::kernel::files::hostPathOf("LONGLE~1.TEX", hostPath));
    EXPECT_EQ(hostPath, dir / "My Documents" / "Long Letter.text");
}

}  // namespace
