// The long-distance number prompt and the start of the phone program in
// this program's place.

#include "configscreens/phone_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "config_screens_fixture.h"
#include "configscreens/config_screen.h"
#include "dos/fatal.h"
#include "dos/launch.h"
#include "menucnf/menu_cnf.h"
#include "pc/kernel/kernel.h"
#include "pc/kernel/process/process.h"
#include "ui/video.h"

namespace configscreens_test {
namespace {

using configscreens::configScreen;
using configscreens::editLongDistanceNumber;
using configscreens::runConfigScreen;
using configscreens::startPhoneProgram;
using support::attrAt;
using support::screenText;

// Checks how a typed long-distance number gets into the configuration and the file, and what
// starting the phone program hands over. The prompt tests queue keys on host and run either the
// whole configuration screen or only the number editor. The start tests call startPhoneProgram
// directly, with a replacer installed that runs a script in a child process and throws, so that a
// start shows up as the exception Replaced and a refusal as a plain return or a FatalError.
class LongDistance : public ConfigScreens {
  protected:
    void SetUp() override {
        ConfigScreens::SetUp();
        withPhoneProgram();
        // Set after the base SetUp, whose defaults would overwrite it.
        config::configuration.longDistanceNumber = "1-800";
    }
};

TEST_F(LongDistance, EnterStoresTheTextAsTypedAndTheFileKeepsIt) {
    host.key(alt('T')).noKey().then([this] {
        EXPECT_EQ(screenText(11, 28, 33), "Enter Long Distance Number,,,Code");
        EXPECT_EQ(attrAt(11, 28), attrs().instructionsAttr);
        EXPECT_EQ(screenText(12, 28, 6), "1-800 ");
        EXPECT_EQ(support::cursor().row, 12);
        EXPECT_EQ(support::cursor().column, 28) << "on the first character";
    });
    host.key(end).type(",,,Call me, 42").key(enter).noKey().then([this] {
        EXPECT_EQ(cfg().longDistanceNumber, "1-800,,,Call me, 42");
        EXPECT_EQ(screenText(11, 28, 33), std::string(33, ' '));
        EXPECT_EQ(screenText(12, 28, 33), std::string(33, ' '));
        EXPECT_FALSE(support::cursor().hidden) << "the cursor stays visible on row 12";
        EXPECT_EQ(support::cursor().row, 12);
        // Marks cells outside the prompt; a redraw after Alt-T would wipe them before the check
        // that follows the run.
        ui::writeText("#MARK#", 2, 40, 7);
    });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_EQ(screenText(2, 40, 6), "#MARK#") << "Alt-T does not redraw the screen";
    ASSERT_TRUE(menuCnfWritten());
    // The number takes 32 bytes from offset 2 * 128 + 32 = 288, padded with blanks: 19 characters
    // and 13 blanks.
    EXPECT_EQ(menuCnf().substr(2 * 128 + 32, 32), "1-800,,,Call me, 42" + std::string(13, ' '));
}

TEST_F(LongDistance, EscKeepsTheNumberAndEnterOnItUnchangedIsAChange) {
    // Esc drops the typed 9, unlike in the detail editor, where it stores the edit.
    host.key(character('9')).key(escape);
    EXPECT_TRUE(run(editLongDistanceNumber));
    EXPECT_EQ(cfg().longDistanceNumber, "1-800");
    EXPECT_EQ(configScreen.configChanged, 0);

    host.key(enter);
    EXPECT_TRUE(run(editLongDistanceNumber));
    EXPECT_EQ(cfg().longDistanceNumber, "1-800");
    EXPECT_EQ(configScreen.configChanged, 1);
}

TEST_F(LongDistance, AFortyCharacterNumberScrollsAndTheFileKeepsThirtyTwo) {
    const std::string typed = "9,1,800,555,0199,,,1234567890,abcdefghij";
    ASSERT_EQ(typed.size(), 40u);
    // Starts empty, so that the field holds the 40 typed characters and nothing else.
    config::configuration.longDistanceNumber = "";
    // The field is 31 columns wide, 28 to 58. Forty characters and the cursor need 41, so the
    // first 10 are out of sight and the cursor stays on the last column.
    host.type(typed).noKey().then([] { EXPECT_EQ(support::cursor().column, 58); });
    host.then([typed] {
        // Scrolled left by one column for each character past the width.
        EXPECT_EQ(screenText(12, 28, 31), (typed + " ").substr(10, 31));
    });
    host.key(enter);
    EXPECT_TRUE(run(editLongDistanceNumber));
    EXPECT_EQ(cfg().longDistanceNumber, typed);
    menucnf::saveConfiguration();
    config::resetConfiguration();
    ASSERT_TRUE(menucnf::loadConfiguration());
    EXPECT_EQ(cfg().longDistanceNumber, typed.substr(0, 32));
}

// The phone program, stood in for by a shell script that notes its arguments.
class PhoneStart : public ConfigScreens {
  protected:
    struct Replaced {};  // the replacement took place: nothing of this program runs on

    void SetUp() override {
        ConfigScreens::SetUp();
        dos::checkMemoryAtStart();
        script = dir / "DIALO.EXE";
        // The script writes its argument count and first argument, so a start with the digit 3
        // leaves 1:3 in args.txt.
        support::writeHostFile(
            script, "#!/bin/sh\necho \"$#:$1\" > \"" + (dir / "args.txt").string() + "\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // A real replacement would end the test process itself. This one records the call, lets
        // the script run to its end and throws, since returning would let startPhoneProgram run on
        // as it never could after a real one.
        pc::kernel::process::setProcessReplacer(
            [this](const std::string& hostPath, const std::vector<std::string>& argv) {
                replacedBy = hostPath;
                arguments = argv;
                runStandIn(hostPath, argv);
                throw Replaced{};
            });
    }

    // Runs the script in a forked child, so the test process survives. The wait matters: args.txt
    // is read right after the start.
    static void runStandIn(const std::string& hostPath, const std::vector<std::string>& argv) {
        pid_t child = fork();
        if (child == 0) {
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(hostPath.c_str(), args.data());
            // Reached only when execv failed; leaves at once, so the child does not carry on as a
            // second test run.
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }

    uint8_t pspByte(uint16_t offset) {
        return pc::machine().peekByte(dos::savedPspSegment(), offset);
    }

    std::filesystem::path script;
    std::string replacedBy;
    std::vector<std::string> arguments;
};

TEST_F(PhoneStart, AltF3HandsTheDigitThreeToThePhoneProgram) {
    withPhoneProgram();
    EXPECT_THROW(startPhoneProgram(3), Replaced);
    // 0x33 is the character 3: the digit lies first in the eight-byte name field of the PSP's
    // first file control block, after the drive byte at 0x5C, and seven blanks fill the rest.
    EXPECT_EQ(pspByte(0x5D), 0x33);
    EXPECT_EQ(pspByte(0x5C), 0) << "the drive byte keeps what DOS put there";
    EXPECT_EQ(pc::machine().readBytes(dos::savedPspSegment(), 0x5E, 7), std::string(7, ' '));
    EXPECT_EQ(std::filesystem::path(replacedBy), script);
    EXPECT_EQ(arguments, (std::vector<std::string>{replacedBy, "3"}));
    EXPECT_EQ(support::readHostFile(dir / "args.txt"), "1:3\n");
    EXPECT_GE(host.suspends(), 1) << "the terminal is handed over first";
    EXPECT_FALSE(std::filesystem::exists(dir / "NEXT.BAT"));
}

TEST_F(PhoneStart, AltF9PutsTheDigitNine) {
    withPhoneProgram();
    EXPECT_THROW(startPhoneProgram(9), Replaced);
    EXPECT_EQ(pspByte(0x5D), 0x39);
    EXPECT_EQ(arguments.at(1), "9");
}

TEST_F(PhoneStart, WithoutThePhoneProgramNothingHappens) {
    const uint8_t before = pspByte(0x5D);
    startPhoneProgram(3);
    EXPECT_EQ(pspByte(0x5D), before);
    EXPECT_TRUE(replacedBy.empty());
}

TEST_F(PhoneStart, AProgramThatCannotStartStopsWithItsCause) {
    withPhoneProgram();
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* cause;
    };
    const Case cases[] = {
        {"gone since start-up", [this] { std::filesystem::remove(script); }, "not found"},
        {"not executable",
         [this] {
             std::filesystem::permissions(
                 script, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
         },
         "denied"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, since the one before may have removed it or taken its
        // execute right.
        support::writeHostFile(script, "#!/bin/sh\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        c.breakIt();
        try {
            startPhoneProgram(4);
            ADD_FAILURE() << c.what << ": returned";
        } catch (const dos::FatalError& e) {
            std::string message = e.what();
            for (auto& ch : message) ch = static_cast<char>(std::tolower(ch));
            EXPECT_NE(message.find("dialo.exe"), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << c.what << ": " << message;
        } catch (const Replaced&) {
            ADD_FAILURE() << c.what << ": started";
        }
    }
    // The replacer notes the path first, so an empty one shows that both failures were found
    // before it was called.
    EXPECT_TRUE(replacedBy.empty());
}

}  // namespace
}  // namespace configscreens_test
