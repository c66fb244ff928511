#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs one piece of work in a child process and measures it as the system accounts for it.
namespace stm::bench {

struct ChildCost {
    double seconds = 0;  // wall time from fork to the child's end
    double peakMb = 0;   // the child's peak resident memory (ru_maxrss)
};

// Forks, runs `work` in the child and waits for it. An exception in the child is printed and
// fails the run: throws std::runtime_error in the parent.
ChildCost runForked(const std::function<void()>& work);

// Forks and runs `/bin/sh -c command` in the child; a non-zero exit throws std::runtime_error.
ChildCost runShell(const std::string& command);

// The median time and the median peak of a few runs, each taken over its own samples.
ChildCost median(const std::vector<ChildCost>& runs);

// This process's own peak resident memory: a forked child starts with it, so it is the floor
// of every figure.
double ownPeakMb();

}  // namespace stm::bench
