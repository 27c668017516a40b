#pragma once
// The places of the current screen that a mouse click stands for, in one
// table that the screen's drawing code fills from the rows and columns it
// draws at, so that a place is always where its text is. A place is a row
// and a range of columns with the key it stands for: a click there is that
// key, and does what the key does. A row of a list stands for its entry
// instead: a click selects the entry as the cursor keys would, and a
// second click on the same entry within half a second gives the list's key
// (F2 in the disk manager). The wheel's steps give the keys the screen
// names for them. A click on no place does nothing.
//
// A click is a press and a release of the left button over the same place,
// and acts on the release: a press released over another place does
// nothing, and so does one whose release never comes, or one that a key
// came after (the key acts in its turn; the press is forgotten).

#include <optional>
#include <string>
#include <vector>

#include "dos/key_names.h"
#include "state/records.h"

namespace ui {

struct MousePlace {
    int row = 0, firstColumn = 0, lastColumn = 0;
    dos::BiosKey key = 0;  // what a click gives; 0 on a list row
    // A list row: selects the entry that stands on `row` and gives a number
    // naming it (never 0), or 0 when no entry stands there.
    int (*select)(int row) = nullptr;
    dos::BiosKey secondClickKey = 0;  // 0: a second click only selects again
};

struct MouseState {
    int driver = -1;  // -1 not asked yet, 0 no mouse driver, 1 one
    std::vector<MousePlace> places;
    dos::BiosKey wheelUpKey = 0, wheelDownKey = 0;
    int wheelSteps = 0;       // not handed on yet, positive downwards
    int lastSelected = 0;     // what the last click on a list row selected
    long lastSelectedAt = 0;  // and when, in hundredths of the day
    // Where the left button went down, while its click may still come.
    bool pressed = false;
    int pressRow = 0, pressColumn = 0;
};
void resetMouse();
inline MouseState mouse = state::registered<MouseState>(resetMouse);

// How a key reader takes what the mouse did.
enum class Clicks {
    dropped,         // asked of the driver and dropped (an answer is being typed)
    onKeys,          // on the places that stand for keys
    onKeysAndLists,  // and on the rows of lists, for the selection screens
};

// A new screen: no place, no wheel key, no press held.
void clearPlaces();
// A place for `key`; it replaces one at the same row and first column.
void addPlace(int row, int firstColumn, int lastColumn, dos::BiosKey key);
// writeText, and the cells of the text a place for `key`.
void writePlace(const std::string& text, int row, int column, int attribute, dos::BiosKey key);
void addListRow(int row, int firstColumn, int lastColumn, int (*select)(int row),
                dos::BiosKey secondClickKey);
void removePlace(int row, int firstColumn);
void setWheelKeys(dos::BiosKey up, dos::BiosKey down);

// Asks for the mouse driver, once, and resets it; the key readers call it
// before they read the first key, so that the mouse's first click is
// counted from there on.
void startMouse();

// What the mouse did since the driver was last asked, as the key of the
// place it did it on: none when it did nothing, or nothing on a place.
// Without a mouse driver nothing is asked.
std::optional<dos::BiosKey> mouseKey(Clicks clicks);

// The key of a wheel step the mouse gave and that is not handed on yet:
// it comes before what came after it. None when none waits.
std::optional<dos::BiosKey> waitingWheelKey(Clicks clicks);

// A key was read: a press held since does nothing any more.
void keyRead();

}  // namespace ui
