// fileExists: any kind of entry, with or without drive and path, answers
// "Y"; anything missing answers "N" without a message.

#include "doscall/file_exists.h"

#include <filesystem>
#include <string>

#include "dos/dos_test_support.h"
#include "doscall/call_dos.h"
#include "ui/field.h"
#include "ui/keys.h"

namespace {

class FileExists : public dostest::DosLayer {
  protected:
    void SetUp() override {
        dostest::DosLayer::SetUp();
        std::filesystem::create_directory(dir / "SUB");
        support::writeHostFile(dir / "SUB" / "A.TXT", "a");
        support::writeHostFile(dir / "DIALO.EXE", "MZ");
    }

    std::string answerFor(const std::string& name) {
        ui::field.fieldText = name;
        ui::keys.keyText.clear();
        EXPECT_TRUE(run(doscall::fileExists)) << "waited for a key";
        EXPECT_EQ(ui::field.fieldText, name) << "the name was changed";
        return ui::keys.keyText;
    }
};

TEST_F(FileExists, AnswersForEveryKindOfName) {
    const struct {
        std::string name;
        const char* answer;
    } cases[] = {
        {"DIALO.EXE", "Y"},
        {"dialo.exe", "Y"},
        {"SUB", "Y"},  // directories are found too
        {"SUB\\A.TXT", "Y"},
        {"C:\\SUB\\A.TXT", "Y"},
        {"\\SUB\\a.txt", "Y"},
        {"SUB\\*.TXT", "Y"},
        {"MENU.CNF", "N"},
        {"SUB\\B.TXT", "N"},
        {"NODIR\\A.TXT", "N"},  // path not found
        {"", "N"},
        // Too long for the search pattern: not cut down to a name that exists.
        {std::string(130, '\\') + "DIALO.EXE", "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answerFor(c.name), c.answer);
    }
    EXPECT_EQ(host.beeps(), 0);
    EXPECT_EQ(host.polls(), 0);
}

TEST_F(FileExists, FindsHiddenAndSystemEntriesAndFillsTheTransferArea) {
    support::writeHostFile(dir / ".hidden", "h");
    ASSERT_EQ(answerFor("*.*"), "Y");
    bool hiddenSeen = false;
    // The rest of the directory through find next, in the area fileExists set.
    for (int i = 0; i < 10 && dos::regs.status().isSuccess(); ++i) {
        const std::string area = dos::transferArea();
        hiddenSeen = hiddenSeen || (area[21] & 0x02) != 0;
        dos::regs.ah = dos::dosFunction::findNext;
        ASSERT_TRUE(run(doscall::callDos));
    }
    EXPECT_TRUE(hiddenSeen);
    EXPECT_EQ(dos::regs.dosStatus, 274);  // no more files (18)
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(FileExists, ResultStandsInTheTransferArea) {
    ASSERT_EQ(answerFor("SUB\\A.TXT"), "Y");
    const std::string area = dos::transferArea();
    ASSERT_EQ(area.size(), 43u);
    EXPECT_EQ(area.substr(30, 6), std::string("A.TXT\0", 6));

    // A later miss starts from a blank area: no stale name from before.
    ASSERT_EQ(answerFor("SUB\\B.TXT"), "N");
    EXPECT_EQ(dos::transferArea().substr(30), std::string(13, ' '));
}

}  // namespace
