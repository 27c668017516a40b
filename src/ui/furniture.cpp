/*
 * Draws the fixed parts that full screens share at set rows and columns, and makes those that
 * stand for keys clickable where they are drawn. The menu box and the key bar both take their
 * words from box.boxItems and empty the slots they read, so these are filled again before each
 * drawing. clearPlaces has to run before these drawings, or their places are lost.
 */
#include "ui/furniture.h"

#include "config/configuration.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace ui {

const std::string noticeText = "TORVA Menu & Disk Manager";

namespace {

constexpr int boxItemCount = 10;
constexpr int boxItemWidth = 10;
constexpr int keyBarItemCount = 9;
constexpr int keyBarRow = 25;
constexpr int keyBarFirstColumn = 2;
constexpr int keyBarLastNextColumn = 72;  // an entry fits when the next free column stays within

// CP437 double-line box glyphs.
constexpr char topLeft = '\xC9';
constexpr char topRight = '\xBB';
constexpr char bottomLeft = '\xC8';
constexpr char bottomRight = '\xBC';
constexpr char horizontal = '\xCD';
constexpr char vertical = '\xBA';

// Five characters in both forms, so the item texts line up; the single digit works only for keys 1
// to 9.
std::string keyLabel(int key) {
    if (key == 10) return " F10 ";
    return std::string(" F") + static_cast<char>('0' + key) + "  ";
}

// The 15 glyphs span a five-character label and a ten-character item.
std::string border(char left, char right) {
    return left + std::string(15, horizontal) + right;
}

}  // namespace

void drawTitles() {
    const auto& titles = config::configuration.titleLines;
    const auto& a = config::screenAttributes;
    writeText(titles[1], 4, 28, a.primaryTitleAttr);
    writeText(titles[2], 7, 28, a.secondTitleAttr);
    writeText(titles[3], 10, 28, a.thirdTitleAttr);
}

void drawMenuBox(int topRow, int leftColumn) {
    writeText(border(topLeft, topRight), topRow, leftColumn, box.boxAttr);
    for (int i = 1; i <= boxItemCount; ++i) {
        std::string item = box.boxItems[i];
        // An item shorter than a label is padded, so the right border stays
        // in its column and an emptied item shows as blank.
        if (item.size() < boxItemWidth) item.resize(boxItemWidth, ' ');
        writeText(vertical + keyLabel(i) + item + vertical, topRow + i, leftColumn, box.boxAttr);
        box.boxItems[i].clear();
        // The line inside the borders.
        if (box.boxKey != nullptr)
            addPlace(topRow + i, leftColumn + 1, leftColumn + boxItemWidth + 5, box.boxKey(i));
    }
    // Dropped like the items, so that a later box without a key function does not inherit these
    // keys.
    box.boxKey = nullptr;
    writeText(border(bottomLeft, bottomRight), topRow + boxItemCount + 1, leftColumn, box.boxAttr);
}

void drawKeyBar() {
    int attribute = config::screenAttributes.headingsAttr;
    int nextColumn = keyBarFirstColumn;
    for (int i = 1; i <= keyBarItemCount; ++i) {
        std::string& item = box.boxItems[i];
        if (item.empty()) continue;
        int column = nextColumn;
        // Key, colon and one blank add four: "Help" at column 2 fills columns 2 to 8, and the next
        // entry starts at 10. The column advances even past an entry that does not fit, so those
        // after it are left out too.
        nextColumn += static_cast<int>(item.size()) + 4;
        if (nextColumn <= keyBarLastNextColumn)
            writePlace(std::string("F") + static_cast<char>('0' + i) + ":" + item, keyBarRow,
                       column, attribute, dos::keys::f(i));
        item.clear();
    }
    writePlace("F10:EXit", keyBarRow, 73, attribute, dos::keys::f(10));
}

void drawNotice() {
    int attribute = config::screenAttributes.noticeAttr;
    writeText(noticeText, 1, 1, attribute);
    writeText("Rel 2.1", 1, 73, attribute);
}

void clearNotice() {
    writeText(std::string(79, ' '), 1, 1, config::screenAttributes.noticeAttr);
}

void drawConfigureHint() {
    writePlace("Ctrl Home:Configure", 25, 61, config::screenAttributes.headingsAttr,
               dos::keys::ctrlHome);
}

void clearMessageLine() {
    // Starts at column 21, clear of the date in columns 7 to 16.
    writeText(std::string(59, ' '), 3, 21, config::screenAttributes.instructionsAttr);
}

void resetFurniture() {
    box = BoxState{};
}

}  // namespace ui
