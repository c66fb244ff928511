// Lays out the demo game folder that `make run` opens: the synthetic game files, the backups
// that come with the program, and two sample soundtracks. Prints what the folder holds.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "GameFolderBuilder.h"

namespace {

// A few kilobytes that start like an Ogg stream, so the samples look like audio files.
std::string sampleAudio(const std::string& label, std::size_t length) {
    std::string bytes = "OggS" + label;
    while (bytes.size() < length) {
        bytes.push_back(static_cast<char>(bytes.size() * 31 % 251));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stm_make_demo_folder FOLDER\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = argv[1];
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    const auto game = stm::testing::GameFolderBuilder::build(folder);
    game.writeSoundtrack("Night Drive", {{0, "title.ogg", sampleAudio("title", 6000)},
                                         {3, "harbor.ogg", sampleAudio("harbor", 9000)}});
    game.writeSoundtrack("Quiet Forest", {{1, "forest.ogg", sampleAudio("forest", 4000)}});

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::cout << "Demo game folder " << fs::absolute(folder).string() << ":\n";
    for (const auto& file : files) {
        std::printf("  %14ju  %s\n", static_cast<std::uintmax_t>(fs::file_size(file)),
                    fs::relative(file, folder).generic_string().c_str());
    }
    return 0;
}
