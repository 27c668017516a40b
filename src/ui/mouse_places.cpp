/*
 * Turns left-button clicks and wheel steps into the keys they stand for. Drawing code fills the
 * table of places after clearPlaces; a key reader then asks waitingWheelKey, the keyboard and
 * mouseKey in that order, and calls keyRead when the keyboard gave a key. A press and its release
 * may arrive in different polls, so the press and the wheel steps not yet handed on are kept in
 * the global mouse between calls.
 */
#include "ui/mouse_places.h"

#include <algorithm>

#include "dos/dos_clock.h"
#include "dos/mouse_calls.h"
#include "ui/video.h"

namespace ui {

namespace {

// A second click within this many hundredths of a second is a double click.
constexpr long doubleClickHundredths = 50;
constexpr long hundredthsPerDay = 24L * 60 * 60 * 100;
// Wheel steps kept for the keys they stand for; a burst beyond is dropped.
constexpr int maxWheelSteps = 10;

// Where places overlap, the one added first wins. The pointer leads into the vector and holds only
// until a place is added or removed.
const MousePlace* placeAt(int row, int column) {
    for (const MousePlace& p : mouse.places)
        if (p.row == row && column >= p.firstColumn && column <= p.lastColumn) return &p;
    return nullptr;
}

void setPlace(const MousePlace& place) {
    removePlace(place.row, place.firstColumn);
    mouse.places.push_back(place);
}

long hundredthsOfDay() {
    dos::DosTime t = dos::getTime();
    return ((t.hour * 60L + t.minute) * 60 + t.second) * 100 + t.hundredths;
}

// A click on a list row: the entry on it is selected; a second click on the
// same entry soon after is the place's second-click key.
std::optional<dos::BiosKey> listClick(const MousePlace& place, int row) {
    // Selecting comes first on every click, so the second-click key finds its entry already
    // selected.
    const int selected = place.select(row);
    if (selected == 0) {
        mouse.lastSelected = 0;
        return std::nullopt;
    }
    const long now = hundredthsOfDay();
    // Adding a day keeps the difference right across midnight: from 8,639,990 to 10 gives 20
    // hundredths, still a double click.
    const long since = (now - mouse.lastSelectedAt + hundredthsPerDay) % hundredthsPerDay;
    const bool second = selected == mouse.lastSelected && since <= doubleClickHundredths;
    if (second && place.secondClickKey != 0) {
        mouse.lastSelected = 0;  // a third click starts anew
        return place.secondClickKey;
    }
    mouse.lastSelected = selected;
    mouse.lastSelectedAt = now;
    return std::nullopt;
}

// The click that a release ends, where its press was on the same place.
std::optional<dos::BiosKey> clickKey(const dos::MousePresses& release, Clicks clicks) {
    const MousePlace* place = placeAt(release.row, release.column);
    // Comparing addresses tells whether press and release met the same table entry, even at
    // different columns of it.
    if (place == nullptr || place != placeAt(mouse.pressRow, mouse.pressColumn))
        return std::nullopt;
    if (place->select == nullptr) return place->key;
    if (clicks != Clicks::onKeysAndLists) return std::nullopt;
    return listClick(*place, release.row);
}

std::optional<dos::BiosKey> wheelKey() {
    if (mouse.wheelSteps == 0) return std::nullopt;
    const bool down = mouse.wheelSteps > 0;
    // The step is used up even when no key is set for its direction, so such steps do not pile up.
    mouse.wheelSteps += down ? -1 : 1;
    const dos::BiosKey key = down ? mouse.wheelDownKey : mouse.wheelUpKey;
    if (key == 0) return std::nullopt;
    return key;
}

}  // namespace

void clearPlaces() {
    mouse.places.clear();
    mouse.wheelUpKey = mouse.wheelDownKey = 0;
    mouse.wheelSteps = 0;
    mouse.lastSelected = 0;
    // A press made on the old screen must not become a click on the new one.
    mouse.pressed = false;
}

void addPlace(int row, int firstColumn, int lastColumn, dos::BiosKey key) {
    setPlace({row, firstColumn, lastColumn, key, nullptr, 0});
}

void writePlace(const std::string& text, int row, int column, int attribute, dos::BiosKey key) {
    writeText(text, row, column, attribute);
    // The last column is inclusive: 8 characters at column 73 end at 80. Empty text would have no
    // cell to click.
    if (!text.empty()) addPlace(row, column, column + static_cast<int>(text.size()) - 1, key);
}

void addListRow(int row, int firstColumn, int lastColumn, int (*select)(int row),
                dos::BiosKey secondClickKey) {
    setPlace({row, firstColumn, lastColumn, 0, select, secondClickKey});
}

void removePlace(int row, int firstColumn) {
    std::erase_if(mouse.places, [&](const MousePlace& p) {
        return p.row == row && p.firstColumn == firstColumn;
    });
}

void setWheelKeys(dos::BiosKey up, dos::BiosKey down) {
    mouse.wheelUpKey = up;
    mouse.wheelDownKey = down;
}

[[gnu::hot]] void startMouse() {
    if (mouse.driver < 0) mouse.driver = dos::resetMouseDriver() ? 1 : 0;
}

[[gnu::hot]] std::optional<dos::BiosKey> mouseKey(Clicks clicks) {
    startMouse();
    if (mouse.driver == 0) return std::nullopt;
    // All three are asked before the check for dropped clicks, so that what happened while an
    // answer was typed does not turn up in a later poll.
    const dos::MousePresses presses = dos::leftButtonPresses();
    const dos::MousePresses releases = dos::leftButtonReleases();
    const int steps = dos::wheelSteps();
    if (clicks == Clicks::dropped) {
        mouse.wheelSteps = 0;
        mouse.pressed = false;
        return std::nullopt;
    }
    // Opposite steps cancel out; 8 waiting and 5 more in the same direction stop at 10.
    mouse.wheelSteps = std::clamp(mouse.wheelSteps + steps, -maxWheelSteps, maxWheelSteps);
    if (presses.count > 0) {
        mouse.pressed = true;
        mouse.pressRow = presses.row;
        mouse.pressColumn = presses.column;
    }
    if (releases.count > 0 && mouse.pressed) {
        mouse.pressed = false;
        // A click goes ahead of the wheel, whose steps wait for the next poll. A click that only
        // selects a list row gives no key, so a wheel step may still follow.
        if (std::optional<dos::BiosKey> key = clickKey(releases, clicks)) return key;
    }
    return wheelKey();
}

[[gnu::hot]] std::optional<dos::BiosKey> waitingWheelKey(Clicks clicks) {
    if (clicks == Clicks::dropped) mouse.wheelSteps = 0;
    return wheelKey();
}

void keyRead() {
    mouse.pressed = false;
}

void resetMouse() {
    mouse = MouseState{};
}

}  // namespace ui
