#pragma once
// One listing of a host directory as DOS sees it: every entry with its DOS
// name and, when asked for, its attributes, size and date. Broken symbolic
// links are left out; a link that resolves shows what it points to.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/kernel/host_io.h"

namespace pc::kernel {

namespace attribute {
constexpr uint8_t readOnly = 0x01;
constexpr uint8_t hidden = 0x02;
constexpr uint8_t system = 0x04;
constexpr uint8_t volumeLabel = 0x08;
constexpr uint8_t directory = 0x10;
constexpr uint8_t archive = 0x20;
}  // namespace attribute

struct DirectoryEntry {
    std::string hostName;
    std::string dosName;
    bool isDirectory = false;
    // Filled by a listing with details.
    uint8_t attributes = 0;
    uint16_t time = 0, date = 0;
    uint32_t size = 0;
};

// The DOS attribute byte, size and packed date of a host entry: directory;
// hidden for a name beginning with "."; read-only when the user may not
// write it (or the filesystem is read-only); system for anything neither a
// regular file nor a directory; archive for regular files. Sizes of 4 GiB
// and more read FFFFFFFFh.
void describeEntry(const struct stat& info, const std::string& hostName, const WriteCheck& check,
                   bool readOnlyFilesystem, DirectoryEntry& entry);

// DOS time (hour << 11 | minute << 5 | second / 2) and date ((year - 1980)
// << 9 | month << 5 | day) of a host time in local time, clamped to
// 1980-01-01 00:00:00 ... 2107-12-31 23:59:58.
void packDosDateTime(time_t when, uint16_t& time, uint16_t& date);

enum class Details { NamesOnly, Full };

// Lists `directory` sorted by host name, DOS names assigned. Returns 0 or
// the errno of the failure to open or read it. With details, only the
// entries `wanted` accepts (by their names) are kept and described, so a
// search for a few names looks at only those.
int listDirectory(const std::filesystem::path& directory, Details details,
                  std::vector<DirectoryEntry>& entries,
                  const std::function<bool(const DirectoryEntry&)>& wanted = {});

}  // namespace pc::kernel
