#pragma once
// The recurring pieces of the full screens: title lines, the double-line
// menu box, the key bar on row 25, the notice line and the message line.

#include <array>
#include <string>

namespace ui {

struct BoxState {
    std::array<std::string, 11> boxItems;  // items 1-10; the drawing empties them
    int boxAttr = 0;
};
inline BoxState box;

// The maker's notice on row 1 (ends before column 73, where "Rel 2.1" stands).
extern const std::string noticeText;

void drawTitles();
void drawMenuBox(int topRow, int leftColumn);
void drawKeyBar();
void drawNotice();
void clearNotice();
void drawConfigureHint();
void clearMessageLine();

void resetFurniture();

}  // namespace ui
