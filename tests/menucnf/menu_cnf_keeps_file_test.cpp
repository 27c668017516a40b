// A save keeps the file the user has: its mode and owner, a symbolic link
// to it, and nothing but MENU.CNF (or its link's target) is ever written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "dos/program_file_save.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_image.h"
#include "support/headless_machine.h"

namespace {

namespace fs = std::filesystem;
using namespace config_test;
using config::configuration;

// Every entry below `top`, with its kind and (for files) content, sorted:
// whatever a save wrote or left behind shows as a difference.
std::vector<std::string> tree(const fs::path& top) {
    // Paths are taken relative to top and file contents are part of the line, so two listings
    // compare equal only if names, kinds, link texts and bytes all agree.
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        std::string line = entry.path().lexically_relative(top).string();
        // symlink_status looks at the link itself. With status() a link would be listed as
        // whatever it points to, and a link replaced by a plain file could go unnoticed.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            line += " -> " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            line += " file " + support::readHostFile(entry.path());
        } else if (fs::is_directory(status)) {
            line += " directory";
        } else {
            // A FIFO lands here and is never opened: reading one that has no writer would block
            // the test.
            line += " other";
        }
        entries.push_back(line);
    }
    // Directory iteration has no promised order, so unsorted listings of the same tree could
    // differ.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The mask keeps the permission, setuid, setgid and sticky bits and drops the file type. lstat
// does not follow links, so callers must pass the real file to get its mode.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class SaveKeepsTheFile : public support::HeadlessMachine {
  protected:
    void SetUp() override {
        // The base class goes first; the title is then changed on top of the defaults, since
        // applyDefaults would overwrite it if it came later.
        HeadlessMachine::SetUp();
        config::applyDefaults();
        configuration.titleLines[1] = "The new title";
        old = blankImage();
        putWord(old, 0, 2);
        putBytes(old, offsetOf(1, 2), "The old title");
        // The tail is 22 bytes, so the old file is 5504 + 22 = 5526 bytes long, and a save must
        // give back the same size.
        old += "what follows record 43";
    }

    // MENU.CNF as saved: the new title, the old file's tail.
    void expectSaved(const fs::path& file) {
        const std::string bytes = support::readHostFile(file);
        ASSERT_EQ(bytes.size(), old.size()) << file;
        // Field 2 of record 1 starts at byte 32, and both titles are 13 characters long, so the
        // new one covers the old one exactly.
        EXPECT_EQ(bytes.substr(offsetOf(1, 2), 13), "The new title") << file;
        EXPECT_EQ(bytes.substr(5504), "what follows record 43") << file;
    }

    std::string old;
};

TEST_F(SaveKeepsTheFile, ModeOwnerAndGroupStay) {
    for (mode_t mode : {0600, 0640, 0604, 0664}) {
        support::writeHostFile(dir / "MENU.CNF", old);
        ::chmod((dir / "MENU.CNF").c_str(), mode);
        // Changing a file's owner normally needs root. Run as another user, the test can only
        // check that the file still belongs to the effective user.
        const bool root = geteuid() == 0;
        // Root may give a file away: the saved file still belongs to its user.
        if (root) {
            ASSERT_EQ(::chown((dir / "MENU.CNF").c_str(), 4321, 4322), 0);
        }
        menucnf::saveConfiguration();
        expectSaved(dir / "MENU.CNF");
        EXPECT_EQ(modeOf(dir / "MENU.CNF"), mode);
        struct stat info {};
        ASSERT_EQ(::stat((dir / "MENU.CNF").c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, root ? 4321u : geteuid());
        if (root) {
            EXPECT_EQ(info.st_gid, 4322u);
        }
    }
}

TEST_F(SaveKeepsTheFile, NewFileGetsWhatTheUmaskAllows) {
    // The umask belongs to the whole process, so the old one is put back before the checks. A new
    // file asked for with 0666 gets 0666 & ~027 = 0640.
    const mode_t kept = ::umask(027);
    menucnf::saveConfiguration();
    ::umask(kept);
    EXPECT_EQ(modeOf(dir / "MENU.CNF"), 0640u);
}

TEST_F(SaveKeepsTheFile, SymbolicLinkIsFollowedAndStays) {
    struct Case {
        const char* what;
        // A leading "@/" in the link text stands for the test's own directory, which is not known
        // when the table is written.
        std::vector<std::pair<std::string, std::string>> links;  // name in dir -> link text
        std::string target;                                      // below dir
    };
    const Case cases[] = {
        {"an absolute link into another directory",
         {{"MENU.CNF", "@/real/menu.conf"}},
         "real/menu.conf"},
        {"a relative link", {{"MENU.CNF", "conf/../conf/Menu.Cnf"}}, "conf/Menu.Cnf"},
        {"a link to a link", {{"MENU.CNF", "step"}, {"step", "conf/final"}}, "conf/final"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reboot();
        config::applyDefaults();
        // Set again after reboot and applyDefaults, because expectSaved looks for this title in
        // every case.
        configuration.titleLines[1] = "The new title";
        const fs::path target = dir / c.target;
        fs::create_directories(target.parent_path());
        support::writeHostFile(target, old);
        ::chmod(target.c_str(), 0600);
        for (const auto& [name, text] : c.links) {
            std::string linkText = text;
            // Both characters of "@/" are cut off. If the slash stayed, the right side would be an
            // absolute path and the / operator would throw dir away.
            if (linkText[0] == '@') linkText = (dir / linkText.substr(2)).string();
            fs::create_symlink(linkText, dir / name);
        }
        std::vector<std::string> before = tree(dir);
        menucnf::saveConfiguration();
        expectSaved(target);
        EXPECT_EQ(modeOf(target), 0600u);
        // The links are as they were; the target changed and nothing else.
        for (const auto& [name, text] : c.links) EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
        std::vector<std::string> after = tree(dir);
        // Equal sizes mean no temporary file was left in dir or beside the target, and they let
        // the loop below compare the sorted lists entry by entry.
        ASSERT_EQ(after.size(), before.size());
        // rfind with position 0 tests for a prefix. The target's own line is skipped because its
        // content had to change; expectSaved has already checked it.
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i].rfind(c.target + " file ", 0) != 0) {
                EXPECT_EQ(after[i], before[i]);
            }
        fs::remove_all(dir / "real");
        fs::remove_all(dir / "conf");
        // fs::remove deletes the link and not what it points to, so it also works here, where the
        // targets are already gone.
        for (const auto& link : c.links) fs::remove(dir / link.first);
    }
}

TEST_F(SaveKeepsTheFile, HardLinkIsGivenUp) {
    // The file is replaced, not written in place: a second name of the old
    // file keeps the old content.
    support::writeHostFile(dir / "MENU.CNF", old);
    // Both names now lead to the same file. Writing in place would change the content seen through
    // PARTNER.CNF too.
    fs::create_hard_link(dir / "MENU.CNF", dir / "PARTNER.CNF");
    menucnf::saveConfiguration();
    expectSaved(dir / "MENU.CNF");
    EXPECT_TRUE(support::readHostFile(dir / "PARTNER.CNF") == old);
}

TEST_F(SaveKeepsTheFile, NoFileTypeMakesASaveWriteElsewhereOrWait) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and get
        // the directory as their argument.
        void (*make)(const fs::path& dir);
        const char* cause;  // what the message says instead of "Access denied"
    };
    const Case cases[] = {
        {"a directory", [](const fs::path& d) { fs::create_directory(d / "MENU.CNF"); },
         "Is a directory"},
        {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "MENU.CNF").c_str(), 0600); },
         "Is not a regular file"},
        {"a link to a device",
         [](const fs::path& d) { fs::create_symlink("/dev/null", d / "MENU.CNF"); },
         "Is not a regular file"},
        {"a link to nothing",
         [](const fs::path& d) { fs::create_symlink(d / "gone" / "MENU.CNF", d / "MENU.CNF"); },
         "Link to a file that does not exist"},
        {"a link to a directory",
         [](const fs::path& d) {
             fs::create_directory(d / "sub");
             fs::create_symlink(d / "sub", d / "MENU.CNF");
         },
         "Is a directory"},
        {"a link to a FIFO",
         [](const fs::path& d) {
             ::mkfifo((d / "pipe").c_str(), 0600);
             fs::create_symlink("pipe", d / "MENU.CNF");
         },
         "Is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(dir);
        // Taken after make, so the listing holds the odd entry itself. The same listing after the
        // failed save shows that nothing was created, replaced or left over, not even the missing
        // target of a dangling link.
        const std::vector<std::string> before = tree(dir);
        try {
            menucnf::saveConfiguration();
            ADD_FAILURE() << "saved";
        } catch (const dos::SaveFailed& failure) {
            // The message gives the path of MENU.CNF in dir even when the trouble lies in the
            // link's target.
            EXPECT_EQ(std::string(failure.what()),
                      "MENU.CNF (" + (dir / "MENU.CNF").string() + "): cannot save: " + c.cause);
            EXPECT_EQ(failure.cause, c.cause);
        }
        EXPECT_EQ(tree(dir), before);
        // remove_all does not follow links, so the case with the device link removes the link and
        // leaves /dev/null alone.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    }
}

TEST_F(SaveKeepsTheFile, TwoSavesAtOnceLeaveOneWholeFile) {
    support::writeHostFile(dir / "MENU.CNF", old);
    std::vector<pid_t> children;
    for (const char* title : {"Saved by the first", "Saved by the second"}) {
        // The child gets a copy of the configuration and the same directory, so the two processes
        // save different titles over one file.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            configuration.titleLines[1] = title;
            int failures = 0;
            for (int i = 0; i < 200; ++i) {
                try {
                    menucnf::saveConfiguration();
                } catch (const dos::SaveFailed&) {
                    // Counted and not asserted: a gtest failure recorded in the child would never
                    // reach the parent. The exit status carries the result back instead.
                    ++failures;
                }
            }
            // _exit skips the fixture's teardown, static destructors and the flushing of inherited
            // output buffers, all of which belong to the parent.
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    // Both children must have ended before the file is read, otherwise a save could still be under
    // way.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const std::string bytes = support::readHostFile(dir / "MENU.CNF");
    ASSERT_EQ(bytes.size(), old.size());
    // The whole 32-byte field is compared with its padding. Either title may win, depending on
    // which save came last, but a mixture of the two fails.
    const std::string title = bytes.substr(offsetOf(1, 2), 32);
    EXPECT_TRUE(title == padded("Saved by the first", 32) ||
                title == padded("Saved by the second", 32))
        << title;
    EXPECT_EQ(bytes.substr(5504), "what follows record 43");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    // After 400 saves a single leftover temporary file would show up here as a second name.
    EXPECT_EQ(names, std::vector<std::string>{"MENU.CNF"});
}

}  // namespace
