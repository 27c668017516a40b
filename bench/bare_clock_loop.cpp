// The bare clock loop as a program of its own: the peer of the idle
// benchmark at scale beside the same loop forked from the benchmark, so
// that what a process started from its own file costs shows apart from
// what its tick costs.

#include "bare_clock_loop.h"

#include <cstdlib>

// Usage: bare_clock_loop [PHASE-MS]
int main(int argc, char** argv) {
    return bench::bareClockLoop(argc > 1 ? std::atoi(argv[1]) % 1000 : 0);
}
