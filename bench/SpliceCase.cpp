/*
 * Times BinaryInsertTest, which writes resources.assets.merged, against a sparse cp of
 * resources.assets. Before every run of either side, prepare deletes both outputs. After the
 * comparison, a note records the merged file's length and the disk space taken by it, by the
 * source and by cp's copy. Both outputs are then removed.
 */
#include <cstdio>
#include <stdexcept>

#include "Cases.h"
#include "devtools/DevTools.h"
#include "gamedata/GameFiles.h"
#include "platform/FileSystem.h"

namespace stm::bench {

Comparison benchSplice(const BenchGame& bench) {
    const auto assets = bench.folder.join(game::names::ResourcesAssets);
    const auto merged = bench.folder.join(game::names::MergedAssets);
    const auto copy = bench.game.path("resources.assets.copy");
    // The template is written once, before any timing, and its size is the growth the check
    // expects.
    WriteNewTrackTemplate(bench.folder);
    const auto templateSize = std::filesystem::file_size(bench.folder.join(game::names::NewTrackTemplate));

    ComparisonPlan plan;
    plan.name = "splice (1.8 GB sparse asset file)";
    plan.baselineName = "cp --sparse=always";
    plan.repetitions = bench.repetitions;
    plan.prepare = [&] {
        platform::removeFile(merged);
        platform::removeFile(copy);
    };
    plan.ours = [&] { BinaryInsertTest(bench.folder); };
    plan.baselineCommand = "cp --sparse=always " + quoted(assets) + " " + quoted(copy);
    // Overwritten by every check, so the note reports the last run of ours.
    std::uint64_t mergedAllocated = 0;
    plan.checkOurs = [&] {
        if (std::filesystem::file_size(merged) != std::filesystem::file_size(assets) + templateSize) {
            throw std::runtime_error("resources.assets.merged has the wrong length");
        }
        mergedAllocated = allocatedBytes(merged);
    };
    Comparison row = compare(plan);
    // The copy from the last baseline run is still there, because prepare runs only before a run.
    const std::uint64_t copyAllocated = allocatedBytes(copy);

    char note[200];
    std::snprintf(
        note, sizeof note,
        "resources.assets.merged is %ju bytes long and takes %.2f MiB on the disk (source: %.2f MiB, "
        "cp's copy: %.2f MiB)",
        static_cast<std::uintmax_t>(std::filesystem::file_size(assets) + templateSize), toMb(mergedAllocated),
        toMb(allocatedBytes(assets)), toMb(copyAllocated));
    row.notes.emplace_back(note);
    platform::removeFile(merged);
    platform::removeFile(copy);
    return row;
}

}  // namespace stm::bench
