#pragma once
// DOS 8.3 names for host entries, and the names and patterns a DOS caller types.
//
// A host name that is valid 8.3 (valid characters only, at most one point,
// base of 1-8 and extension of 0-3 characters) and no device name (CON.TXT,
// aux.c: device_names.h) is its own DOS name, upper cased. Any other gets
// an alias in the VFAT manner: invalid characters,
// control bytes and non-ASCII characters become "_" (a UTF-8 sequence as
// one, a byte that is not valid UTF-8 on its own), spaces and leading points
// are dropped, and the first 6 characters of the base, "~N" and the first 3
// characters after the last point make the alias (the base gives up
// characters once "~N" grows longer). Which number an alias gets is the
// business of the directory's name table (directory_names.h).

#include <cstddef>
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
// "_" when nothing is left) and at most 3 characters of the extension.
struct AliasBasis {
    std::string base;
    std::string extension;
};
AliasBasis aliasBasisOf(std::string_view hostName);

// How many digits alias number `number` has, and the alias "BASE~N.EXT" it
// makes (the base cut so that the name part stays within 8 characters).
size_t aliasDigits(unsigned number);
std::string aliasFor(const AliasBasis& basis, unsigned number);
// The largest alias number (7 digits after "~" leave one base character).
constexpr unsigned maxAliasNumber = 9999999;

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
