#include "diskmgr/commands/line_expansion.h"

namespace diskmgr::commands {

namespace {

constexpr unsigned char tab = 9;

bool dropped(unsigned char c) {
    return (c >= 7 && c <= 12 && c != tab) || (c >= 28 && c <= 31);
}

}  // namespace

std::string expandLine(const std::string& line) {
    std::string expanded;
    expanded.reserve(line.size());
    for (char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == tab)
            expanded.append(9 - expanded.size() % 8, ' ');
        else if (!dropped(c))
            expanded.push_back(ch);
    }
    return expanded;
}

}  // namespace diskmgr::commands
