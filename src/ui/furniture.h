#pragma once
// The recurring pieces of the full screens: title lines, the double-line
// menu box, the key bar on row 25, the notice line and the message line.
// The menu box's item lines, the key bar's entries and the configure hint
// are places of the mouse (mouse_places.h) for the keys they name.

#include <array>
#include <string>

#include "dos/key_names.h"
#include "state/records.h"

namespace ui {

struct BoxState {
    std::array<std::string, 11> boxItems;  // items 1-10; the drawing empties them
    int boxAttr = 0;
    // The key of item line i (F-keys, Ctrl-F or Alt-F keys), which a click
    // on the line gives; none: the lines are no places. The drawing empties it.
    dos::BiosKey (*boxKey)(int i) = nullptr;
};
void resetFurniture();
inline BoxState box = state::registered<BoxState>(resetFurniture);

// The maker's notice on row 1 (ends before column 73, where "Rel 2.1" stands).
extern const std::string noticeText;

void drawTitles();
void drawMenuBox(int topRow, int leftColumn);
void drawKeyBar();
void drawNotice();
void clearNotice();
void drawConfigureHint();
void clearMessageLine();

}  // namespace ui
