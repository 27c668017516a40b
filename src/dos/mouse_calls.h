#pragma once
// The mouse driver's calls the program makes (INT 33h), in screen cells:
// rows and columns from 1, as everywhere in the program.

namespace dos {

// INT 33h 00h: whether a mouse driver is there; it is reset.
bool resetMouseDriver();

struct MousePresses {
    int count = 0;            // since the last call
    int row = 0, column = 0;  // where the last one was
};
// INT 33h 05h for the left button.
MousePresses leftButtonPresses();
// INT 33h 06h for the left button: its releases, the same way.
MousePresses leftButtonReleases();

// INT 33h 03h: the wheel's steps since the last call, positive downwards.
int wheelSteps();

}  // namespace dos
