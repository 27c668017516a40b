#pragma once
// What torva said on its report pipe (pc/machine/replacement_protocol.h)
// by the time it ended: whether another program took its place, and the
// notes it left for the user.

#include <string>
#include <string_view>
#include <vector>

namespace signon {

struct TorvaReport {
    bool replaced = false;
    std::vector<std::string> notes;
};

TorvaReport readTorvaReport(std::string_view bytes);

}  // namespace signon
