/*
 * Runs the program on a headless PC once for each picture and copies the video memory while the
 * wanted screen is up. takeScreenshots fills the scratch drive once; screenOf then boots a PC on
 * it, writes a default MENU.CNF, lets the scene queue its keys and a callback, and runs the
 * program. The callback stores the screen in cells, which is returned after the PC is shut down.
 * The clock, file dates and free space shown are fixed, so the pictures do not depend on the day
 * or the disk.
 */
#include "screenshots/scenes.h"

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <fstream>
#include <functional>

#include "app/program_state.h"
#include "app/run_torva.h"
#include "config/configuration.h"
#include "diskmgr/disk_status.h"
#include "diskmgr/view_state.h"
#include "menucnf/menu_cnf.h"
#include "pc/headless/headless_host.h"
#include "pc/machine/key_codes.h"
#include "pc/pc.h"

namespace screenshots {

namespace {

namespace fs = std::filesystem;
namespace keys = pc::keys;

// The host's free space differs from machine to machine: the disk
// manager's picture shows this instead.
constexpr double shownFreeSpace = 31'457'280;

// This becomes README.TXT, whose text the viewer's picture shows, so a change here changes that
// picture.
const char* const readme =
    "TORVA Menu & Disk Manager\r\n"
    "\r\n"
    "F1-F10 and Ctrl-F1-Ctrl-F10 run the functions of the main screen.\r\n"
    "Ctrl-Home opens the configuration screen, Ctrl-End leaves it and saves\r\n"
    "MENU.CNF.\r\n"
    "\r\n"
    "The disk manager (F9 on the default menu):\r\n"
    "  F2  List the file under the cursor, page by page\r\n"
    "  F3  Rename or move it\r\n"
    "  F4  Print it on LPT1\r\n"
    "  F5  View another disk\r\n"
    "  F6  Sort the files by name, extension, size or date\r\n"
    "  F7  Delete a file or an empty directory\r\n"
    "  F8  Copy it\r\n"
    "  F10 Back to the main menu\r\n";

// std::tm counts years from 1900 and months from 0: 2 May 1991 is 91, 4, 2. The time is noon local
// time, far enough from midnight that an hour of summer time cannot move the date; -1 lets mktime
// work out whether it applies.
void setDate(const fs::path& path, int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    utimbuf times{std::mktime(&local), std::mktime(&local)};
    ::utime(path.c_str(), &times);
}

// The stream is a temporary, closed before setDate runs; a later write would replace the date with
// the current time.
void makeFile(const fs::path& path, const std::string& bytes, int year, int month, int day) {
    std::ofstream(path, std::ios::binary) << bytes;
    setDate(path, year, month, day);
}

// Drive C: as the pictures show it.
void fillDrive(const fs::path& drive) {
    for (const char* directory : {"DOS", "GAMES", "UTIL", "WORK"})
        fs::create_directories(drive / directory);
    makeFile(drive / "AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS;C:\\UTIL\r\nSIGNON\r\n", 1991, 3,
             14);
    makeFile(drive / "CONFIG.SYS", "FILES=30\r\nBUFFERS=20\r\n", 1991, 3, 14);
    makeFile(drive / "README.TXT", readme, 1991, 5, 2);
    makeFile(drive / "LETTER.DOC", std::string(12'800, 'x'), 1991, 4, 30);
    makeFile(drive / "BUDGET.WK1", std::string(48'517, 'x'), 1991, 4, 8);
    makeFile(drive / "SIGNON.BAT", "CD \\MENU\r\nTORVA\r\nNEXT\r\n", 1991, 1, 7);
}

// The program started afresh on drive C: = `drive`, its MENU.CNF the
// defaults; `script` types the keys and takes the picture.
std::string screenOf(const fs::path& drive,
                     const std::function<void(pc::headless::HeadlessHost&, std::string&)>& script) {
    pc::headless::HeadlessHost host;
    host.setDate(1991, 5, 2);
    host.setTime(9, 41, 0);
    pc::BootOptions options;
    options.drives = {{'C', drive}};
    options.workingDirectory = drive;
    pc::boot(host, options);
    app::resetProgramState();
    config::applyDefaults();
    menucnf::saveConfiguration();
    // Only after the save, since writing the file changes its time.
    setDate(drive / "MENU.CNF", 1991, 5, 2);
    app::resetProgramState();

    std::string cells;
    // This only queues the keys and the callback, so it must come before runTorva. The callback
    // fills cells by reference while the program runs, and cells lives until then.
    script(host, cells);
    // No scene types its way out of the program, so ScriptEnded is an expected end here and not a
    // failure.
    try {
        app::runTorva();
    } catch (const pc::headless::ScriptEnded&) {
    }
    pc::shutdown();
    return cells;
}

// 80 columns by 25 rows, two bytes a cell, make 4,000. The length is given because the bytes may
// include zeros, and the copy outlives the PC's shutdown.
std::string videoCells() {
    const uint8_t* video = pc::machine().videoMemory();
    return std::string(reinterpret_cast<const char*>(video), 4000);
}

}  // namespace

std::vector<Screenshot> takeScreenshots(const fs::path& scratch) {
    fillDrive(scratch);
    std::vector<Screenshot> shots;
    shots.push_back({"main-menu.svg", screenOf(scratch, [](auto& host, std::string& cells) {
                         host.noKey().then([&cells] { cells = videoCells(); });
                     })});
    shots.push_back(
        {"configuration.svg", screenOf(scratch, [](auto& host, std::string& cells) {
             host.key(keys::ctrlHome).advance(1).noKey().then([&cells] { cells = videoCells(); });
         })});
    shots.push_back({"disk-manager.svg", screenOf(scratch, [](auto& host, std::string& cells) {
                         host.key(keys::f(9)).advance(1).noKey().then([&cells] {
                             // The disk manager has already drawn the real figure, so the fixed
                             // one is set, the block drawn again, and only then the screen copied.
                             diskmgr::view.freeSpace = shownFreeSpace;
                             diskmgr::drawStatusBlock();
                             cells = videoCells();
                         });
                     })});
    shots.push_back(
        {"viewer.svg", screenOf(scratch, [](auto& host, std::string& cells) {
             // README.TXT is the sixth file, sorted by name.
             host.key(keys::f(9)).key(keys::left);
             // MENU.CNF, written by screenOf, counts too: AUTOEXEC, BUDGET, CONFIG, LETTER, MENU,
             // README. Five steps down from the first reach the sixth; a new file sorting before
             // README.TXT needs one more.
             for (int i = 0; i < 5; ++i) host.key(keys::down);
             host.key(keys::f(2)).advance(1).noKey().then([&cells] { cells = videoCells(); });
         })});
    return shots;
}

}  // namespace screenshots
