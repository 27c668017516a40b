// The list viewer's command: the page loop between opening and closing the file.

#include "config/configuration.h"
#include "diskmgr/commands/list_viewer.h"
#include "diskmgr/commands/text_file.h"
#include "diskmgr/commands/viewed_directory.h"
#include "diskmgr/cursor_entry.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"
#include "dos/file_results.h"
#include "dos/key_names.h"
#include "doscall/call_dos.h"
#include "ui/clock.h"
#include "ui/furniture.h"
#include "ui/keys.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace diskmgr::commands {

namespace {

constexpr int keyF2 = dos::keys::scancode::f(2);
constexpr int keyF10 = dos::keys::scancode::f(10);
constexpr int keyPgDn = dos::keys::scancode::pageDown;

void drawPageFrame() {
    const auto& a = config::screenAttributes;
    // The key bar's entries are this page's places; the wheel turns the page.
    ui::clearPlaces();
    ui::setWheelKeys(0, dos::keys::pageDown);
    ui::drawDate();
    ui::writeText("FILE  LIST  SCREEN", 1, 28, a.noticeAttr);
    if (!listViewer.endFlag) ui::box.boxItems[2] = "List";
    ui::drawKeyBar();
    ui::writeText(std::string(79, ' '), 4, 1, a.headingsAttr);
    ui::writeText(listViewer.listFileName, 4, 30, a.headingsAttr);
}

// Reads keys, without a block cursor, until F2 or PgDn (true: the next
// page) or F10 (false); every other key is ignored.
bool wantsNextPage() {
    for (;;) {
        ui::keys.showKeyCursor = 0;
        ui::readKey();
        ui::keys.showKeyCursor = 1;
        if (ui::keys.keyText.size() != 2) continue;
        if (ui::keys.keyCode == keyF2 || ui::keys.keyCode == keyPgDn) return true;
        if (ui::keys.keyCode == keyF10) return false;
    }
}

// Shows page after page; the text of a failed read, or "" when the user left with F10.
std::string showPages() {
    for (;;) {
        listViewer.pageLineCount = 0;
        dos::setCursorPosition(1, 1);
        dos::hideCursor();
        readPage();
        dos::clearScreen();
        showPage();
        drawPageFrame();
        // What was read before a failed read stays on the screen under its report.
        if (textFile.failure != 0) return dos::fileFailureText(textFile.failure);
        if (!wantsNextPage()) return "";
    }
}

// Opens, shows and closes the file; what went wrong, or "".
std::string listFile() {
    if (int error = openListedFile()) return dos::fileFailureText(error);
    std::string failure = showPages();
    closeTextFile();
    return failure;
}

}  // namespace

void listCommand() {
    const int index = fileUnderCursor();
    if (index == 0) return;
    listViewer.listFileName = view.viewDisk + bareName(index);
    // Nothing is opened when the file's directory could not be made current.
    std::string failure;
    if (enterViewedDirectory(failure)) failure = listFile();
    leaveViewedDirectory();
    if (!failure.empty()) doscall::showErrorText(failure);
}

}  // namespace diskmgr::commands
