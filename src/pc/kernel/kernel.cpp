// Installing DOS into the machine: the kernel's record, the drive map and
// the start-up drive and directory, INT 21h and DOS's own INT 24h handler,
// the program's PSP.

#include "pc/kernel/kernel.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "pc/kernel/drives/drives_state.h"
#include "pc/kernel/files/files_state.h"
#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/host/host_state.h"
#include "pc/kernel/host/installed.h"
#include "pc/kernel/int21.h"
#include "pc/kernel/names/directory_listing.h"
#include "pc/kernel/names/names_state.h"
#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_state.h"
#include "pc/kernel/search/find_state.h"
#include "pc/machine/interrupts.h"

namespace pc::kernel {

namespace {

// TORVA_DRIVE_C ... TORVA_DRIVE_Z; C: defaults to $HOME and D: to "/" when
// their variable is not set. A variable set to "" leaves its drive unmapped.
std::map<char, std::filesystem::path> drivesFromEnvironment() {
    std::map<char, std::filesystem::path> drives;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        std::string name = std::string("TORVA_DRIVE_") + letter;
        if (const char* value = std::getenv(name.c_str())) {
            if (*value) drives[letter] = value;
            continue;
        }
        if (letter == 'C') {
            const char* home = std::getenv("HOME");
            drives[letter] = home && *home ? home : "/";
        }
        if (letter == 'D') drives[letter] = "/";
    }
    return drives;
}

std::filesystem::path normalRoot(const std::filesystem::path& root) {
    std::filesystem::path absolute = root;
    std::filesystem::path working;
    if (root.is_relative() && host::hostCurrentDirectory(working) == 0) absolute = working / root;
    // A root that exists is taken as the host sees it after its links, so
    // that the working directory can be found inside it.
    std::filesystem::path canonical;
    if (host::hostRealPath(absolute, canonical) != 0) return absolute.lexically_normal();
    return canonical;
}

// The DOS names of the directories from `root` down to `directory`; false
// when one of them cannot be named or the path grows too long for DOS. Each
// name is looked up alone; a directory is read whole only when a name in it
// needs an alias.
bool dosPartsBelow(const std::filesystem::path& root, const std::filesystem::path& directory,
                   std::vector<names::PathPart>& parts) {
    std::filesystem::path relative = directory.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return false;
    std::filesystem::path at = root;
    size_t length = 1;
    for (const auto& component : relative) {
        if (component == ".") continue;
        std::string dosName;
        if (names::dosNameOf(at, component.native(), dosName) != 0) return false;
        at /= component;
        struct stat info;
        if (host::hostStat(at, info) != 0 || !S_ISDIR(info.st_mode)) return false;
        length += dosName.size() + (parts.empty() ? 0 : 1);
        if (length > names::maxDirectoryPath) return false;
        parts.push_back(names::PathPart{dosName, component.native()});
    }
    return true;
}

// The start-up drive and directory: the first drive whose root holds the
// working directory; otherwise C: (or the first drive there is) at its root.
void takeWorkingDirectory(const std::filesystem::path& given) {
    std::filesystem::path working = given;
    if (working.empty() && host::hostCurrentDirectory(working) != 0) working.clear();
    working = normalRoot(working);
    int start = -1;
    for (int drive = 0; drive < 26 && start < 0; ++drive) {
        auto& state = names::driveTable().drives[static_cast<size_t>(drive)];
        if (!state.mapped) continue;
        std::vector<names::PathPart> parts;
        if (working == state.root || dosPartsBelow(state.root, working, parts)) {
            start = drive;
            state.current = std::move(parts);
        }
    }
    if (start < 0) start = names::isValidDrive(2) ? 2 : -1;
    for (int drive = 0; drive < 26 && start < 0; ++drive)
        if (names::isValidDrive(drive)) start = drive;
    if (start >= 0) names::setCurrentDrive(start);
}

// The kernel's state while it is installed: one record, each room's part
// built in room order, so that a room's start may use the rooms below it,
// and taken away in the reverse order. Installing builds it, uninstalling
// takes it away: nothing of one install is left for the next.
struct InstalledKernel {
    host::Installed<host::HostState> hostRoom;
    host::Installed<names::NamesState> namesRoom;
    host::Installed<drives::DrivesState> drivesRoom;
    host::Installed<search::FindState> searchRoom;
    host::Installed<process::ProcessState> processRoom;
    host::Installed<files::FilesState> filesRoom;

    InstalledKernel(Machine& machine, const KernelOptions& options);
    ~InstalledKernel();
    InstalledKernel(const InstalledKernel&) = delete;
    InstalledKernel& operator=(const InstalledKernel&) = delete;

    Machine& machine;
};

InstalledKernel::InstalledKernel(Machine& m, const KernelOptions& options)
    : hostRoom(m), machine(m) {
    auto drives = options.drives.empty() ? drivesFromEnvironment() : options.drives;
    for (const auto& [letter, root] : drives) {
        char upper =
            letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        if (upper < 'A' || upper > 'Z' || root.empty()) continue;
        auto& state = names::driveTable().drives[static_cast<size_t>(upper - 'A')];
        state.mapped = true;
        state.root = normalRoot(root);
    }
    takeWorkingDirectory(options.workingDirectory);
    process::buildPsp(machine);
    machine.setService(interruptVector::dos, int21);
    machine.setVector(interruptVector::criticalError, host::defaultCriticalErrorHandler);
}

InstalledKernel::~InstalledKernel() {
    machine.setVector(interruptVector::dos, nullptr);
    machine.setVector(interruptVector::criticalError, nullptr);
}

std::optional<InstalledKernel> installed;

}  // namespace

void install(Machine& machine, const KernelOptions& options) {
    installed.reset();
    installed.emplace(machine, options);
}

void uninstall() {
    installed.reset();
}

}  // namespace pc::kernel
