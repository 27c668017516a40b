/*
 * Keeps armed failures, waiting actions and call counts in the host room's record, with one slot
 * per kind of call beside a general failure. Arming overwrites what its slot held.
 * takeInjectedFailure then decides for each call, in fixed order: count, action, failure of that
 * kind, general failure.
 */
#include "pc/kernel/host/fault_injection.h"

#include <utility>

#include "pc/kernel/host/host_state.h"
#include "pc/kernel/host/installed.h"

namespace pc::kernel::host {

namespace {

FaultSeam& seam() {
    return Installed<HostState>::record().faults;
}

size_t indexOf(HostCall call) {
    return static_cast<size_t>(call);
}

}  // namespace

void failNextHostOperation(int errnoValue, int count, HostOperations which) {
    seam().next = InjectedFailure{errnoValue, errnoValue == 0 ? 0 : count, which};
}

// With skip 2 and count 1, two calls pass this slot and the third fails.
void failHostCall(HostCall call, int errnoValue, int skip, int count) {
    seam().failures[indexOf(call)] = CallFailure{errnoValue, skip, errnoValue == 0 ? 0 : count};
}

void beforeHostCall(HostCall call, std::function<void()> action, int skip) {
    seam().actions[indexOf(call)] = CallAction{std::move(action), skip};
}

void refuseUnnamedFiles(int errnoValue) {
    seam().noUnnamedFiles = errnoValue;
}

int unnamedFilesRefused() {
    return seam().noUnnamedFiles;
}

void skipFlushes(bool skip) {
    seam().noFlushes = skip;
}

bool flushesSkipped() {
    return seam().noFlushes;
}

int hostCallCount(HostCall call) {
    return seam().counts[indexOf(call)];
}

int takeInjectedFailure(HostCall call, bool writing) {
    FaultSeam& faults = seam();
    size_t i = indexOf(call);
    ++faults.counts[i];
    CallAction& waiting = faults.actions[i];
    if (waiting.action) {
        if (waiting.skip > 0) {
            --waiting.skip;
        } else {
            // Taken first: the action may make host calls of its own.
            std::function<void()> action = std::move(waiting.action);
            // Emptied before the run, so an action armed by this one stays armed.
            waiting = CallAction{};
            action();
        }
    }
    // Read after the action, so a failure it arms can hit this very call.
    CallFailure& failure = faults.failures[i];
    if (failure.remaining > 0) {
        if (failure.skip > 0) {
            // A call let pass here can still meet the general failure below.
            --failure.skip;
        } else {
            --failure.remaining;
            return failure.errnoValue;
        }
    }
    InjectedFailure& next = faults.next;
    if (next.remaining <= 0) return 0;
    // A call that does not write uses up none of the count.
    if (next.which == HostOperations::Writing && !writing) return 0;
    --next.remaining;
    return next.errnoValue;
}

void resetFaultInjection() {
    seam() = FaultSeam{};
}

}  // namespace pc::kernel::host
