#include "pc/kernel/host/fault_injection.h"

#include <array>
#include <utility>

namespace pc::kernel::host {

namespace {

constexpr size_t callKinds = static_cast<size_t>(HostCall::count);

struct InjectedFailure {
    int errnoValue = 0;
    int remaining = 0;
    HostOperations which = HostOperations::Any;
};

struct CallFailure {
    int errnoValue = 0;
    int skip = 0;
    int remaining = 0;
};

struct CallAction {
    std::function<void()> action;
    int skip = 0;
};

struct Seam {
    InjectedFailure next;
    std::array<CallFailure, callKinds> failures{};
    std::array<CallAction, callKinds> actions{};
    std::array<int, callKinds> counts{};
    bool noFlushes = false;
    int noUnnamedFiles = 0;
};
Seam seam;

size_t indexOf(HostCall call) {
    return static_cast<size_t>(call);
}

}  // namespace

void failNextHostOperation(int errnoValue, int count, HostOperations which) {
    seam.next.errnoValue = errnoValue;
    seam.next.remaining = errnoValue == 0 ? 0 : count;
    seam.next.which = which;
}

void failHostCall(HostCall call, int errnoValue, int skip, int count) {
    seam.failures[indexOf(call)] = CallFailure{errnoValue, skip, errnoValue == 0 ? 0 : count};
}

void beforeHostCall(HostCall call, std::function<void()> action, int skip) {
    seam.actions[indexOf(call)] = CallAction{std::move(action), skip};
}

void refuseUnnamedFiles(int errnoValue) {
    seam.noUnnamedFiles = errnoValue;
}

int unnamedFilesRefused() {
    return seam.noUnnamedFiles;
}

void skipFlushes(bool skip) {
    seam.noFlushes = skip;
}

bool flushesSkipped() {
    return seam.noFlushes;
}

int hostCallCount(HostCall call) {
    return seam.counts[indexOf(call)];
}

int takeInjectedFailure(HostCall call, bool writing) {
    size_t i = indexOf(call);
    ++seam.counts[i];
    CallAction& waiting = seam.actions[i];
    if (waiting.action) {
        if (waiting.skip > 0) {
            --waiting.skip;
        } else {
            // Taken first: the action may make host calls of its own.
            std::function<void()> action = std::move(waiting.action);
            waiting = CallAction{};
            action();
        }
    }
    CallFailure& failure = seam.failures[i];
    if (failure.remaining > 0) {
        if (failure.skip > 0) {
            --failure.skip;
        } else {
            --failure.remaining;
            return failure.errnoValue;
        }
    }
    InjectedFailure& next = seam.next;
    if (next.remaining <= 0) return 0;
    if (next.which == HostOperations::Writing && !writing) return 0;
    --next.remaining;
    return next.errnoValue;
}

void resetFaultInjection() {
    seam = Seam{};
}

}  // namespace pc::kernel::host
