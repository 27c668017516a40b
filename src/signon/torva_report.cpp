#include "signon/torva_report.h"

#include "pc/machine/replacement_protocol.h"

namespace signon {

TorvaReport readTorvaReport(std::string_view bytes) {
    TorvaReport report;
    while (!bytes.empty()) {
        const char first = bytes.front();
        bytes.remove_prefix(1);
        if (first == pc::noteByte) {
            // A note cut off by the end of the pipe is shown as far as it came.
            const size_t end = bytes.find('\n');
            report.notes.emplace_back(bytes.substr(0, end));
            bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        } else if (first == pc::replacedByte || first == pc::replacementFailedByte) {
            report.replaced = first == pc::replacedByte;
        }
    }
    return report;
}

}  // namespace signon
