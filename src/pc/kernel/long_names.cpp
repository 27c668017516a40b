/*
 * Turns host file names, read as UTF-8, into the CP437 text a DOS program sees as long names, and
 * finds entries and full paths by that text. The conversion can lose characters, so several host
 * names may share one text; a lookup therefore converts each listed name and compares, rather than
 * turning the wanted text back into a host name. Full paths come from resolving the DOS path first
 * and then converting the host name of each part.
 */
#include "pc/kernel/long_names.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "pc/kernel/device_names.h"
#include "pc/kernel/directory_listing.h"
#include "pc/kernel/dos_names.h"
#include "pc/kernel/paths.h"
#include "pc/machine/cp437.h"

namespace pc::kernel {

namespace {

// The character of the UTF-8 sequence at the start of `text` and its
// length; none (length 1) for a byte that begins no valid sequence.
struct Decoded {
    std::optional<char32_t> character;
    size_t length = 1;
};

// The text must not be empty, since its first byte is read unchecked. For the bytes C3 A9 the lead
// gives 3, and 3 << 6 with 29h added gives E9h, length 2. Every rejection returns length 1, so the
// caller resumes at the very next byte.
Decoded decodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    size_t length;
    char32_t code;
    // C0h and C1h are left out because they could only begin overlong forms of ASCII; that is why
    // the overlong test below needs no two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return {};
        code = (code << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    // Lead F4h can still run past the last code point: F4 90 80 80 decodes to 110000h.
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {};
    return {code, length};
}

char cp437Of(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
    if (c < 0xA0) return '?';  // C0, DEL and C1 controls
    if (auto b = cp437FromUnicode(c)) return static_cast<char>(*b);
    return '?';
}

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only ASCII letters fold; accented CP437 letters must match byte for byte.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

}  // namespace

// Gives one byte per character, and one "?" per invalid byte, so the result is never longer than
// the host name.
std::string longNameText(std::string_view hostName) {
    std::string text;
    text.reserve(hostName.size());
    for (size_t i = 0; i < hostName.size();) {
        Decoded d = decodeUtf8(hostName.substr(i));
        text.push_back(d.character ? cp437Of(*d.character) : '?');
        i += d.length;
    }
    return text;
}

// Returning 0 with `entry.found` false means that nothing matched. On an error, `directoryFailed`
// tells a directory that could not be read from a match that could not be examined.
int findLongEntry(const std::filesystem::path& directory, std::string_view longName,
                  LongEntry& entry) {
    entry = LongEntry{};
    std::vector<uint32_t> records;
    DirectoryReading reading;
    if (int error = readDirectory(directory, reading, [&records](uint32_t record, EntryKind) {
            records.push_back(record);
        })) {
        entry.directoryFailed = true;
        return error;
    }
    const DirectoryNames& names = *reading.names;
    std::string best;
    uint32_t bestRecord = DirectoryNames::none;
    bool bestExact = false;
    for (uint32_t record : records) {
        std::string host = names.hostName(record);
        std::string text = longNameText(host);
        if (!sameIgnoringCase(text, longName)) continue;
        const bool exact = text == longName;
        // An exact match beats one that differs in case, and among equals the lowest host name in
        // byte order wins, so the choice does not depend on listing order. With "README" and
        // "Readme" present, "Readme" finds itself, while "readme" finds "README".
        if (bestRecord != DirectoryNames::none &&
            (bestExact > exact || (bestExact == exact && best < host)))
            continue;
        best = std::move(host);
        bestRecord = record;
        bestExact = exact;
    }
    if (bestRecord == DirectoryNames::none) return 0;
    // stat follows links, so a dangling link, like an entry deleted since the listing, gives
    // ENOENT and counts as not found.
    if (::stat((directory / best).c_str(), &entry.info) != 0) {
        int error = errno;
        return error == ENOENT ? 0 : error;
    }
    entry.found = true;
    entry.hostName = std::move(best);
    entry.dosName = names.dosName(bestRecord);
    return 0;
}

DosResult longPathName(std::string_view dosPath, std::string& longPath) {
    longPath.clear();
    std::string_view last = lastComponentOf(dosPath);
    // A device needs no directory entry, so only the parent is resolved. The answer is the bare
    // name without drive, extension or colon: "nul.txt" taken as a device gives "NUL".
    if (deviceOfName(last) != Device::None) {
        ResolvedPath directory;
        std::string name;
        if (DosResult error = resolveParent(dosPath, directory, name, NameForms::shortOrLongNames))
            return asPathError(*error);
        longPath = upperCased(last.substr(0, last.find_first_of(".:")));
        return done;
    }
    ResolvedPath resolved;
    if (DosResult error =
            resolvePath(dosPath, resolved, LastPart::MustExist, NameForms::shortOrLongNames))
        return error;
    // Drive 0 is A:, so drive 2 starts as "C:\". That is already the whole answer for a root;
    // separators go only between parts, which avoids a doubled or trailing backslash.
    longPath = std::string(1, static_cast<char>('A' + resolved.drive)) + ":\\";
    for (size_t i = 0; i < resolved.parts.size(); ++i) {
        if (i > 0) longPath.push_back('\\');
        longPath += longNameText(resolved.parts[i].hostName);
    }
    return done;
}

}  // namespace pc::kernel
