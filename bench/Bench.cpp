// `make bench`: times the program's heavy file operations beside shell commands that move the
// same bytes, on a synthetic game folder laid out in a scratch folder.
#include <chrono>
#include <cstdio>
#include <exception>

#include "Cases.h"
#include "ScratchFolder.h"

int main() {
    using namespace stm;
    try {
        const auto started = std::chrono::steady_clock::now();
        testing::ScratchFolder scratch;
        testing::GameFolderOptions options;
        options.resourceFileBackup = true;
        bench::BenchGame game{testing::GameFolderBuilder::build(scratch.path(), options),
                              ProgramFolder(scratch.path())};
        std::filesystem::current_path(scratch.path());
        std::printf("Synthetic game folder laid out in %s\n", scratch.path().string().c_str());

        std::vector<bench::Comparison> rows;
        rows.push_back(bench::benchSplice(game));
        for (auto& row : bench::benchRestore(game)) {
            rows.push_back(std::move(row));
        }
        // Two sizes: the install streams the audio, so its peak memory must not follow them.
        rows.push_back(bench::benchInstall(game, 50ULL << 20));
        rows.push_back(bench::benchInstall(game, 150ULL << 20));
        bench::printTable(rows, game.repetitions);

        std::filesystem::current_path(scratch.path().parent_path());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("\nThe bench took %.0f s.\n", seconds);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stm_bench: %s\n", error.what());
        return 1;
    }
}
