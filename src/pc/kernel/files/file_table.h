#pragma once
// The files the program has open through the kernel's file API: DOS-style
// handles (from 5 on, as the first five belong to the standard devices),
// each owning its host descriptor, or standing for a DOS device.

#include <map>
#include <string>

#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/device_names.h"

namespace pc::kernel::files {

constexpr int firstFileHandle = 5;
constexpr size_t maxOpenFiles = 15;  // FILES=20 less the five standard handles

struct OpenFile {
    host::HostFd fd;  // none for a device
    int drive = 0;
    names::Device device = names::Device::None;
};

// Its files close when it goes (the kernel's uninstall), ending a print job
// they hold.
struct FileTable {
    std::map<int, OpenFile> files;
    std::string lastError;  // the words of the last failure, for lastErrorText

    FileTable() = default;
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;
};

// The files room's table (files_state.h).
FileTable& fileTable();

}  // namespace pc::kernel::files
