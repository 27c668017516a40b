#include "pc/kernel/names/dos_names.h"

#include <algorithm>
#include <string_view>

#include "pc/kernel/names/device_names.h"

namespace pc::kernel::names {

namespace {

constexpr size_t baseLength = 8;
constexpr size_t extensionLength = 3;
// The characters of the base an alias keeps: plain, and crowded.
constexpr size_t plainLetters = 4;
constexpr size_t crowdedLetters = 2;
constexpr char hashDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The alias hash: 32-bit FNV-1a over the bytes, then mixed (MurmurHash3's
// finalizer) so that every digit taken from it depends on every byte. It
// is fixed here, not the library's, so that an alias is the same on every
// host and with every build.
constexpr uint32_t fnvOffset = 2166136261u;
constexpr uint32_t fnvPrime = 16777619u;

uint32_t hashBytes(uint32_t hash, std::string_view bytes) {
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= fnvPrime;
    }
    return hash;
}

uint32_t mixed(uint32_t hash) {
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Splits "NAME.EXT" at its point: false when there is more than one.
bool splitName(std::string_view name, std::string_view& base, std::string_view& extension) {
    size_t point = name.find('.');
    if (point == std::string_view::npos) {
        base = name;
        extension = {};
        return true;
    }
    if (name.find('.', point + 1) != std::string_view::npos) return false;
    base = name.substr(0, point);
    extension = name.substr(point + 1);
    return true;
}

// The characters of a host name as an alias may use them: letters upper
// cased, valid characters kept, points kept (to find the extension), spaces
// dropped, everything else one "_" per character (a UTF-8 sequence counts as one).
std::string aliasCharacters(std::string_view hostName) {
    std::string out;
    for (size_t i = 0; i < hostName.size(); ++i) {
        auto byte = static_cast<unsigned char>(hostName[i]);
        if (byte >= 0x80) {
            // A UTF-8 lead byte and its continuation bytes make one character.
            size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            size_t end = i + 1;
            while (end < hostName.size() && end < i + length &&
                   (static_cast<unsigned char>(hostName[end]) & 0xC0) == 0x80)
                ++end;
            i = end - 1;
            out.push_back('_');
            continue;
        }
        char c = upper(hostName[i]);
        if (c == ' ') continue;
        out.push_back(c == '.' || isDosNameChar(c) ? c : '_');
    }
    return out;
}

}  // namespace

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

bool isDosNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

std::string shortNameOf(std::string_view hostName) {
    std::string_view base, extension;
    if (!splitName(hostName, base, extension)) return {};
    if (base.empty() || base.size() > baseLength || extension.size() > extensionLength) return {};
    // "NAME." is not the same entry as "NAME" to the host; it gets an alias.
    if (hostName.back() == '.') return {};
    // A device's name would reach the device, not the entry.
    if (deviceOfName(hostName) != Device::None) return {};
    std::string name;
    for (char c : hostName) {
        char u = upper(c);
        if (u != '.' && !isDosNameChar(u)) return {};
        name.push_back(u);
    }
    return name;
}

AliasBasis aliasBasisOf(std::string_view hostName) {
    std::string text = aliasCharacters(hostName);
    size_t first = text.find_first_not_of('.');
    text.erase(0, first == std::string::npos ? text.size() : first);
    AliasBasis basis;
    size_t point = text.rfind('.');
    if (point != std::string::npos) {
        basis.extension = text.substr(point + 1, extensionLength);
        text.erase(point);
    }
    for (char c : text)
        if (c != '.') basis.base.push_back(c);
    if (basis.base.empty()) basis.base.push_back('_');
    basis.nameHash = hashBytes(fnvOffset, hostName);
    return basis;
}

std::string aliasFor(const AliasBasis& basis, uint32_t variant, bool crowded) {
    uint32_t hash = basis.nameHash;
    if (variant > 0) {
        // The name followed by "/" and the variant's digits: no host name
        // holds a "/", so no variant is another name's own hash.
        hash = hashBytes(hash, "/");
        hash = hashBytes(hash, std::to_string(variant));
    }
    hash = mixed(hash);
    const size_t letters = crowded ? crowdedLetters : plainLetters;
    const size_t digits = baseLength - 1 - letters;
    std::string alias = basis.base.substr(0, letters);
    alias.push_back('~');
    const size_t at = alias.size();
    alias.append(digits, '0');
    for (size_t i = 0; i < digits; ++i) {
        alias[at + digits - 1 - i] = hashDigits[hash % 36];
        hash /= 36;
    }
    if (!basis.extension.empty()) {
        alias.push_back('.');
        alias.append(basis.extension);
    }
    return alias;
}

bool canonicalTypedName(std::string_view typed, bool wildcards, std::string& canonical) {
    canonical.clear();
    if (typed == "." || typed == "..") {
        canonical = typed;
        return true;
    }
    std::string_view base, extension;
    if (!splitName(typed, base, extension) || base.empty()) return false;
    auto allowed = [wildcards](char c) {
        return isDosNameChar(upper(c)) || (wildcards && (c == '*' || c == '?'));
    };
    for (char c : base)
        if (!allowed(c)) return false;
    for (char c : extension)
        if (!allowed(c)) return false;
    for (char c : base.substr(0, baseLength)) canonical.push_back(upper(c));
    if (!extension.empty()) {
        canonical.push_back('.');
        for (char c : extension.substr(0, extensionLength)) canonical.push_back(upper(c));
    }
    return true;
}

std::string typedNameForHost(std::string_view typed) {
    std::string_view base, extension;
    if (!splitName(typed, base, extension)) return std::string(typed);
    std::string name(base.substr(0, baseLength));
    if (!extension.empty()) {
        name.push_back('.');
        name.append(extension.substr(0, extensionLength));
    }
    return name;
}

std::string searchTemplate(std::string_view pattern) {
    if (pattern == "." || pattern == "..") {
        std::string out(pattern);
        out.resize(baseLength + extensionLength, ' ');
        return out;
    }
    std::string_view base, extension;
    splitName(pattern, base, extension);
    auto part = [](std::string_view text, size_t width) {
        std::string out;
        for (char c : text) {
            if (out.size() == width) break;
            if (c == '*') {
                out.resize(width, '?');
                break;
            }
            out.push_back(upper(c));
        }
        out.resize(width, ' ');
        return out;
    };
    return part(base, baseLength) + part(extension, extensionLength);
}

bool matchesTemplate(std::string_view searchTemplate, std::string_view dosName) {
    if (searchTemplate.find_first_not_of('?') == std::string_view::npos) return true;
    std::string name;
    if (dosName == "." || dosName == "..") {
        name = dosName;
        name.resize(baseLength + extensionLength, ' ');
    } else {
        std::string_view base, extension;
        splitName(dosName, base, extension);
        name = std::string(base);
        name.resize(baseLength, ' ');
        name += extension;
        name.resize(baseLength + extensionLength, ' ');
    }
    for (size_t i = 0; i < name.size(); ++i)
        if (searchTemplate[i] != '?' && searchTemplate[i] != name[i]) return false;
    return true;
}

}  // namespace pc::kernel::names
