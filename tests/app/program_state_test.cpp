// One call puts the whole program back to its start: every record,
// whichever layer defines it and whether its header shows it or not.

#include "app/program_state.h"

#include <gtest/gtest.h>

#include "config/configuration.h"
#include "configscreens/config_screen.h"
#include "diskmgr/commands/text_file.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"
#include "dos/dos_registers.h"
#include "dos/replacement_report.h"
#include "support/headless_machine.h"
#include "ui/keys.h"

namespace {

class ProgramState : public support::HeadlessMachine {};

// Each record is first moved away from its start value, since on a fresh program the checks would
// pass even if the reset did nothing. A record added to the program needs both a change before the
// call and a check after it.
TEST_F(ProgramState, EveryRecordIsBackAtItsStart) {
    dos::regs.ah = dos::dosFunction::changeDirectory;
    dos::setTextColor(14, 1);
    dos::reportNote("a note no runner took");
    ui::keys.keyText = "x";
    config::configuration.titleLines[1] = "changed";
    configscreens::configScreen.configChanged = 1;
    diskmgr::view.viewDisk = "D:";
    diskmgr::commands::textFile.failure = 5;

    app::resetProgramState();

    EXPECT_EQ(dos::regs.ah, 0);
    EXPECT_EQ(dos::textAttribute(), 0x07) << "the console's colour, kept in its own file";
    EXPECT_TRUE(dos::unreportedNotes().empty()) << "the report's notes, kept in its own file";
    EXPECT_EQ(ui::keys.keyText, "");
    // Compared with a newly built Configuration, not with a literal, so the test holds when the
    // initial title changes. applyDefaults is not called here.
    EXPECT_EQ(config::configuration.titleLines[1], config::Configuration{}.titleLines[1]);
    EXPECT_EQ(configscreens::configScreen.configChanged, 0);
    EXPECT_EQ(diskmgr::view.viewDisk, "");
    EXPECT_EQ(diskmgr::commands::textFile.failure, 0);
}

}  // namespace
