// What the host may hold that DOS never would: names of any bytes, FIFOs,
// sockets and devices, directories that vanish or cannot be read while a
// program searches them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "dos_calls.h"
#include "pc/kernel/files/files.h"
#include "pc/kernel/host/fault_injection.h"
#include "pc/kernel/names/dos_names.h"

namespace {

using namespace kerneltest;
using pc::kernel::host::failNextHostOperation;

class OddEntries : public DosTest {
  protected:
    // Every entry a search of the directory finds: name -> attribute.
    std::map<std::string, int> attributesOf(const std::string& pattern) {
        std::map<std::string, int> out;
        if (findFirst(pattern) != 0) return out;
        do out[found().name] = found().attributes;
        while (findNext() == 0);
        return out;
    }
};

bool isDosName(const std::string& name) {
    size_t point = name.find('.');
    std::string base = name.substr(0, point);
    std::string extension = point == std::string::npos ? "" : name.substr(point + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    for (char c : base + extension)
        if (!pc::kernel::names::isDosNameChar(c)) return false;
    return true;
}

TEST_F(OddEntries, NamesOfAnyBytesGetAliasesOfDosCharacters) {
    const std::vector<std::string> hostNames = {
        "\x01\x02"
        "ctl.txt",             // control bytes
        "esc\x1b[31mred.txt",  // a terminal sequence
        "tab\there",           // a tab
        "new\nline.txt",       // a line break
        "bad\xff\xfe.txt",     // not UTF-8 at all
        "lone\x80"
        "byte.dat",                      // a continuation byte alone
        "cut\xe2\x82.txt",               // a UTF-8 sequence cut short
        "caf\xc3\xa9.txt",               // a character CP437 has (an "e" with acute)
        "\xe6\x97\xa5\xe6\x9c\xac.doc",  // characters CP437 lacks
        "\xf0\x9f\x98\x80 smile.txt",    // one that needs four bytes
        "del\x7f.txt",                   // DEL
        "  .  ",                         // blanks and a point
        "a.b.c.d",                       // points
    };
    for (size_t i = 0; i < hostNames.size(); ++i)
        makeFile(hostNames[i], "content " + std::to_string(i));
    std::vector<std::string> listed = names("*.*");
    ASSERT_EQ(listed.size(), hostNames.size());
    std::set<std::string> unique(listed.begin(), listed.end());
    EXPECT_EQ(unique.size(), listed.size());
    for (const auto& name : listed) {
        EXPECT_TRUE(isDosName(name)) << name;
        // Each alias reaches the file it was given for.
        std::string content = readThroughDos(name);
        ASSERT_EQ(content.rfind("content ", 0), 0u) << name << ": " << content;
        size_t i = std::stoul(content.substr(8));
        EXPECT_EQ(support::readHostFile(dir / hostNames[i]), content) << name;
    }
    // And deletes it, and no other.
    EXPECT_EQ(del(listed.front()), 0);
    EXPECT_EQ(names("*.*").size(), hostNames.size() - 1);
}

TEST_F(OddEntries, FifosSocketsAndDevicesAreSystemEntriesOnlyLookedAt) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = (dir / "sock").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink("/dev/null", dir / "device");
    makeFile("plain.txt");
    std::map<std::string, int> expected = {
        {"PIPE", 0x04}, {"SOCK", 0x04}, {"DEVICE", 0x04}, {"PLAIN.TXT", 0x20}};
    EXPECT_EQ(attributesOf("*.*"), expected);
    // A search for normal files alone passes them over; one by name shows what they are.
    EXPECT_EQ(names("*.*", 0x00), std::vector<std::string>{"PLAIN.TXT"});
    EXPECT_EQ(findFirst("PIPE", 0x00), 18);
    ASSERT_EQ(findFirst("PIPE", 0x04), 0);
    EXPECT_EQ(found().attributes, 0x04);
    EXPECT_EQ(found().size, 0u);
    // Nothing opens them: a FIFO nobody reads cannot be opened for writing.
    for (const char* name : {"PIPE", "SOCK", "DEVICE"}) {
        EXPECT_EQ(readThroughDos(name), "!5") << name;
        EXPECT_EQ(del(name), 5) << name;
    }
    int writer = ::open((dir / "pipe").c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(writer, -1);
    EXPECT_EQ(errno, ENXIO);
    ::close(sock);
}

TEST_F(OddEntries, ADirectoryVanishingDuringASearchEndsIt) {
    for (int i = 0; i < 5; ++i) makeFile("sub/f" + std::to_string(i) + ".txt");
    makeFile("sub/Long Name.text");
    ASSERT_EQ(findFirst("SUB\\*.*"), 0);
    EXPECT_EQ(found().name, ".");
    fs::remove_all(dir / "sub");
    // What is gone is passed over; the search ends, it does not hang.
    int calls = 0;
    while (findNext() == 0 && calls < 20) ++calls;
    EXPECT_LE(calls, 1);  // ".." at most, kept from the start of the search
    EXPECT_EQ(findNext(), 18);
    EXPECT_EQ(findFirst("SUB\\*.*"), 3);
    EXPECT_EQ(findFirst("SUB\\F1.TXT"), 3);
    EXPECT_EQ(chdir("SUB"), 3);
    EXPECT_EQ(readThroughDos("SUB\\LONG~B2B.TEX"), "!3");
}

TEST_F(OddEntries, ADirectoryTurningUnreadableEndsASearchAndIsRefused) {
    for (int i = 0; i < 3; ++i) makeFile("sub/f" + std::to_string(i) + ".txt");
    ASSERT_EQ(findFirst("SUB\\F*.TXT"), 0);
    // The directory cannot be read or looked into any more (as when its
    // permissions are taken away; root would not notice those).
    failNextHostOperation(EACCES, 1000);
    EXPECT_EQ(findNext(), 18);  // the entries left are out of reach
    EXPECT_EQ(findFirst("SUB\\*.*"), 5);
    EXPECT_EQ(findFirst("SUB\\F1.TXT"), 5);
    EXPECT_EQ(findFirst("SUB\\DEEP\\*.*"), 5);
    failNextHostOperation(0);
    EXPECT_EQ(names("SUB\\F*.TXT"), (std::vector<std::string>{"F0.TXT", "F1.TXT", "F2.TXT"}));
    if (::geteuid() == 0) return;
    fs::permissions(dir / "sub", fs::perms::none);
    EXPECT_EQ(findFirst("SUB\\*.*"), 5);
    EXPECT_EQ(findFirst("SUB\\F1.TXT"), 5);
    fs::permissions(dir / "sub", fs::perms::owner_all);
}

}  // namespace
