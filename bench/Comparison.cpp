/*
 * Runs the comparison between the program's operation and a shell baseline, prints the table of
 * results, and provides small helpers the benchmark cases share. compare runs ours, then the
 * baseline, inside each repetition and keeps the median cost of each side; a check throws if ours
 * left a wrong result. printTable prints the rows with their ratios, then any notes. quoted,
 * allocatedBytes and toMb build shell commands and measure files on the disk.
 */
#include "Comparison.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace stm::bench {

Comparison compare(const ComparisonPlan& plan) {
    std::vector<ChildCost> ours;
    std::vector<ChildCost> baseline;
    // Each side is preceded by prepare and a sync, so neither run starts while the previous run's
    // written data is still unflushed.
    for (int i = 0; i < plan.repetitions; ++i) {
        if (plan.prepare) {
            plan.prepare();
        }
        ::sync();
        ours.push_back(runForked(plan.ours));
        if (plan.checkOurs) {
            plan.checkOurs();
        }
        if (plan.prepare) {
            plan.prepare();
        }
        ::sync();
        baseline.push_back(runShell(plan.baselineCommand));
    }
    // Notes start empty; a case adds its own after compare returns.
    return {plan.name, plan.baselineName, median(ours), median(baseline), {}};
}

void printTable(const std::vector<Comparison>& rows, int repetitions) {
    std::printf("\nMedian of %d runs each; every run is a child process, timed from fork to exit;\n",
                repetitions);
    std::printf("s = wall seconds; MB peak = the child's ru_maxrss in MiB (this process: %.1f MiB).\n\n",
                ownPeakMb());
    std::printf("%-34s | %-17s | %-38s | %s\n", "case", "ours (s, MB peak)", "baseline (s, MB peak)",
                "ratio");
    // The dashes total 104: the four column widths plus three " | " separators of 3 characters
    // each.
    std::printf("%s\n", std::string(34 + 3 + 17 + 3 + 38 + 3 + 6, '-').c_str());
    for (const auto& row : rows) {
        char ours[64];
        char baseline[128];
        std::snprintf(ours, sizeof ours, "%7.3f  %6.1f", row.ours.seconds, row.ours.peakMb);
        std::snprintf(baseline, sizeof baseline, "%-21s %7.3f %6.1f", row.baselineName.c_str(),
                      row.baseline.seconds, row.baseline.peakMb);
        // A baseline of 0 s gives a ratio of 0 instead of a division by zero; 1.2 s against 0.8 s
        // gives 1.50.
        const double ratio = row.baseline.seconds > 0 ? row.ours.seconds / row.baseline.seconds : 0;
        std::printf("%-34s | %-17s | %-38s | %5.2f\n", row.name.c_str(), ours, baseline, ratio);
    }
    std::printf("\nratio = our time / baseline time.\n");
    for (const auto& row : rows) {
        for (const auto& note : row.notes) {
            std::printf("%s: %s\n", row.name.c_str(), note.c_str());
        }
    }
}

std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    for (const char c : path.string()) {
        if (c == '\'') {
            // A single quote cannot appear inside single quotes, so it closes the quote, adds an
            // escaped quote and reopens: a'b becomes 'a'\''b'.
            text += "'\\''";
        } else {
            text += c;
        }
    }
    return text + "'";
}

std::uint64_t allocatedBytes(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw std::runtime_error("cannot stat " + path.string());
    }
    // st_blocks counts 512-byte units whatever the file system's block size, so the product is the
    // bytes actually allocated.
    return static_cast<std::uint64_t>(status.st_blocks) * 512;
}

double toMb(std::uint64_t bytes) {
    // 1048576 bytes gives 1.00.
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace stm::bench
