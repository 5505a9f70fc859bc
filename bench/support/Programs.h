#pragma once

// Other programs started by a benchmark: the application, the stand-in gateway, an X server, the desktop's
// tools.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds.
std::int64_t monotonicNanoseconds();

// The environment of this process with `extra` added (replacing variables of the same names).
std::vector<std::string> environment(const std::vector<std::string>& extra);

// Starts a program (found on the path), its output to /dev/null. Returns its process id, or -1.
pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env);

// Asks a program to end (SIGTERM) and waits for it.
void stop(pid_t pid);

// Runs a program to its end; true when it ended with status 0.
bool runToEnd(std::vector<std::string> argv, std::vector<std::string> env);

// What the kernel counts of a running program's memory, in MB (/proc/<pid>/status): its resident set and
// the part of it that is anonymous memory (heap, stacks), file pages (libraries, fonts) and shared memory
// (the window's pixels shared with the X server).
struct Memory {
    double resident = 0, anonymous = 0, file = 0, shared = 0;
};
Memory memoryOf(pid_t pid);

// The proportional set size (Pss, MB) of a running program and every process it started, and theirs in turn
// (/proc/<pid>/smaps_rollup): memory shared between them counted once, split among them.
double proportionalSetOfTree(pid_t pid);

// The machine's load over the last minute (/proc/loadavg).
double loadAverage();

}  // namespace bench
