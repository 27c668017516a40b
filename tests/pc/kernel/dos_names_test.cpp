// 8.3 names of host entries: valid names kept, aliases made from the name
// for the rest, unique within a directory and the same whatever siblings
// are there; the names and patterns a caller types.

#include "pc/kernel/names/dos_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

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

TEST(ShortNames, AnAliasIsMadeOfTheNameAndAHashOfIt) {
    struct Case {
        const char* host;
        const char* dos;
    } cases[] = {
        {"Long File Name.text", "LONG~E2L.TEX"},  // spaces dropped, extension cut
        {".bashrc", "BASH~OL5"},                  // leading point dropped
        {"a+b,c;d=e[f].txt", "A_B_~TI1.TXT"},     // invalid characters become "_"
        {"caf\xc3\xa9.txt", "CAF_~LBJ.TXT"},      // one "_" per UTF-8 character
        {"archive.tar.gz", "ARCH~MSX.GZ"},        // points inside the base dropped
        {"...", "_~X0Q"},
        {"a.b.c", "AB~JVF.C"},
    };
    for (const auto& c : cases) EXPECT_EQ(aliases({c.host})[0], c.dos) << c.host;
}

// The rules a directory's names keep, each a directory named at once.
TEST(ShortNames, TheRulesOfNamesInADirectory) {
    struct Case {
        const char* rule;
        std::vector<std::string> hosts;
        std::vector<std::string> dos;  // in the bytewise order of the host names
    } cases[] = {
        {"a valid 8.3 name keeps itself",
         {"readme.txt", "MAKEFILE", "a-b_c.$$$"},
         {"MAKEFILE", "A-B_C.$$$", "README.TXT"}},
        {"of case twins the first in byte order keeps the name",
         {"readme.txt", "README.TXT", "ReadMe.txt"},
         {"README.TXT", "READ~G4K.TXT", "READ~F27.TXT"}},
        {"a name holding ~ keeps itself", {"a~b{c}.$$$"}, {"A~B{C}.$$$"}},
        {"no alias is handed out that exists",
         {"docu~1xn.txt", "document one.txt"},
         {"DOCU~KLY.TXT", "DOCU~1XN.TXT"}},  // sorted: "m" < "~"
        {"device names get aliases",
         {"con.txt", "aux.c", "CLOCK$", "NUL", "prn"},
         {"CLOC~8ME", "NUL~87G", "AUX~2R8.C", "CON~Z3O.TXT", "PRN~EV2"}},
        {"two names of one alias: the first keeps it",
         {"Long File 266.txt", "Long File 205.txt"},
         {"LONG~QU7.TXT", "LONG~BQ8.TXT"}},
    };
    for (const auto& c : cases) EXPECT_EQ(aliases(c.hosts), c.dos) << c.rule;
}

// Pseudo-random directories, from a pool of names that holds case twins,
// own names, names like aliases, and names whose aliases are the same: a
// name's DOS name is the one it has alone unless a name before it (an own
// name before any alias, else the earlier in byte order) has that one too,
// so it is the same whatever part of its siblings is there. All DOS names
// of a directory differ.
TEST(ShortNames, ANameKeepsItsAliasWhateverSiblingsAreThere) {
    std::mt19937 random(25);
    const std::string characters = "aAbBeE 0.~_-+\xc3\xa9";
    std::vector<std::string> pool = {"Long File 205.txt", "Long File 266.txt", "Long Folder 1",
                                     "Long Folder 68",    "readme.txt",        "README.TXT",
                                     "ReadMe.txt",        "docu~1xn.txt",      "document one.txt",
                                     "long~qu7.txt",      "con.txt",           ".profile"};
    while (pool.size() < 80) {
        std::string name;
        const size_t length = 1 + random() % 14;
        while (name.size() < length) name.push_back(characters[random() % characters.size()]);
        if (name.back() == '\xc3') name.pop_back();
        if (!name.empty() && std::find(pool.begin(), pool.end(), name) == pool.end())
            pool.push_back(name);
    }
    auto ownName = [](const std::string& host) {
        return !pc::kernel::names::shortNameOf(host).empty();
    };
    std::map<std::string, std::string> alone;
    for (const auto& host : pool) alone[host] = aliases({host})[0];
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> hosts;
        for (const auto& host : pool)
            if (random() % 3 == 0) hosts.push_back(host);
        std::vector<std::string> sorted = hosts;
        std::sort(sorted.begin(), sorted.end());
        const std::vector<std::string> given = aliases(hosts);
        for (size_t i = 0; i < sorted.size(); ++i) {
            const std::string& host = sorted[i];
            bool yields = false;
            for (const auto& other : sorted)
                yields = yields || (other != host && alone[other] == alone[host] &&
                                    (ownName(other) > ownName(host) ||
                                     (ownName(other) == ownName(host) && other < host)));
            if (!yields) {
                EXPECT_EQ(given[i], alone[host]) << host << ", round " << round;
            } else {
                EXPECT_NE(given[i], alone[host]) << host << ", round " << round;
            }
        }
        std::vector<std::string> unique = given;
        std::sort(unique.begin(), unique.end());
        EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end()) << round;
    }
}

TEST(ShortNames, AliasesAreUniqueInABigDirectory) {
    std::vector<std::string> hosts;
    for (int i = 0; i < 3000; ++i) hosts.push_back("file name " + std::to_string(i) + ".data");
    auto names = aliases(hosts);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const auto& n : names) EXPECT_LE(n.size(), 12u) << n;
}

// More names alike in their first four characters and extension than the
// plain aliases have room for: the rest take the crowded form, and every
// name has an alias of its own.
TEST(ShortNames, ACrowdedDirectoryGivesEveryNameAnAlias) {
    std::vector<std::string> hosts;
    for (int i = 0; i < 60000; ++i)
        hosts.push_back("Long file name " + std::to_string(i) + ".text");
    auto names = aliases(hosts);
    for (const auto& n : names) {
        ASSERT_NE(n, "<none>");
        EXPECT_TRUE(n.rfind("LONG~", 0) == 0 || n.rfind("LO~", 0) == 0) << n;
        EXPECT_EQ(n.size(), 12u) << n;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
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
                                      "report 2024.txt", "r\xc3\xa9port.txt", "REPO~997.TXT"};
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
    EXPECT_NE(std::find(a.begin(), a.end(), "REPO~997.TXT"), a.end());
}

TEST_F(ListedNames, AnAliasOpensTheEntryItStandsFor) {
    makeFile("My Documents/Long Letter.text", "dear");
    EXPECT_EQ(chdir("c:\\mydo~jbp"), 0);
    EXPECT_EQ(cwd(), "MYDO~JBP");
    std::filesystem::path hostPath;
    ASSERT_TRUE(pc::kernel::files::hostPathOf("LONG~Q9J.TEX", hostPath));
    EXPECT_EQ(hostPath, dir / "My Documents" / "Long Letter.text");
}

}  // namespace
