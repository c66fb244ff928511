// A saved soundtrack installs: the interpreter appends every assigned file to the resource file
// and points its clip's words at the appended bytes.
#include <cstdint>

#include "ComposerFixture.h"
#include "gamedata/GameFiles.h"
#include "scripts/InstallSoundtrack.h"

namespace stm::testing {
namespace {

GameFolderOptions withResourceFileBackup() {
    GameFolderOptions options;
    options.resourceFileBackup = true;  // installing restores the clean state first
    return options;
}

class ComposerRoundTrip : public ComposerTest {
  protected:
    ComposerRoundTrip() : ComposerTest(withResourceFileBackup()) {}
};

std::string audioBytes(std::size_t length, unsigned seed) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>((i * 31 + seed * 97 + (i >> 7)) & 0xFF);
    }
    return bytes;
}

TEST_F(ComposerRoundTrip, SavedThenInstalledTheClipsWordsPointAtTheAppendedBytes) {
    struct Assigned {
        int track;
        std::string file;
        std::string bytes;
    };
    // In track order, as the script appends them; tracks 40 and 41 share one file.
    const std::vector<Assigned> assigned = {
        {0, "title.ogg", audioBytes(70001, 1)},   {12, "caf\u00E9.ogg", audioBytes(1234, 2)},
        {33, "a/theme.ogg", audioBytes(4096, 3)}, {40, "loop.ogg", audioBytes(777, 4)},
        {41, "loop.ogg", audioBytes(777, 4)},     {50, "end.ogg", audioBytes(1, 5)},
    };
    for (const auto& a : assigned) {
        assign(a.track, audioFile(a.file, a.bytes));
    }
    save("Night");
    ASSERT_EQ(catalogue_.items(), std::vector<std::string>{"Night"});
    catalogue_.select(0);
    dialogs_.forget();

    ASSERT_TRUE(InstallSoundtrack(folder_, catalogue_, model_, dialogs_));

    const auto assets = game_.path("resources.assets");
    const auto resourceFile = game_.path("resources.assets.resS");
    std::uint64_t offset = game::CleanResFileSize;
    for (const auto& a : assigned) {
        SCOPED_TRACE(a.track);
        const auto& clip = game_.clips().at(static_cast<std::size_t>(a.track));
        EXPECT_EQ(readWord(assets, static_cast<std::uint64_t>(clip.sizeFieldPos)), a.bytes.size());
        EXPECT_EQ(readWord(assets, static_cast<std::uint64_t>(clip.offsetFieldPos)), offset);
        EXPECT_EQ(readFileRange(resourceFile, offset, a.bytes.size()), a.bytes);
        offset += a.bytes.size();
    }
    EXPECT_EQ(std::filesystem::file_size(resourceFile), offset);
    // Tracks without a file keep the game's own clip.
    for (const int track : {1, 13, 60}) {
        const auto& clip = game_.clips().at(static_cast<std::size_t>(track));
        EXPECT_EQ(readWord(assets, static_cast<std::uint64_t>(clip.sizeFieldPos)), clip.resourceSize);
        EXPECT_EQ(readWord(assets, static_cast<std::uint64_t>(clip.offsetFieldPos)), clip.resourceOffset);
    }
}

}  // namespace
}  // namespace stm::testing
