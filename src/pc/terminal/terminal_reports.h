#pragma once
// What a terminal reports that is no key but is read all the same, as a
// table: one row per form, the bytes it opens with and the reader of the
// whole report. Today the mouse: SGR reports (ESC [ < b ; x ; y M or m) and
// the older X10 form (ESC [ M and three bytes of button and place).
//
// A report is read whole or dropped whole: a place outside the 80 x 25
// screen, a number too large, a missing field or a button the PC's mouse
// does not have makes it no report, never a key. After ESC [ <, every byte
// 20h-3Fh belongs to the report, in any order, up to its final byte
// 40h-7Eh; an Esc breaks it off (and starts anew), any other byte breaks it
// off and is dropped with it.

#include <optional>
#include <span>
#include <string_view>

#include "pc/machine/host.h"

namespace pc::terminal {

struct ReportRead {
    enum class Result {
        mouse,     // `length` bytes: the report of `event`
        needMore,  // the bytes so far may still become a report
        dropped,   // `length` bytes that are no report of the PC's mouse
    };
    Result result = Result::needMore;
    size_t length = 0;
    MouseEvent event{};

    static ReportRead needMore() { return {}; }
    static ReportRead dropped(size_t length) { return {Result::dropped, length, {}}; }
    // The report of `event` where there is one, else dropped.
    static ReportRead of(size_t length, const std::optional<MouseEvent>& event) {
        return event ? ReportRead{Result::mouse, length, *event} : dropped(length);
    }
};

struct ReportForm {
    std::string_view opening;
    // Reads `s`, which begins with the opening; `expired`: no more bytes
    // will come for it.
    ReportRead (*read)(std::string_view s, bool expired);
};

std::span<const ReportForm> reportForms();

}  // namespace pc::terminal
