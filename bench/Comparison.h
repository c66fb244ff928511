#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace stm::bench {

// One line of the table: the program's operation beside a shell command that moves the same bytes.
struct Comparison {
    std::string name;
    std::string baselineName;
    ChildCost ours;
    ChildCost baseline;
    std::vector<std::string> notes;  // what the run checked or saw, printed under the table
};

struct ComparisonPlan {
    std::string name;
    std::string baselineName;
    int repetitions = 3;
    std::function<void()> prepare;    // before each run of either side, not timed
    std::function<void()> ours;       // runs in a forked child
    std::string baselineCommand;      // runs under /bin/sh
    std::function<void()> checkOurs;  // after each run of ours, in this process; throws on a wrong result
};

// Runs both sides in turn, `repetitions` times each, so that a change in the machine's load
// falls on both, and keeps the medians. Every run starts with the written data on the disk.
Comparison compare(const ComparisonPlan& plan);

void printTable(const std::vector<Comparison>& rows, int repetitionsNote);

// Shell quoting for a path.
std::string quoted(const std::filesystem::path& path);

// Bytes the file takes on the disk, which is far below its length for a sparse file.
std::uint64_t allocatedBytes(const std::filesystem::path& path);

double toMb(std::uint64_t bytes);

}  // namespace stm::bench
