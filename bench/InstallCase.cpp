/*
 * Times InstallSoundtrack on a soundtrack built for the occasion: two dense audio files of the
 * given size, plus a .tracks script written next to their folder under the CustomSoundtracks name.
 * The baseline is a cp, sync and cat pipeline that restores the clean resource file and appends
 * both files. After each of our runs, the resource file's length is checked. The audio folder is
 * deleted once all repetitions are done.
 */
#include <cstdio>
#include <stdexcept>

#include "Cases.h"
#include "ScriptedDialogs.h"
#include "gamedata/EditorModel.h"
#include "gamedata/GameFiles.h"
#include "scripts/InstallSoundtrack.h"
#include "shell/ListModel.h"

namespace stm::bench {

namespace {

// Audio-like bytes that no copy can skip as holes.
std::string audioBytes(std::uint64_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        // The low bit is forced on, so no byte is zero and the file has no zero runs that a copy
        // could store as holes.
        bytes[i] = static_cast<char>(((offset + i) * 2654435761ULL >> 13) | 1);
    }
    return bytes;
}

}  // namespace

Comparison benchInstall(const BenchGame& bench, std::uint64_t audioFileSize) {
    // 50 << 20 shifts back to 50, so the soundtrack is named "bench 100 MiB" for both files
    // together.
    const std::uint64_t megabytes = audioFileSize >> 20;
    const std::string name = "bench " + std::to_string(2 * megabytes) + " MiB";
    const std::vector<testing::SoundtrackTrack> tracks = {{0, "first.ogg", ""}, {1, "second.ogg", ""}};
    // The soundtrack name is appended directly to the CustomSoundtracks name. The .tracks script
    // written below takes the same prefix, so the two sit side by side.
    const auto audioFolder = bench.folder.join(std::string(game::names::CustomSoundtracks) + name);
    std::filesystem::create_directories(audioFolder);
    for (const auto& track : tracks) {
        writeDenseFile(audioFolder / track.fileName, audioFileSize, audioBytes);
    }
    testing::writeFileBytes(bench.folder.join(std::string(game::names::CustomSoundtracks) + name + ".tracks"),
                            bench.game.soundtrackScript(name, tracks));

    const auto resourceFile = bench.folder.join(game::names::ResourcesAssetsResS);
    const auto backup = bench.folder.join(game::names::CleanResFileBackup);
    ComparisonPlan plan;
    plan.name = "install (2 x " + std::to_string(megabytes) + " MiB audio)";
    plan.repetitions = bench.repetitions;
    // Captures by reference and runs in the forked child, so the catalogue, the model and the
    // dialogs exist only in that child.
    plan.ours = [&] {
        ListModel catalogue;
        catalogue.add(name);
        catalogue.select(0);
        EditorModel model;
        testing::ScriptedDialogs dialogs;
        // A false return is made an exception so that runForked fails the run.
        if (!InstallSoundtrack(bench.folder, catalogue, model, dialogs)) {
            throw std::runtime_error("nothing installed");
        }
    };
    plan.checkOurs = [&] {
        // With 50 MiB files, the expected length is CleanResFileSize plus 104857600.
        if (std::filesystem::file_size(resourceFile) != game::CleanResFileSize + 2 * audioFileSize) {
            throw std::runtime_error("the resource file has the wrong length after the install");
        }
    };
    // The install first puts the clean resource file back (synced), then appends the audio.
    plan.baselineName = "cp, sync, cat a b >>";
    // The && chain stops at the first failing step, and the non-zero exit then makes runShell
    // throw.
    plan.baselineCommand = "cp " + quoted(backup) + " " + quoted(resourceFile) + " && sync " +
                           quoted(resourceFile) + " && cat " + quoted(audioFolder / tracks[0].fileName) +
                           " " + quoted(audioFolder / tracks[1].fileName) + " >> " + quoted(resourceFile);
    Comparison row = compare(plan);
    std::filesystem::remove_all(audioFolder);
    return row;
}

}  // namespace stm::bench
