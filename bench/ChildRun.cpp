/*
 * Runs a piece of work or a shell command in a forked child and measures it as the system sees it:
 * wall time from just before the fork until the child is reaped, and peak resident memory from the
 * rusage that wait4 returns. forkOrThrow flushes stdio before every fork, and waitFor turns any
 * exit other than a clean 0 into an exception. median reduces repeated runs to one figure, and
 * ownPeakMb gives the parent's own peak, which a forked child starts from.
 */
#include "ChildRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace stm::bench {

namespace {

// Takes its input as KiB, the unit Linux uses for ru_maxrss, so 2048 gives 2.0 MiB.
double megabytes(long kilobytes) {
    return static_cast<double>(kilobytes) / 1024.0;
}

ChildCost waitFor(pid_t child, std::chrono::steady_clock::time_point started, const std::string& what) {
    int status = 0;
    rusage usage{};
    pid_t done = 0;
    do {
        // wait4 reports the child's own resource usage along with its status; it is retried on
        // EINTR so that a signal does not lose the child's status.
        done = ::wait4(child, &status, 0, &usage);
    } while (done < 0 && errno == EINTR);
    const auto ended = std::chrono::steady_clock::now();
    // A child killed by a signal, a non-zero exit, and the 127 a failed exec returns all throw, so
    // a failed run never yields a time.
    if (done != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(what + " failed");
    }
    return {std::chrono::duration<double>(ended - started).count(), megabytes(usage.ru_maxrss)};
}

pid_t forkOrThrow() {
    // Output buffered now would be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    return child;
}

}  // namespace

ChildCost runForked(const std::function<void()>& work) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = forkOrThrow();
    if (child == 0) {
        int code = 0;
        try {
            work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "error: %s\n", error.what());
            code = 1;
        }
        // _exit skips stdio's flush at exit, so the child's output is flushed here or it would be
        // lost.
        std::fflush(nullptr);
        ::_exit(code);  // no destructors of the parent's objects in the child
    }
    return waitFor(child, started, "the program's operation");
}

ChildCost runShell(const std::string& command) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = forkOrThrow();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return waitFor(child, started, "`" + command + "`");
}

ChildCost median(const std::vector<ChildCost>& runs) {
    std::vector<double> seconds;
    std::vector<double> peaks;
    for (const auto& run : runs) {
        seconds.push_back(run.seconds);
        peaks.push_back(run.peakMb);
    }
    auto middle = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        // Takes the upper middle for an even count: four sorted values give index 2. An empty list
        // gives 0. Times and peaks are sorted apart, so the two medians may come from different
        // runs.
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    return {middle(seconds), middle(peaks)};
}

double ownPeakMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return megabytes(usage.ru_maxrss);
}

}  // namespace stm::bench
