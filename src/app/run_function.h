#pragma once
// One menu function, chosen by menu.functionNumber: nothing for an empty
// first command line, a built-in screen for "@D" and "@H", otherwise its
// command lines go into NEXT.BAT and the program ends.

namespace app {

enum class FunctionOutcome {
    Stay,         // the key loop goes on (a built-in screen has drawn the main screen again)
    ProgramEnds,  // NEXT.BAT is written; the screen is cleared for the batch
};

FunctionOutcome runFunction();

}  // namespace app
