#pragma once
// DOS 8.3 names for host entries, and the names and patterns a DOS caller types.
//
// A host name that is valid 8.3 (valid characters only, at most one point,
// base of 1-8 and extension of 0-3 characters) is its own DOS name, upper
// cased. Any other gets an alias in the VFAT manner: invalid characters and
// non-ASCII characters become "_", spaces and leading points are dropped,
// and the first 6 characters of the base, "~N" and the first 3 characters
// after the last point make the alias, N the smallest number free in the
// directory (the base gives up characters once "~N" grows longer).

#include <string>
#include <string_view>
#include <vector>

namespace pc::kernel {

// A character DOS allows in a name (upper case letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { }
// ~).
bool isDosNameChar(char c);

// The upper-cased host name when it is valid 8.3, else "".
std::string shortNameOf(std::string_view hostName);

// Gives each entry a DOS name unique within the list. `hostNames` must be
// sorted (bytewise), which makes the names independent of the order the
// host listed them in: valid 8.3 names first (the first of names that differ
// only in case keeps it), then aliases in sorted order.
std::vector<std::string> assignDosNames(const std::vector<std::string_view>& hostNames);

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

}  // namespace pc::kernel
