#pragma once
// The disk manager on the headless machine: C: is a temporary directory the
// test fills with files and folders; the screen is read back by column.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "diskmgr/screen/run_disk_manager.h"
#include "support/headless_machine.h"

namespace dmtest {

namespace fs = std::filesystem;
namespace keys = pc::keys;

struct Date {
    int year = 1990, month = 1, day = 1;
};

// The 36 characters of the file column on row r, its name part (14), and
// the 11 of the directory column.
inline std::string fileLine(int r) {
    return support::screenText(r, 28, 36);
}
inline std::string fileNameShown(int r) {
    std::string name = support::screenText(r, 28, 14);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}
inline std::string dirLine(int r) {
    return support::screenText(r, 70, 11);
}

class DiskManagerMachine : public support::HeadlessMachine {
  protected:
    // A host file of `size` bytes (sparse) dated at noon, local time, of `date`.
    fs::path makeFile(const fs::path& name, off_t size = 0, Date date = {}) {
        fs::path path = dir / name;
        int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        EXPECT_GE(fd, 0) << path;
        if (fd >= 0) {
            EXPECT_EQ(::ftruncate(fd, size), 0);
            ::close(fd);
        }
        setDate(path, date);
        return path;
    }
    fs::path makeDir(const fs::path& name) {
        fs::create_directories(dir / name);
        return dir / name;
    }
    static void setDate(const fs::path& path, Date date) {
        std::tm local{};
        local.tm_year = date.year - 1900;
        local.tm_mon = date.month - 1;
        local.tm_mday = date.day;
        local.tm_hour = 12;
        local.tm_isdst = -1;
        utimbuf times{std::mktime(&local), std::mktime(&local)};
        EXPECT_EQ(::utime(path.c_str(), &times), 0) << path;
    }
    // n files F01.TXT ... of sizes 1, 2, 3 ...
    void makeNumberedFiles(int n) {
        for (int i = 1; i <= n; ++i) {
            std::string number = std::to_string(100 + i).substr(1);
            makeFile("F" + number + ".TXT", i);
        }
    }

    // The disk manager until the key script is used up.
    bool runDiskManager() {
        return run([] { diskmgr::screen::runDiskManager(); });
    }
};

}  // namespace dmtest
