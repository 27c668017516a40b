#pragma once
// The walk through a directory that DOS's search (find_services.h) and the
// long-name search (long_find_services.h) share: which entries a search
// matches, the "." and ".." it begins with, and the entries it hands out one
// by one from its directory's listing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/kernel/names/directory_listing.h"
#include "pc/kernel/names/paths.h"
#include "pc/kernel/search/find_state.h"

namespace pc::kernel::search {

// DOS finds normal entries always, and hidden, system and directory entries
// only when the search attributes name them.
bool attributeMatches(uint8_t entryAttributes, uint8_t searchAttributes);

// Whether an entry's names match the search: its DOS name by the template,
// or for a long-name search its DOS name or its long name (asked for only
// then) by the pattern.
bool nameMatches(const FindSearch& search, std::string_view dosName,
                 const std::function<std::string()>& longName);

// "." and ".." of a subdirectory that the search matches, from the
// directory and its parent.
std::vector<FoundEntry> dotEntries(const names::ResolvedPath& directory, const FindSearch& search);

// The positions of a search: its dots, then its listing's entries.
size_t endOf(const FindSearch& search);
// The first position at or after `from` whose entry may be handed out.
size_t nextCandidate(const FindSearch& search, size_t from);

// The entry the search hands out at or after `position`, its facts read
// from the host now; entries gone meanwhile are passed over. Returns 0 with
// `position` at the entry (or at the end, nothing found), or the errno of a
// disk error, with `position` at the entry it met.
int handOut(FindSearch& search, size_t& position, FoundEntry& entry, bool& found);

// The listing of a directory for a new search: the latest search's, when
// that is allowed (find_state.h), else a fresh reading.
int listingFor(const std::filesystem::path& directory,
               std::shared_ptr<names::DirectoryListing>& listing);

}  // namespace pc::kernel::search
