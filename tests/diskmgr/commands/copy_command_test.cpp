// F8: the file under the cursor copied by the command processor, the
// target completed from what was typed, and "UNABLE TO COPY" for every copy
// that was not made.

#include "diskmgr/commands/copy_command.h"

#include <cerrno>
#include <vector>

#include "command_fixture.h"
#include "pc/kernel/host/fault_injection.h"
#include "support/file_size_limit.h"

namespace {

using namespace diskmgrtest;
using diskmgr::tables;
using diskmgr::view;
using diskmgr::commands::copyCommand;

const std::string source = "C:\\WORK\\A.TXT";

class CopyCommand : public CommandMachine {
  protected:
    void SetUp() override {
        CommandMachine::SetUp();
        addDirectory("SAVE");
        viewDirectory("WORK");
        support::writeHostFile(dir / "WORK" / "A.TXT", "source bytes\r\n");
        listFile({"A.TXT", 14, 90, 1, 2});
        cursorOnFile(1);
        watchLaunches();
    }

    // Notes the command text of every launch before DOS runs it.
    void watchLaunches() {
        watchDos().answers[0x4B] = [this](pc::CpuRegisters& r) {
            auto& m = pc::machine();
            const auto offset = m.peekWord(r.es, static_cast<uint16_t>(r.bx + 2));
            const auto segment = m.peekWord(r.es, static_cast<uint16_t>(r.bx + 4));
            const std::string tail = m.readBytes(segment, offset, 128);
            const size_t count = static_cast<unsigned char>(tail[0]);
            launches.push_back(tail.substr(1, count));
            EXPECT_EQ(tail[1 + count], '\r');
            EXPECT_EQ(m.readText(r.ds, r.dx, 128), "\\command.com");
            spy->forward(r);
        };
    }

    // Types `target` and Enter, checking the question and the field.
    void copyTo(const std::string& target, BiosKey endKey = enter) {
        host.noKey().then([] {
            EXPECT_EQ(row3(30, 20), "Copy File A.TXT to ?");
            EXPECT_EQ(support::cursor().column, 51);
        });
        host.type(target).key(endKey);
    }

    // Runs the command; true when it ended by itself, false when it still
    // waited for a key under "UNABLE TO COPY" as the script ran out.
    bool copyEnded() {
        launches.clear();
        const bool ended = runCommand(copyCommand);
        EXPECT_EQ(row3(50, 14) == "UNABLE TO COPY", !ended);
        return ended;
    }

    static std::string commandFor(const std::string& target) {
        return "/c copy " + source + " " + target + " >nul";
    }

    std::vector<std::string> launches;
};

TEST_F(CopyCommand, TheTypedTargetIsCompletedBeforeTheCopyRuns) {
    fs::create_directories(driveD / "BACK");
    struct Case {
        std::string typed;
        std::string completed;  // "" when nothing may start
        bool copied;
        fs::path arrives;             // the copy on the host, when made
        const char* dosMessage = "";  // what DOS said of the target first
    };
    const fs::path c = dir;
    const Case cases[] = {
        // One character: a disk, unchecked.
        {"A", "A:", false, {}},
        {"d", "d:", true, driveD / "A.TXT"},
        // A disk: as typed, and asked for before anything starts.
        {"B:", "", false, {}, "Invalid drive was specified"},
        {"D:\\BACK", "D:\\BACK", true, driveD / "BACK" / "A.TXT"},
        {"d:\\BACK\\NEW.TXT", "d:\\BACK\\NEW.TXT", true, driveD / "BACK" / "NEW.TXT"},
        // A name: in the root of the viewed disk.
        {"SAVE", "C:\\SAVE", true, c / "SAVE" / "A.TXT"},
        // From the root, on the viewed disk.
        {"\\SAVE\\NEW.TXT", "C:\\SAVE\\NEW.TXT", true, c / "SAVE" / "NEW.TXT"},
        {"\\SAVE", "C:\\SAVE", true, c / "SAVE" / "A.TXT"},
        // A file name: in the viewed directory.
        {"NEW.TXT", "C:\\WORK\\NEW.TXT", true, c / "WORK" / "NEW.TXT"},
        {"B.C", "C:\\WORK\\B.C", true, c / "WORK" / "B.C"},
        // Invalid: nothing starts.
        {"SAVE\\NEW.TXT", "", false, {}},
        {"NEW.TEXT", "", false, {}},
        {"\\SAVE.D\\NEWFILE", "", false, {}},
        {":A", "", false, {}},
        {"AB:C", "", false, {}},
        {"D:\\X:", "", false, {}},
        // The command line would read these as a redirection or a pipe.
        {"X>Y", "", false, {}},
        {"\\SAVE\\X<Y", "", false, {}},
        {"NEW.T|T", "", false, {}},
        {">", "", false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        copyTo(k.typed);
        if (*k.dosMessage)
            host.noKey().then([&k] { EXPECT_EQ(row3(30, 27), k.dosMessage); }).key(enter);
        EXPECT_EQ(copyEnded(), k.copied);
        if (k.completed.empty()) {
            EXPECT_TRUE(launches.empty());
        } else {
            ASSERT_EQ(launches.size(), 1u);
            EXPECT_EQ(launches[0], commandFor(k.completed));
        }
        if (k.copied) {
            EXPECT_EQ(support::readHostFile(k.arrives), "source bytes\r\n");
            fs::remove(k.arrives);
        }
    }
    // The source is where it was; the tables were not touched.
    EXPECT_EQ(support::readHostFile(dir / "WORK" / "A.TXT"), "source bytes\r\n");
    EXPECT_EQ(tables().fileCount, 1);
    EXPECT_EQ(tables().filesScanned, 1);
    EXPECT_EQ(view.dirSpace, 14);
}

TEST_F(CopyCommand, EscAndAnEmptyAnswerStartNothing) {
    for (BiosKey endKey : {enter, escape}) {
        copyTo("", endKey);
        EXPECT_TRUE(copyEnded());
        copyTo("SAVE", escape);
        EXPECT_TRUE(copyEnded());
    }
    EXPECT_TRUE(spy->callsOf(0x4B).empty());
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "A.TXT"));
}

TEST_F(CopyCommand, OnlyAFileUnderTheCursorIsCopied) {
    cursorOnDirectory(2);
    EXPECT_TRUE(copyEnded());  // asks nothing: no key in the script
    cursorOnFile(2);
    EXPECT_TRUE(copyEnded());
    EXPECT_TRUE(messageLineBlank());
}

TEST_F(CopyCommand, ACopyReplacesAnExistingFile) {
    support::writeHostFile(dir / "SAVE" / "OLD.TXT", "older and longer bytes");
    copyTo("\\SAVE\\OLD.TXT");
    EXPECT_TRUE(copyEnded());
    EXPECT_EQ(support::readHostFile(dir / "SAVE" / "OLD.TXT"), "source bytes\r\n");
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(CopyCommand, UnableToCopyStaysUntilAKeyAndTheKeyIsDropped) {
    copyTo("\\NOWHERE\\X.TXT");
    host.noKey(5).then([] { EXPECT_EQ(row3(50, 14), "UNABLE TO COPY"); }).key(f(7));
    ASSERT_TRUE(runCommand(copyCommand));
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(ui::keys.keyText.empty());
    EXPECT_FALSE(fs::exists(dir / "NOWHERE"));
}

TEST_F(CopyCommand, CopiesThatWereNotMadeAreReported) {
    struct Case {
        const char* what;
        std::string typed;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"onto itself", "A.TXT", [] {}},
        {"onto itself by its directory", "\\WORK", [] {}},
        {"the source gone", "SAVE", [this] { fs::rename(dir / "WORK" / "A.TXT", dir / "A.BAK"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        copyTo(c.typed);
        EXPECT_FALSE(copyEnded());
        EXPECT_EQ(launches.size(), 1u);
        if (fs::exists(dir / "A.BAK")) fs::rename(dir / "A.BAK", dir / "WORK" / "A.TXT");
        EXPECT_EQ(support::readHostFile(dir / "WORK" / "A.TXT"), "source bytes\r\n");
    }
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "A.TXT"));
}

// A hidden file, which the list does not show, is never copied over by its
// alias: "UNABLE TO COPY", and its bytes stay. (A name without a point is
// taken in the root.)
TEST_F(CopyCommand, AHiddenFileIsNotCopiedOver) {
    support::writeHostFile(dir / ".bashrc", "the shell's");
    support::writeHostFile(dir / "WORK" / ".hidden.txt", "hidden text");
    for (const char* alias : {"BASH~OL5", "HIDD~DF6.TXT"}) {
        SCOPED_TRACE(alias);
        copyTo(alias);
        EXPECT_FALSE(copyEnded());
        EXPECT_EQ(launches.size(), 1u);
    }
    EXPECT_EQ(support::readHostFile(dir / ".bashrc"), "the shell's");
    EXPECT_EQ(support::readHostFile(dir / "WORK" / ".hidden.txt"), "hidden text");
    EXPECT_FALSE(fs::exists(dir / "BASH~OL5"));
}

// A target DOS cannot reach (a missing directory, a path longer than DOS
// holds) starts nothing.
TEST_F(CopyCommand, ATargetDosCannotReachStartsNothing) {
    const fs::path deepest = dir / "SAVE" / "D2345678" / "D3456789" / "D4567890" / "D5678901" /
                             "D6789012" / "D7890123" / "F234";
    fs::create_directories(deepest / "E");
    // DOS's most: 64 characters of directory path.
    const std::string longest =
        "\\SAVE\\D2345678\\D3456789\\D4567890\\D5678901\\D6789012\\D7890123\\F234";
    ASSERT_EQ(longest.size(), 64u);
    for (const std::string& typed :
         {std::string("\\NOWHERE\\X.TXT"), longest + "\\NODIR\\X.TXT", longest + "\\E",
          longest + "\\E\\A.TXT", longest + "\\E\\NEW.TXT"}) {
        SCOPED_TRACE(typed);
        copyTo(typed);
        EXPECT_FALSE(copyEnded());
        EXPECT_TRUE(launches.empty());
    }
    EXPECT_TRUE(fs::is_empty(deepest / "E"));
    for (const std::string& typed : {longest, longest + "\\NEW.TXT"}) {
        SCOPED_TRACE(typed);
        copyTo(typed);
        EXPECT_TRUE(copyEnded());
        EXPECT_EQ(launches.size(), 1u);
    }
    EXPECT_EQ(support::readHostFile(deepest / "A.TXT"), "source bytes\r\n");
    EXPECT_EQ(support::readHostFile(deepest / "NEW.TXT"), "source bytes\r\n");
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(CopyCommand, AFailedLaunchIsReported) {
    spy->fail(0x4B, 8);  // insufficient memory
    copyTo("SAVE");
    EXPECT_FALSE(copyEnded());
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "A.TXT"));
}

TEST_F(CopyCommand, ACommandTextLongerThanATailHoldsStartsNothing) {
    // "/c copy C:\WORK\A.TXT " and " >nul" take 27 characters; "C:" and
    // the typed target the rest: a name in SAVE that DOS cuts to 8.
    auto typedOfCommandLength = [](size_t length) {
        return "\\SAVE\\" + std::string(length - 27 - 2 - 6, 'N');
    };
    copyTo(typedOfCommandLength(127));
    EXPECT_FALSE(copyEnded());
    EXPECT_TRUE(launches.empty());

    copyTo(typedOfCommandLength(126));
    copyEnded();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].size(), 126u);
}

TEST_F(CopyCommand, AFailedCopyLeavesAnExistingTargetAsItWas) {
    const std::string big(200000, 'b');
    support::writeHostFile(dir / "WORK" / "A.TXT", big);
    support::writeHostFile(dir / "SAVE" / "A.TXT", "the old target");
    copyTo("SAVE");
    {
        support::FileSizeLimit limit(100000);  // the disk fills half way
        EXPECT_FALSE(copyEnded());
    }
    const std::string target = support::readHostFile(dir / "SAVE" / "A.TXT");
    EXPECT_TRUE(target == "the old target") << target.size() << " bytes";
    EXPECT_TRUE(support::readHostFile(dir / "WORK" / "A.TXT") == big);
}

// A directory that takes no new file (a read-only one, for a user; the seam
// stands in for it here, for root as well) refuses the copy: the old file
// stays as it was and nothing is left beside it.
TEST_F(CopyCommand, ADirectoryThatTakesNoNewFileIsUnableToCopy) {
    support::writeHostFile(dir / "SAVE" / "A.TXT", "the old target");
    copyTo("SAVE");
    pc::kernel::host::failNextHostOperation(EACCES, 1, pc::kernel::host::HostOperations::Writing);
    EXPECT_FALSE(copyEnded());
    EXPECT_EQ(support::readHostFile(dir / "SAVE" / "A.TXT"), "the old target");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "SAVE"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"A.TXT"});
}

TEST_F(CopyCommand, AReadOnlyTargetIsRefusedForEveryUser) {
    support::writeHostFile(dir / "SAVE" / "A.TXT", "kept");
    fs::permissions(dir / "SAVE" / "A.TXT", fs::perms::owner_read);
    copyTo("SAVE");
    EXPECT_FALSE(copyEnded());
    EXPECT_EQ(support::readHostFile(dir / "SAVE" / "A.TXT"), "kept");
}

TEST_F(CopyCommand, DeviceNamesAreDevices) {
    for (const std::string device : {"NUL", "\\SAVE\\NUL", "D:NUL"}) {
        SCOPED_TRACE(device);
        copyTo(device);
        EXPECT_TRUE(copyEnded());
    }
    EXPECT_FALSE(fs::exists(dir / "NUL"));
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "NUL"));
    EXPECT_FALSE(fs::exists(driveD / "NUL"));
}

// Typed targets never reach a shell; at worst the copy is refused.
TEST_F(CopyCommand, HostileTargetsStayNames) {
    const std::string targets[] = {
        "$(touch PWNED)",
        "a;touch PWNED",
        "`touch PWNED`",
        "'q'.x",
        "\\..\\..\\..\\ESCAPED.TXT",
        std::string(70, 'L'),
        "A.TXT B.TXT",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        copyTo(target);
        copyEnded();
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("PWNED"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir.parent_path() / "ESCAPED.TXT"));
        EXPECT_FALSE(fs::exists(dir.parent_path() / "PWNED"));
        EXPECT_EQ(support::readHostFile(dir / "WORK" / "A.TXT"), "source bytes\r\n");
    }
}

}  // namespace
