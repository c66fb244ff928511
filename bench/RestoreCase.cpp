/*
 * writeDenseFile writes a file of real bytes in 1 MiB chunks from a fill callback. benchRestore
 * uses it to make a dense clean backup, then times RestoreCleanState against cp. It does this
 * twice: once against a plain cp, and once against a cp followed by sync. Each comparison adds one
 * row.
 */
#include <fstream>
#include <stdexcept>

#include "Cases.h"
#include "gamedata/CleanState.h"
#include "gamedata/EditorModel.h"
#include "gamedata/GameFiles.h"
#include "platform/FileSystem.h"

namespace stm::bench {

void writeDenseFile(const std::filesystem::path& path, std::uint64_t size,
                    const std::function<std::string(std::uint64_t, std::size_t)>& fill) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    constexpr std::uint64_t kChunk = 1 << 20;
    // The loop stops early once the stream fails. The last chunk is shorter: 2.5 MiB is written as
    // 1, 1 and 0.5 MiB. A size of 0 leaves an empty file.
    for (std::uint64_t at = 0; at < size && file; at += kChunk) {
        const std::string bytes = fill(at, static_cast<std::size_t>(std::min(kChunk, size - at)));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    file.close();
    // close flushes the buffer; a failed write, earlier or here, leaves the stream failed and is
    // reported once.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<Comparison> benchRestore(const BenchGame& bench) {
    const auto resourceFile = bench.folder.join(game::names::ResourcesAssetsResS);
    const auto backup = bench.folder.join(game::names::CleanResFileBackup);
    // The game's resource file is dense; the test folder's sparse one would flatter every copy.
    writeDenseFile(backup, game::CleanResFileSize, testing::cleanResourceBytes);

    ComparisonPlan plan;
    plan.name = "restore (88 MB resource file)";
    plan.repetitions = bench.repetitions;
    plan.ours = [&] {
        EditorModel model;
        RestoreCleanState(bench.folder, model);
    };
    plan.checkOurs = [&] {
        // An allocation below the length would mean holes, that is, a restore that did not write
        // every byte.
        if (std::filesystem::file_size(resourceFile) != game::CleanResFileSize ||
            allocatedBytes(resourceFile) < game::CleanResFileSize) {
            throw std::runtime_error("the resource file was not put back whole");
        }
    };

    // The restore syncs the copy before renaming it into place; the second baseline does too.
    std::vector<Comparison> rows;
    plan.baselineName = "cp";
    plan.baselineCommand = "cp " + quoted(backup) + " " + quoted(resourceFile);
    rows.push_back(compare(plan));
    plan.name = "restore, against a synced copy";
    plan.baselineName = "cp && sync FILE";
    // += extends the first baseline's command, and the rest of the plan is reused unchanged for
    // the second row.
    plan.baselineCommand += " && sync " + quoted(resourceFile);
    rows.push_back(compare(plan));
    return rows;
}

}  // namespace stm::bench
