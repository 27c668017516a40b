/*
 * Completes a typed copy target from the viewed disk and directory, or refuses it, by where its
 * last dot, backslash and colon stand.
 */
#include "diskmgr/commands/copy_target.h"

#include "diskmgr/view_state.h"

namespace diskmgr::commands {

namespace {

// The 1-based place of the last `c` in `text`, 0 when there is none.
size_t lastPlaceOf(const std::string& text, char c) {
    const size_t at = text.rfind(c);
    return at == std::string::npos ? 0 : at + 1;
}

}  // namespace

std::optional<std::string> completeCopyTarget(const std::string& typed) {
    const size_t dot = lastPlaceOf(typed, '.');
    const size_t backslash = lastPlaceOf(typed, '\\');
    const size_t colon = lastPlaceOf(typed, ':');

    // "NEW.TXT" passes with 7 - 4 = 3; "NEW.TEXT" fails with 8 - 4 = 4.
    if (dot != 0 && typed.size() - dot > 3) return std::nullopt;
    if (colon == 1 || colon > 2) return std::nullopt;
    if (colon == 2) return typed;
    if (backslash != 0 && typed[0] != '\\') return std::nullopt;
    if (dot == 0 && backslash == 0) return view.viewDisk + "\\" + typed;
    if (typed[0] == '\\') return view.viewDisk + typed;
    // Only a name with a dot and no backslash gets here.
    return view.viewDisk + view.viewDirPath + typed;
}

}  // namespace diskmgr::commands
