/*
 * Walks the text once, byte by byte, as a small state machine that knows just enough TOML to tell
 * strings and comments from the rest. Dots are counted only in the bare state and per line, so
 * long runs of them in a string or comment don't matter. It needs no recursion or allocation,
 * whatever the input.
 */
#include "menutext/nesting_scan.h"

namespace menutext {

namespace {

enum class Place { Bare, Comment, BasicString, LiteralString, MultiBasic, MultiLiteral };

bool startsWith(std::string_view text, size_t at, std::string_view what) {
    // Near the end of the text substr gives a shorter piece, which compares unequal, so a cut-off
    // delimiter is no match; `at` must not exceed the text's size.
    return text.substr(at, what.size()) == what;
}

}  // namespace

int deepNestingLine(std::string_view text) {
    Place place = Place::Bare;
    int line = 1, dots = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') {
            ++line;
            dots = 0;
            // Only the multi-line strings go on over a line's end.
            if (place != Place::MultiBasic && place != Place::MultiLiteral) place = Place::Bare;
            continue;
        }
        switch (place) {
            case Place::Bare:
                if (c == '#') {
                    place = Place::Comment;
                } else if (c == '"') {
                    place = startsWith(text, at, "\"\"\"") ? Place::MultiBasic : Place::BasicString;
                    // With the loop's own step this passes all three quotes, so none of them can
                    // count towards the closing delimiter.
                    if (place == Place::MultiBasic) at += 2;
                } else if (c == '\'') {
                    place =
                        startsWith(text, at, "'''") ? Place::MultiLiteral : Place::LiteralString;
                    if (place == Place::MultiLiteral) at += 2;
                } else if (c == '.' && ++dots > maxKeyDots) {
                    // The dot at hand is already counted: 64 on a line pass, the 65th returns.
                    // Dots in bare values, as in 1.5, count too.
                    return line;
                }
                break;
            case Place::Comment:
                break;
            case Place::BasicString:
                // An escaped quote must not end the string. A newline is not skipped, so that the
                // line count still sees it.
                if (c == '\\' && at + 1 < text.size() && text[at + 1] != '\n')
                    ++at;
                else if (c == '"')
                    place = Place::Bare;
                break;
            case Place::LiteralString:
                if (c == '\'') place = Place::Bare;
                break;
            case Place::MultiBasic:
                if (c == '\\' && at + 1 < text.size() && text[at + 1] != '\n') {
                    ++at;
                } else if (startsWith(text, at, "\"\"\"")) {
                    place = Place::Bare;
                    at += 2;
                }
                break;
            case Place::MultiLiteral:
                if (startsWith(text, at, "'''")) {
                    place = Place::Bare;
                    at += 2;
                }
                break;
        }
    }
    return 0;
}

}  // namespace menutext
