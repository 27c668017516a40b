#include "signon/sign_on.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "signon/batch_line.h"
#include "signon/dos_session.h"
#include "signon/process.h"

namespace signon {

namespace {

// What tells one NEXT.BAT from another: torva writes a new file beside and
// renames it into place, so a fresh batch is a different file.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// NEXT.BAT in `directory`, whatever the case of its host name.
std::filesystem::path findNextBat(const std::filesystem::path& directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "NEXT.BAT" && entry.is_regular_file(error)) return entry.path();
    }
    return {};
}

FileIdentity identityOf(const std::filesystem::path& file) {
    FileIdentity id;
    struct stat s {};
    if (file.empty() || stat(file.c_str(), &s) != 0) return id;
    id.exists = true;
    id.device = s.st_dev;
    id.inode = s.st_ino;
    id.size = s.st_size;
    id.modified = s.st_mtim;
    id.changed = s.st_ctim;
    return id;
}

bool readWhole(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

}  // namespace

int runSignOn(const SignOnOptions& options) {
    for (;;) {
        std::error_code error;
        std::filesystem::current_path(options.menuDirectory, error);
        if (error) {
            std::cerr << "torva-signon: " << options.menuDirectory.string() << ": "
                      << error.message() << '\n';
            return 1;
        }
        FileIdentity before = identityOf(findNextBat(options.menuDirectory));

        ChildResult torva = runAndWait(options.torvaProgram, {"torva"});
        if (!torva.started) {
            std::cerr << "torva-signon: cannot run " << options.torvaProgram.string() << ": "
                      << torva.failure << '\n';
            return 1;
        }
        if (torva.signal != 0) {
            std::cerr << "torva-signon: torva ended by signal " << torva.signal << " ("
                      << strsignal(torva.signal) << ")\n";
            return 1;
        }
        // A fatal stop: torva has said why; a NEXT.BAT left from before is not run.
        if (torva.exitCode != 0) return 1;

        std::filesystem::path next = findNextBat(options.menuDirectory);
        FileIdentity after = identityOf(next);
        if (!after.exists || after == before) {
            std::cerr << "torva-signon: torva wrote no NEXT.BAT\n";
            return 0;
        }
        std::string bytes;
        if (!readWhole(next, bytes)) {
            std::cerr << "torva-signon: " << next.string()
                      << ": cannot read: " << std::strerror(errno) << '\n';
            return 1;
        }

        startDosSession(options.drives);
        BatchEnd end = runBatch(parseBatch(bytes), options.batch);
        endDosSession();
        if (end == BatchEnd::End) return 0;
    }
}

}  // namespace signon
