#pragma once
// What a terminal reports that is no key but is read all the same, as a
// table: one row per form, the bytes it opens with and the reader of the
// whole report. Today the mouse: SGR reports (ESC [ < b ; x ; y M or m) and
// the older X10 form (ESC [ M and three bytes of button and place).
//
// A report is read whole or dropped whole: a place outside the 80 x 25
// screen, a number too large, a missing field or a button the PC's mouse
// does not have makes it no report, never a key.

#include <optional>
#include <span>
#include <string_view>

#include "pc/machine/host.h"

namespace pc::terminal {

struct ReportRead {
    size_t length = 0;  // 0: the bytes so far may still become a report
    std::optional<MouseEvent> mouse;
};

struct ReportForm {
    std::string_view opening;
    // Reads `s`, which begins with the opening; `expired`: no more bytes
    // will come for it.
    ReportRead (*read)(std::string_view s, bool expired);
};

std::span<const ReportForm> reportForms();

}  // namespace pc::terminal
