// What torva says on its report pipe: the replacement's last word, and the
// notes for the user, each a line.

#include "signon/torva_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TorvaReport, ReplacementAndNotes) {
    struct Case {
        std::string bytes;
        bool replaced;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"", false, {}},
        {"R", true, {}},
        {"RF", false, {}},
        {"RFR", true, {}},
        // A note may hold the protocol's letters; they are its text.
        {"N/etc/xdg/torva/MENU.CNF: not used (FRN)\nR",
         true,
         {"/etc/xdg/torva/MENU.CNF: not used (FRN)"}},
        {"Nfirst\nNsecond\n", false, {"first", "second"}},
        // Cut off by the end of what came.
        {"Nhalf a no", false, {"half a no"}},
        {"x?R", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const signon::TorvaReport report = signon::readTorvaReport(c.bytes);
        EXPECT_EQ(report.replaced, c.replaced);
        EXPECT_EQ(report.notes, c.notes);
    }
}

}  // namespace
