#pragma once
// The configuration screens' state back to its start value.

namespace configscreens {

void resetConfigScreens();

}  // namespace configscreens
