/*
 * Drives the emulated DOS through its interrupt calls and keeps the host working directory in step
 * with it. startDosSession has to come first, since drive and directory changes talk to the booted
 * machine at once. One file-wide session holds the drives, the running flag and the host
 * directory. While that directory is not empty it goes before the DOS one in the prompt and for
 * plain file names, so a successful DOS change has to clear it.
 */
#include "signon/dos_session.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "pc/machine/dos_codes.h"
#include "pc/machine/host_time.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/registers.h"
#include "pc/pc.h"
#include "signon/cp437_to_utf8.h"

namespace signon {

namespace {

struct Session {
    pc::ClockOnlyHost host;
    // Kept after the start because a change to a host directory boots the PC again with them.
    std::map<char, std::filesystem::path> drives;
    bool running = false;
    // A host directory outside every drive, changed to by a host path: the
    // shell runs there and the prompt names it, until the next DOS change.
    std::filesystem::path hostDirectory;
};
Session session;

constexpr uint16_t pathPlace = 0x0200;       // NUL-terminated path for 3Bh
constexpr uint16_t directoryPlace = 0x0300;  // 64-byte buffer of 47h

// Registers are passed and returned by value, so a caller reads AL or carry from the copy it gets
// back.
pc::CpuRegisters dos(uint8_t function, pc::CpuRegisters r = {}) {
    r.setAh(function);
    r.ds = pc::layout::dataSegment;
    pc::machine().interrupt(pc::interruptVector::dos, r);
    return r;
}

char currentDriveLetter() {
    return static_cast<char>('A' + dos(pc::dosFunction::getCurrentDisk).al());
}

void boot() {
    pc::BootOptions options;
    options.drives = session.drives;
    std::error_code ignored;
    options.workingDirectory = std::filesystem::current_path(ignored);
    pc::boot(session.host, options);
    session.running = true;
}

// "C:\MENU" in the PC's bytes for `drive` (0: the current one); empty for
// a drive that does not exist.
std::string dosDirectory(char drive) {
    char letter = drive == 0 ? currentDriveLetter()
                             : static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    if (letter < 'A' || letter > 'Z') return "";
    pc::CpuRegisters r;
    // This call counts drives from 1, with 0 for the current one: 'C' gives 3, where selectDisk
    // takes 2.
    r.setDl(static_cast<uint8_t>(letter - 'A' + 1));
    r.si = directoryPlace;
    if (dos(pc::dosFunction::getCurrentDirectory, r).carry) return "";
    // DOS leaves out the drive and the leading backslash, so MENU on drive C becomes C:\MENU.
    return std::string(1, letter) + ":\\" +
           pc::machine().readText(pc::layout::dataSegment, directoryPlace, 64);
}

// Keeps the host working directory on the current drive's current directory.
void followCurrentDirectory() {
    std::filesystem::path host;
    std::string dosPath = dosDirectory(0);
    if (!dosPath.empty() && pc::hostPathOf(dosPath, host)) {
        std::error_code ignored;
        std::filesystem::current_path(host, ignored);
    }
}

bool changeToHostDirectory(const std::string& path) {
    std::string text = cp437ToUtf8(path);
    std::filesystem::path host = text;
    if (text == "~" || text.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        if (home == nullptr) return false;
        // "~/src" drops two characters and adds "src"; "~" drops one and adds nothing. With its
        // slash kept, "/src" would count as absolute and replace the home directory.
        host = std::filesystem::path(home) / text.substr(text.size() > 1 ? 2 : 1);
    }
    std::error_code error;
    if (!std::filesystem::is_directory(host, error)) return false;
    // Links are resolved here so that the comparison with current_path after the boot sets like
    // against like.
    host = std::filesystem::canonical(host, error);
    if (error) return false;
    std::filesystem::current_path(host, error);
    if (error) return false;
    // The PC starts again from the new host directory; when no drive holds
    // it, DOS starts elsewhere and the runner stays there on its own.
    boot();
    session.hostDirectory.clear();
    if (std::filesystem::current_path(error) != host) {
        std::filesystem::current_path(host, error);
        session.hostDirectory = host;
    }
    return true;
}

}  // namespace

void startDosSession(const std::map<char, std::filesystem::path>& drives) {
    session.drives = drives;
    session.hostDirectory.clear();
    boot();
}

void endDosSession() {
    if (!session.running) return;
    pc::shutdown();
    session.running = false;
}

bool selectDrive(char letter) {
    int wanted = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (wanted < 0 || wanted >= 26) return false;
    pc::CpuRegisters r;
    r.setDl(static_cast<uint8_t>(wanted));
    dos(pc::dosFunction::selectDisk, r);
    // Success is judged by asking DOS for the drive again: for 'd', wanted is 3 and the answer
    // must be 'D'.
    if (currentDriveLetter() != 'A' + wanted) return false;
    session.hostDirectory.clear();
    followCurrentDirectory();
    return true;
}

bool changeDirectory(const std::string& path) {
    // The path must not be empty, as its first character is read at once. A leading slash is tried
    // on the host first; what fails there still goes to DOS.
    if ((path.front() == '/' || path.front() == '~') && changeToHostDirectory(path)) return true;
    // 127 characters and the NUL fill 0x0200 to 0x027F, short of the directory buffer at 0x0300.
    if (path.size() > 127) return false;
    pc::machine().writeBytes(pc::layout::dataSegment, pathPlace, path + '\0');
    pc::CpuRegisters r;
    r.dx = pathPlace;
    if (dos(pc::dosFunction::changeDirectory, r).carry) return false;
    session.hostDirectory.clear();
    followCurrentDirectory();
    return true;
}

std::string currentDirectory(char drive) {
    if (drive == 0 && !session.hostDirectory.empty()) return session.hostDirectory.string();
    return cp437ToUtf8(dosDirectory(drive));
}

std::string promptText() {
    std::string directory = currentDirectory();
    if (directory.empty()) {
        std::error_code ignored;
        directory = std::filesystem::current_path(ignored).string();
    }
    return directory + ">";
}

bool hostFileOf(const std::string& dosName, std::filesystem::path& host) {
    const bool anchored = dosName.size() >= 2 && dosName[1] == ':';
    const bool rooted = !dosName.empty() && (dosName[0] == '\\' || dosName[0] == '/');
    if (!session.hostDirectory.empty() && !anchored && !rooted) {
        std::string name = cp437ToUtf8(dosName);
        for (char& c : name)
            if (c == '\\') c = '/';
        host = session.hostDirectory / name;
        // Whether the file exists is not checked, so a redirection can name one yet to be made.
        return true;
    }
    return pc::hostPathOf(dosName, host);
}

}  // namespace signon
