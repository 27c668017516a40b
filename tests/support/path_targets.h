#pragma once
// Targets of the lengths at DOS's path limits, for the tests of copy, rename
// and change directory, typed and pasted: a path from the root through a
// chain of directories of eight-letter names, "\D1234567\D2345678\...",
// ending in a name that makes the text as long as wanted. DOS holds a
// directory path of 64 characters at most, and a path text of 127: a target
// whose directory part is longer, or whose text is, must be refused whole.
// Every directory of the chain exists on the host, so that a target cut
// short would land somewhere real.

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// 63 and 64 fit, 65 is one over (as a directory), 71 is a file beyond 64
// characters of text in a directory of 63, 98 a directory part of 90, 130
// a text longer than DOS takes.
inline constexpr size_t targetLengths[] = {63, 64, 65, 71, 98, 130};

struct PathTarget {
    std::string typed;                 // "\D1234567\...\NAME", `length` characters
    std::filesystem::path hostParent;  // its directory, relative to the drive's root
    std::string name;                  // its last part, as typed
    size_t directoryLength = 0;        // of "\D1234567\..." without the last part
    // DOS reaches it: as a file, its directory fits 64 characters; as a
    // directory, the whole path does.
    bool reachableAsFile() const { return directoryLength <= 64 && typed.size() <= 127; }
    bool reachableAsDirectory() const { return typed.size() <= 64; }
};

inline PathTarget pathTarget(size_t length) {
    static const char* const chain[] = {"D1234567", "D2345678", "D3456789", "D4567890", "D5678901",
                                        "D6789012", "D7890123", "E2345678", "F2345678", "G2345678",
                                        "H2345678", "I2345678", "J2345678"};
    PathTarget target;
    // The deepest directory that leaves a character or more for the name
    // (at most 12 for the lengths above).
    size_t levels = std::size(chain);
    while (levels > 0 && length < 9 * levels + 2) --levels;
    for (size_t i = 0; i < levels; ++i) {
        target.typed += std::string("\\") + chain[i];
        target.hostParent /= chain[i];
    }
    target.directoryLength = target.typed.size();
    const size_t nameLength = length - target.typed.size() - 1;
    target.name =
        nameLength <= 8 ? std::string(nameLength, 'N') : std::string(nameLength - 4, 'N') + ".TXT";
    target.typed += "\\" + target.name;
    return target;
}

// Makes the directories of every target under `root`; with `lastAsDirectory`
// each target's last part too.
inline void makeTargetDirectories(const std::filesystem::path& root, bool lastAsDirectory) {
    for (size_t length : targetLengths) {
        const PathTarget target = pathTarget(length);
        std::filesystem::create_directories(root / target.hostParent);
        if (lastAsDirectory)
            std::filesystem::create_directories(root / target.hostParent / target.name);
    }
}

}  // namespace support
