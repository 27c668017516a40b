#include "diskmgr/commands/viewed_directory.h"

#include "diskmgr/commands/path_requests.h"
#include "diskmgr/view_state.h"
#include "dos/dos_registers.h"
#include "dos/error_texts.h"

namespace diskmgr::commands {

bool enterViewedDirectory(std::string& failure) {
    failure.clear();
    if (view.viewDirPath.empty()) return true;
    if (view.viewDisk != view.entryDisk) selectDisk(view.viewDisk);
    changeDirectory("\\" + view.viewDirName);
    const dos::DosStatus status = dos::regs.status();
    if (status.isSuccess()) return true;
    // "Not found" passes the DOS call without a word; every other failure it has shown.
    if (const auto error = status.dosError()) failure = dos::dosErrorText(*error);
    return false;
}

void leaveViewedDirectory() {
    if (view.viewDirPath.empty()) return;
    changeDirectory("\\" + view.entryDirName);
    if (view.viewDisk != view.entryDisk) selectDisk(view.entryDisk);
}

}  // namespace diskmgr::commands
