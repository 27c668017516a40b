// NEXT.BAT bytes of any kind: split into lines and classified as the
// runner would, and turned into terminal text. Nothing is run.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "signon/batch_line.h"
#include "signon/cp437_to_utf8.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A redirection's file name is one word: nothing in it that DOS would end a name at.
bool oneName(const std::string& name) {
    return name.find_first_of(" \t;,=<>|") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t end = bytes.find('\x1a');
    size_t readable = end == std::string_view::npos ? size : end;
    for (const signon::BatchLine& line : signon::parseBatch(bytes)) {
        // No line runs past a line end or the end-of-file byte.
        check(line.text.find_first_of("\r\n\x1a") == std::string::npos);
        check(line.text.size() <= readable);
        const signon::Redirection& r = line.redirection;
        check(oneName(r.output) && oneName(r.input));
        // A shell line is handed over as written: nothing taken out of it.
        if (line.action == signon::BatchAction::Shell) check(!r.any());
        switch (line.action) {
            case signon::BatchAction::Shell:
            case signon::BatchAction::ChangeDirectory:
                check(!line.argument.empty() && !isBlank(line.argument.front()) &&
                      !isBlank(line.argument.back()));
                break;
            case signon::BatchAction::SelectDrive:
                check(line.argument.size() == 1 && line.argument[0] >= 'A' &&
                      line.argument[0] <= 'Z');
                break;
            default:
                break;
        }
        // What reaches the terminal holds no control code but the tab.
        for (char c : signon::cp437ToUtf8(line.text))
            check(static_cast<unsigned char>(c) >= 0x20 || c == '\t');
    }
    return 0;
}
