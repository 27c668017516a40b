/*
 * Recognises DOS device names in paths. deviceOfPath cuts off the last component, lets
 * deviceOfName look it up in a fixed table, and goes on to resolve the parent directory only when
 * the component names a device.
 */
#include "pc/kernel/names/device_names.h"

#include <string>

#include "pc/kernel/names/dos_names.h"
#include "pc/kernel/names/paths.h"

namespace pc::kernel::names {

namespace {

struct DeviceName {
    std::string_view name;
    Device device;
};
constexpr DeviceName deviceNames[] = {
    {"NUL", Device::Nul},      {"CON", Device::Console},       {"PRN", Device::Printer},
    {"LPT1", Device::Printer}, {"LPT2", Device::OtherPrinter}, {"LPT3", Device::OtherPrinter},
    {"AUX", Device::Serial},   {"COM1", Device::Serial},       {"COM2", Device::Serial},
    {"COM3", Device::Serial},  {"COM4", Device::Serial},       {"CLOCK$", Device::Clock},
};

}  // namespace

std::string_view lastComponentOf(std::string_view path) {
    size_t cut = path.find_last_of("\\/");
    if (cut != std::string_view::npos) return path.substr(cut + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(2);
    return path;
}

// The colon goes first, then everything from the first dot, so "nul.txt:" is looked up as "NUL".
// The length check spares other names the upper-casing: the table's names run from 3 characters
// (NUL) to 6 (CLOCK$).
Device deviceOfName(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    name = name.substr(0, name.find('.'));
    if (name.size() < 3 || name.size() > 6) return Device::None;
    const std::string upper = upperCased(name);
    for (const DeviceName& d : deviceNames)
        if (upper == d.name) return d.device;
    return Device::None;
}

DosResult deviceOfPath(std::string_view dosPath, Device& device) {
    device = Device::None;
    Device named = deviceOfName(lastComponentOf(dosPath));
    if (named == Device::None) return done;
    ResolvedPath directory;
    std::string last;
    if (DosResult error = resolveParent(dosPath, directory, last)) return asPathError(*error);
    // Set only once the parent resolves, so a caller that gets an error still sees Device::None.
    device = named;
    return done;
}

}  // namespace pc::kernel::names
