#include "menutext/menu_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "dos/fatal.h"
#include "dos/program_file_save.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_io.h"
#include "menutext/menu_text.h"
#include "pc/machine/host_time.h"
#include "pc/machine/posix_io.h"
#include "pc/pc.h"

namespace menutext {

namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The PC booted on the directory of one MENU.CNF, for as long as this
// lives; the working directory, which DOS moves, comes back afterwards.
class MenuCnfPc {
  public:
    explicit MenuCnfPc(const std::filesystem::path& path)
        : keptDirectory_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        std::error_code error;
        const std::filesystem::path file = std::filesystem::absolute(path, error);
        const std::filesystem::path directory = file.parent_path();
        dosName_ = file.filename().string();
        if (error || dosName_.empty() || dosName_ == "." || dosName_ == "..") {
            problem_ = "not a file name";
            return;
        }
        if (!std::filesystem::is_directory(directory, error)) {
            problem_ = "no such directory";
            return;
        }
        if (std::filesystem::is_directory(file, error)) {
            problem_ = "is a directory";
            return;
        }
        pc::BootOptions options;
        options.drives = {{'C', directory}};
        options.workingDirectory = directory;
        pc::boot(host_, options);
        booted_ = true;
        // DOS would cut a longer name short and find another file by it.
        std::filesystem::path named;
        if (!pc::hostPathOf(dosName_, named) ||
            lowered(named.filename().string()) != lowered(dosName_))
            problem_ = "not a DOS file name (up to 8 characters, a point and 3, such as MENU.CNF)";
    }
    ~MenuCnfPc() {
        if (booted_) pc::shutdown();
        if (keptDirectory_ < 0) return;
        if (fchdir(keptDirectory_) != 0) {
            // Nowhere to go back to: the tool ends soon after.
        }
        close(keptDirectory_);
    }
    MenuCnfPc(const MenuCnfPc&) = delete;
    MenuCnfPc& operator=(const MenuCnfPc&) = delete;

    // Why the file cannot be reached; empty when it can.
    const std::string& problem() const { return problem_; }
    const std::string& dosName() const { return dosName_; }

    // A failure's message without the file it starts with: the DOS name,
    // and the host path beside it, which the caller names itself.
    std::string withoutName(const std::string& message) const {
        if (message.rfind(dosName_, 0) != 0) return message;
        const size_t end = message.find(": ", dosName_.size());
        return end == std::string::npos ? message : message.substr(end + 2);
    }

  private:
    pc::ClockOnlyHost host_;
    int keptDirectory_;
    bool booted_ = false;
    std::string dosName_;
    std::string problem_;
};

}  // namespace

bool readMenuCnf(const std::filesystem::path& path, std::string& records, std::string& problem) {
    MenuCnfPc pc(path);
    problem = pc.problem();
    if (!problem.empty()) return false;
    try {
        records = menucnf::readRecords(pc.dosName());
    } catch (const dos::FatalError& failure) {
        problem = pc.withoutName(failure.what());
        return false;
    }
    return true;
}

bool saveMenuCnf(const std::filesystem::path& path, const std::string& records,
                 std::string& problem) {
    MenuCnfPc pc(path);
    problem = pc.problem();
    if (!problem.empty()) return false;
    try {
        dos::saveFile(pc.dosName(), records, menucnf::fileLength);
    } catch (const dos::SaveFailed& failure) {
        problem = "cannot save: " + failure.cause;
        return false;
    }
    return true;
}

bool readMenuText(const std::string& name, std::string& text, std::string& problem) {
    const bool standardInput = name == "-";
    const int fd = standardInput ? STDIN_FILENO
                                 : pc::openRetried(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    text.clear();
    // A text larger than any menu text is read no further: the import
    // refuses it unread.
    const bool ok = pc::readAtMost(fd, text, textLimit) != pc::BoundedRead::failed;
    if (!ok) problem = std::strerror(errno);
    if (!standardInput) close(fd);
    return ok;
}

}  // namespace menutext
