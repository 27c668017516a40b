#pragma once
// The thin BIOS wrappers the toolkit calls: keyboard, cursor, screen
// clearing and console output in a current colour, the speaker.

#include <optional>
#include <string>

#include "dos/key_names.h"

namespace dos {

// INT 16h 01h, then 00h when a key waits: the key word (AX), none when no
// key waits. keyText gives the program's text of it.
std::optional<BiosKey> pollBiosKey();

void setCursorPosition(int row, int column);  // 1-based
void setCursorShape(int startLine, int endLine);
void hideCursor();
// Clears the whole screen in the current text colour and puts the cursor at (1, 1).
void clearScreen();
// The current text colour of console output and screen clears.
void setTextColor(int foreground, int background);
int textAttribute();
// Console output at the cursor in the current text colour; the cursor advances.
void consoleWrite(const std::string& text);
// The short 800 Hz beep.
void beep();

void resetConsole();

}  // namespace dos
