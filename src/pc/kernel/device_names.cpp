/*
 * Decides whether a DOS path ends in a device name: the last component is cut out, stripped of
 * colon and extension, and compared in upper case. Only after a match are the directories before
 * it resolved.
 */
#include "pc/kernel/device_names.h"

#include <string>

#include "pc/kernel/dos_names.h"
#include "pc/kernel/paths.h"

namespace pc::kernel {

namespace {

std::string_view lastComponent(std::string_view path) {
    size_t cut = path.find_last_of("\\/");
    if (cut != std::string_view::npos) return path.substr(cut + 1);
    // Without a separator the drive prefix still has to go: "C:NUL" gives "NUL".
    if (path.size() >= 2 && path[1] == ':') return path.substr(2);
    return path;
}

}  // namespace

Device deviceOfName(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    name = name.substr(0, name.find('.'));
    if (name.size() < 3 || name.size() > 4) return Device::None;
    const std::string upper = upperCased(name);
    if (upper == "NUL") return Device::Nul;
    if (upper == "CON") return Device::Console;
    if (upper == "PRN" || upper == "LPT1") return Device::Printer;
    if (upper == "AUX") return Device::Aux;
    return Device::None;
}

DosResult deviceOfPath(std::string_view dosPath, Device& device) {
    device = Device::None;
    Device named = deviceOfName(lastComponent(dosPath));
    if (named == Device::None) return done;
    ResolvedPath directory;
    std::string last;
    // On this return the device is still None, because it is set only once the parent has
    // resolved.
    if (DosResult error = resolveParent(dosPath, directory, last)) return asPathError(*error);
    device = named;
    return done;
}

}  // namespace pc::kernel
