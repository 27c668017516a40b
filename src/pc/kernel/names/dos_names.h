#pragma once
// DOS 8.3 names for host entries, and the names and patterns a DOS caller types.
//
// A host name that is valid 8.3 (valid characters only, at most one point,
// base of 1-8 and extension of 0-3 characters) and no device name (CON.TXT,
// aux.c: device_names.h) is its own DOS name, upper cased. Any other gets
// an alias made from that name alone, so that it is the same in every run
// and on every host: invalid characters, control bytes and non-ASCII
// characters become "_" (a UTF-8 sequence as one, a byte that is not valid
// UTF-8 on its own), spaces and leading points are dropped; the first 4
// characters of the base, "~", 3 characters (0-9, A-Z) of a hash of the
// whole host name and the first 3 characters after the last point make the
// alias ("Report 2026-01-03.txt" -> "REPO~XXX.TXT"). A name whose alias
// another name holds takes the same form made from the hash of the name
// followed by 1, 2 ... (its variants). Which name gets which variant is the
// business of the directory's name table (directory_names.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace pc::kernel::names {

// A character DOS allows in a name (upper case letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { }
// ~).
bool isDosNameChar(char c);

// `text` with its ASCII letters upper cased, as DOS compares names and
// command words; every other byte as it is.
std::string upperCased(std::string_view text);

// The upper-cased host name when it is valid 8.3 and no device name, else "".
std::string shortNameOf(std::string_view hostName);

// What an alias keeps of a host name: the converted base (points removed,
// "_" when nothing is left), at most 3 characters of the extension, and the
// hash of the whole host name, its bytes as they are.
struct AliasBasis {
    std::string base;
    std::string extension;
    uint32_t nameHash = 0;
};
AliasBasis aliasBasisOf(std::string_view hostName);

// The alias of variant `variant` (0: the hash of the name alone). A crowded
// alias, for a name none of whose first `plainVariants` finds a free alias,
// keeps 2 characters of the base and 5 of the hash, room for millions of
// names alike in their first four characters.
std::string aliasFor(const AliasBasis& basis, uint32_t variant, bool crowded = false);
constexpr uint32_t plainVariants = 16;
constexpr uint32_t crowdedVariants = 1u << 20;

// A name as a DOS caller typed it, checked and made canonical: upper case,
// base cut to 8 and extension to 3 characters as DOS does, a trailing point
// dropped. "." and ".." stay. With `wildcards`, "*" and "?" are allowed.
// False for an empty name, a bad character, or more than one point.
bool canonicalTypedName(std::string_view typed, bool wildcards, std::string& canonical);
// The same cut applied to the name as typed, keeping its case (for a new host name).
std::string typedNameForHost(std::string_view typed);

// The 11-character search template of a pattern ("*.TXT" -> "????????TXT"),
// as DOS builds it: "*" fills the rest of its part with "?".
std::string searchTemplate(std::string_view canonicalPattern);
// Whether the DOS name ("NAME.EXT", ".", "..") matches the template.
bool matchesTemplate(std::string_view searchTemplate, std::string_view dosName);

}  // namespace pc::kernel::names
