/*
 * Puts a callback on the timer tick vector for the lifetime of an object.
 */
#include "dos/timer_tick_handler.h"

#include <utility>

#include "pc/machine/interrupts.h"
#include "pc/pc.h"

namespace dos {

TimerTickHandler::TimerTickHandler(std::function<void()> eachTick)
    : saved_(pc::machine().vector(pc::interruptVector::timerTick)) {
    pc::machine().setVector(pc::interruptVector::timerTick,
                            [each = std::move(eachTick)](pc::CpuRegisters&) { each(); });
}

TimerTickHandler::~TimerTickHandler() {
    // Nested handlers must go in reverse order, or the last to go would put back one whose object
    // is already gone.
    pc::machine().setVector(pc::interruptVector::timerTick, std::move(saved_));
}

}  // namespace dos
