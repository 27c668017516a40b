#pragma once
// Texts the viewer's and the printer's tests build their files and their
// expected output from.

#include <string>

namespace diskmgrtest {

inline std::string blanks(size_t n) {
    return std::string(n, ' ');
}

inline std::string numberedLine(int n) {
    return "line " + std::to_string(n);
}

// "line first" to "line last", each ending in CR LF.
inline std::string numberedLines(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += numberedLine(i) + "\r\n";
    return text;
}

inline std::string numberedLines(int n) {
    return numberedLines(1, n);
}

}  // namespace diskmgrtest
