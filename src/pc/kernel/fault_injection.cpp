/*
 * Holds a single armed failure: arming replaces the previous one, and matching host operations use
 * up its count until 0 comes back.
 */
#include "pc/kernel/fault_injection.h"

namespace pc::kernel {

namespace {

struct InjectedFailure {
    int errnoValue = 0;
    int remaining = 0;
    HostOperations which = HostOperations::Any;
};
InjectedFailure injected;

}  // namespace

void failNextHostOperation(int errnoValue, int count, HostOperations which) {
    injected.errnoValue = errnoValue;
    injected.remaining = errnoValue == 0 ? 0 : count;
    injected.which = which;
}

int takeInjectedFailure(bool writing) {
    if (injected.remaining <= 0) return 0;
    // Returning before the decrement keeps the failure armed for the next writing call.
    if (injected.which == HostOperations::Writing && !writing) return 0;
    --injected.remaining;
    return injected.errnoValue;
}

void resetFaultInjection() {
    injected = {};
}

}  // namespace pc::kernel
