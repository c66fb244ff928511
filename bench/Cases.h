#pragma once

#include <cstdint>
#include <filesystem>

#include "Comparison.h"
#include "GameFolderBuilder.h"
#include "shell/ProgramFolder.h"

namespace stm::bench {

// The synthetic game folder every case runs in; the process's working folder is set to it, as
// the clip scan opens the asset file by its bare name.
struct BenchGame {
    testing::GameFolderBuilder game;
    ProgramFolder folder;
    int repetitions = 5;
};

// BinaryInsertTest on the 1.8 GB sparse asset file against `cp --sparse=always` of it.
Comparison benchSplice(const BenchGame& bench);

// RestoreCleanState, which puts the 88 MB resource file back, against `cp` of the same file.
std::vector<Comparison> benchRestore(const BenchGame& bench);

// InstallSoundtrack of a soundtrack of two audio files of `audioFileSize` bytes each, against
// the same restore and append done by cp and cat.
Comparison benchInstall(const BenchGame& bench, std::uint64_t audioFileSize);

// Makes a file of `size` bytes that are all written (no holes), `fill(offset, length)` giving them.
void writeDenseFile(const std::filesystem::path& path, std::uint64_t size,
                    const std::function<std::string(std::uint64_t, std::size_t)>& fill);

}  // namespace stm::bench
