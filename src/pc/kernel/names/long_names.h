#pragma once
// DOS 7's long names, as its long-name calls (71xxh) give them to a program:
// the host's name of an entry is its long name, and 7160h with CL = 02h
// gives the long full path of a path in 8.3 or long form
// ("C:\DOCU~IPA\AVER~XRI.TXT" -> "C:\Documents\a very long file name.txt").
//
// A host name is taken as UTF-8 and given in CP437: a character CP437 has
// becomes its byte; a character it lacks, a control character (C0, DEL,
// C1) and every byte that is not part of valid UTF-8 become "?". A long
// name therefore never holds a control byte, nor a byte of another code.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "pc/machine/dos_result.h"

namespace pc::kernel::names {

std::string longNameText(std::string_view hostName);

// Whether a long name matches a pattern of DOS 7's long-name search:
// ASCII letters in either case, "*" any run of characters, "?" any one
// character, and "*.*" every name, with or without a point.
bool longNameMatches(std::string_view pattern, std::string_view longName);

// The entry of `directory` whose long name is `longName`, ASCII letters
// compared in either case (the same bytes win over another case; among
// others the bytewise first host name). Reads the directory whole.
struct LongEntry {
    bool found = false;
    std::string hostName, dosName;
    struct stat info = {};         // found: the entry, links followed
    bool directoryFailed = false;  // the error came from the directory, not the entry
};
// Returns 0 or the errno of a failure (see `directoryFailed`); a name the
// directory does not hold is no failure.
int findLongEntry(const std::filesystem::path& directory, std::string_view longName,
                  LongEntry& entry);

// The long full path of `dosPath` (8.3 names, aliases and long names, as
// paths.h resolves them with long forms): the drive, ":\" and the long
// names of its parts; "C:\" for a root. The path splits at "\" into
// exactly its parts: a "\" inside a host name is a "?" there (the long-name
// search gives such a name whole). A device name answers that name
// in capitals ("CON" for "C:\TMP\con.txt"). Errors as DOS gives them:
// invalid drive, path not found (a missing directory, a path too long), file
// not found (the last part missing), access denied.
DosResult longPathName(std::string_view dosPath, std::string& longPath);

}  // namespace pc::kernel::names
