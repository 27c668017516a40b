#pragma once
// The program's own handler on the PC's user timer tick (INT 1Ch), which
// the machine raises about 18 times a second while a device keeps DOS
// waiting (the printer taking its bytes, or finishing a job): the program
// keeps its screen alive meanwhile (its clock runs). The vector as it was
// comes back when the handler goes, however the program leaves.

#include <functional>

#include "pc/machine/machine.h"

namespace dos {

class TimerTickHandler {
  public:
    explicit TimerTickHandler(std::function<void()> eachTick);
    ~TimerTickHandler();
    TimerTickHandler(const TimerTickHandler&) = delete;
    TimerTickHandler& operator=(const TimerTickHandler&) = delete;

  private:
    pc::InterruptHandler saved_;
};

}  // namespace dos
