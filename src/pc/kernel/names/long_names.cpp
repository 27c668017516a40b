/*
 * Converts host names to CP437 long names, matches them against search patterns, and finds entries
 * or whole paths by them. A lookup reads the directory, converts each host name and compares the
 * results, since conversion loses characters and cannot be run backwards. Several host names can
 * therefore share one long name, and the lookup has to choose between them.
 */
#include "pc/kernel/names/long_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/device_names.h"
#include "pc/kernel/names/directory_listing.h"
#include "pc/kernel/names/dos_names.h"
#include "pc/kernel/names/paths.h"
#include "pc/machine/cp437.h"
#include "pc/machine/utf8.h"

namespace pc::kernel::names {

namespace {

char cp437Of(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
    // Controls are turned away before the table lookup, so the result for them does not depend on
    // what cp437FromUnicode answers.
    if (c < 0xA0) return '?';  // C0, DEL and C1 controls
    if (auto b = cp437FromUnicode(c)) return static_cast<char>(*b);
    return '?';
}

}  // namespace

std::string longNameText(std::string_view hostName) {
    std::string text;
    text.reserve(hostName.size());
    for (size_t i = 0; i < hostName.size();) {
        const Utf8Step c = decodeUtf8(hostName.substr(i));
        // Every byte that is no part of a character is a "?" of its own.
        if (c.kind == Utf8Step::Kind::character)
            text.push_back(cp437Of(c.code));
        else
            text.append(c.length, '?');
        // The loop advances only by this length, so decodeUtf8 must report at least 1 for invalid
        // bytes too.
        i += c.length;
    }
    return text;
}

bool longNameMatches(std::string_view pattern, std::string_view longName) {
    if (pattern == "*.*") return true;
    auto same = [](char a, char b) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(a) == lower(b);
    };
    // The usual walk: on a mismatch, the last "*" takes one character more.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < longName.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], longName[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // Only the last "*" is ever retried. With "a*bc" against "abxbc", "b" matches at 1,
            // "c" fails on "x", and the walk resumes after the star at 2, then at 3, where "bc"
            // fits.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Leftover stars match an empty run, but a leftover "?" still needs a character: "a?" does not
    // match "a".
    return p == pattern.size();
}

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
    const std::string wanted = upperCased(longName);
    std::string best;
    uint32_t bestRecord = DirectoryNames::none;
    bool bestExact = false;
    for (uint32_t record : records) {
        std::string host = names.hostName(record);
        std::string text = longNameText(host);
        // Both sides are compared as CP437 text, so the caller passes CP437, and a "?" in it
        // equals only a "?" in the converted name, not any character.
        if (upperCased(text) != wanted) continue;
        const bool exact = text == longName;
        // Keeps the current best unless the new one is exact where it was not, or equally good and
        // bytewise no later; the choice does not depend on listing order.
        if (bestRecord != DirectoryNames::none &&
            (bestExact > exact || (bestExact == exact && best < host)))
            continue;
        best = std::move(host);
        bestRecord = record;
        bestExact = exact;
    }
    if (bestRecord == DirectoryNames::none) return 0;
    // An entry that vanished after the reading, or a link whose target is missing, counts as not
    // found rather than as an error.
    if (int error = host::hostStat(directory / best, entry.info))
        return error == ENOENT ? 0 : error;
    entry.found = true;
    entry.hostName = std::move(best);
    entry.dosName = names.dosName(bestRecord);
    return 0;
}

DosResult longPathName(std::string_view dosPath, std::string& longPath) {
    longPath.clear();
    std::string_view last = lastComponentOf(dosPath);
    if (deviceOfName(last) != Device::None) {
        ResolvedPath directory;
        std::string name;
        // Resolved only for its error: a device name still needs an existing directory in front of
        // it.
        if (DosResult error = resolveParent(dosPath, directory, name, NameForms::shortOrLongNames))
            return asPathError(*error);
        longPath = upperCased(last.substr(0, last.find_first_of(".:")));
        return done;
    }
    ResolvedPath resolved;
    if (DosResult error =
            resolvePath(dosPath, resolved, LastPart::MustExist, NameForms::shortOrLongNames))
        return error;
    // Drive 0 is A. A root has no parts, so the loop adds nothing and "C:\" stands as it is.
    longPath = std::string(1, static_cast<char>('A' + resolved.drive)) + ":\\";
    for (size_t i = 0; i < resolved.parts.size(); ++i) {
        if (i > 0) longPath.push_back('\\');
        std::string part = longNameText(resolved.parts[i].hostName);
        std::replace(part.begin(), part.end(), '\\', '?');
        longPath += part;
    }
    return done;
}

}  // namespace pc::kernel::names
