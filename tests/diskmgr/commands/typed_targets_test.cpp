// Copy and rename targets at DOS's path limits, typed key by key: each is
// taken whole or refused, and never cut into another name.

#include <string>

#include "command_fixture.h"
#include "diskmgr/commands/copy_command.h"
#include "diskmgr/commands/rename_command.h"
#include "support/path_targets.h"

namespace {

using namespace diskmgrtest;
using diskmgr::commands::copyCommand;
using diskmgr::commands::renameCommand;

// Types copy and rename targets of each length in targetLengths and checks that the file arrives
// under exactly that name or that nothing changes. pathTarget gives both the text to type and the
// host place it means, and reachableAsFile selects the expected outcome. Each pass ends by
// removing the copy or renaming the file back, so the next one starts with S.TXT alone.
class TypedTargets : public CommandMachine {
  protected:
    void SetUp() override {
        CommandMachine::SetUp();
        support::makeTargetDirectories(dir, false);
        addFile("S.TXT", 5);
        cursorOnFile(1);
    }
    // Every host file below the root but S.TXT.
    std::vector<fs::path> filesMade() const {
        std::vector<fs::path> files;
        // The search is recursive, so a file made under a shortened name in another directory is
        // found too.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path() != dir / "S.TXT") files.push_back(e.path());
        return files;
    }
};

TEST_F(TypedTargets, ACopyGoesToTheWholeTargetOrStartsNothing) {
    for (size_t length : support::targetLengths) {
        const support::PathTarget target = support::pathTarget(length);
        SCOPED_TRACE(target.typed);
        watchDos();
        host.type(target.typed).key(enter);
        if (!target.reachableAsFile())
            host.noKey().then([] { EXPECT_EQ(row3(50, 14), "UNABLE TO COPY"); });
        EXPECT_EQ(runCommand(copyCommand), target.reachableAsFile());
        // 4Bh is DOS's EXEC call: a copy starts one program, and a refused target must start none.
        EXPECT_EQ(spy->callsOf(0x4B).size(), target.reachableAsFile() ? 1u : 0u);
        const std::vector<fs::path> expected = {dir / target.hostParent / target.name};
        EXPECT_EQ(filesMade(), target.reachableAsFile() ? expected : std::vector<fs::path>{});
        for (const fs::path& made : filesMade()) fs::remove(made);
    }
}

TEST_F(TypedTargets, ARenameGoesToTheWholeTargetOrSaysPathNotFound) {
    for (size_t length : support::targetLengths) {
        const support::PathTarget target = support::pathTarget(length);
        SCOPED_TRACE(target.typed);
        host.type(target.typed).key(enter);
        if (!target.reachableAsFile())
            host.noKey().then([] { EXPECT_EQ(row3(30, 14), "Path not found"); }).key(enter);
        // True for a refusal as well, unlike the copy, so the message and the files have to tell
        // the two outcomes apart.
        EXPECT_TRUE(runCommand(renameCommand));
        EXPECT_EQ(fs::exists(dir / "S.TXT"), !target.reachableAsFile());
        const std::vector<fs::path> expected = {dir / target.hostParent / target.name};
        EXPECT_EQ(filesMade(), target.reachableAsFile() ? expected : std::vector<fs::path>{});
        for (const fs::path& made : filesMade()) fs::rename(made, dir / "S.TXT");
    }
}

}  // namespace
