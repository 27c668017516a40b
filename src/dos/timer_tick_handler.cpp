#include "dos/timer_tick_handler.h"

#include <utility>

#include "pc/bios/timer_tick.h"
#include "pc/pc.h"

namespace dos {

TimerTickHandler::TimerTickHandler(std::function<void()> eachTick)
    : saved_(pc::machine().vector(pc::bios::timerTickVector)) {
    pc::machine().setVector(pc::bios::timerTickVector,
                            [each = std::move(eachTick)](pc::CpuRegisters&) { each(); });
}

TimerTickHandler::~TimerTickHandler() {
    pc::machine().setVector(pc::bios::timerTickVector, std::move(saved_));
}

}  // namespace dos
