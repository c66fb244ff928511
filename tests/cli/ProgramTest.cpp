// The built `soundtrack` program, run as a user runs it, on the synthetic game folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "RunProgram.h"
#include "ScratchFolder.h"
#include "gamedata/GameFiles.h"
#include "platform/PathText.h"
#include "platform/TextCodePage.h"

namespace stm {
namespace {

namespace fs = std::filesystem;
using testing::GameFolderBuilder;
using testing::ProgramRun;
using testing::readFileBytes;
using testing::readFileRange;
using testing::readWord;

constexpr auto npos = std::string::npos;

// Path as UTF-8 text, used both for arguments passed to the program and for measuring path lengths
// in characters.
std::string text(const fs::path& path) {
    return platform::pathToUtf8(path);
}

// Each test gets a fresh scratch folder and a synthetic game folder built at scratch/"game"; the
// installs, saves and restores below change only that copy.
class SoundtrackProgram : public ::testing::Test {
  protected:
    SoundtrackProgram() : game(GameFolderBuilder::build(scratch / "game")) {}

    // The program on the game folder, run from the scratch folder.
    ProgramRun run(std::vector<std::string> arguments,
                   const fs::path& program = STM_SOUNDTRACK_PROGRAM) const {
        // The game folder is prepended to every run, so tests pass only the command and its own
        // arguments.
        arguments.insert(arguments.begin(), {"--game-dir", text(game.folder())});
        // The working folder is the scratch folder, which is why relative FILE arguments such as
        // audio/first.ogg resolve to files written under scratch.
        return testing::runProgram(program, arguments, scratch.path());
    }

    // Declared before game because game's initializer uses scratch, and members are constructed in
    // declaration order.
    testing::ScratchFolder scratch;
    GameFolderBuilder game;
};

TEST_F(SoundtrackProgram, ListsTheSavedSoundtracks) {
    game.writeSoundtrack("Night Drive", {{0, "title.ogg", "OggS title"}});
    game.writeSoundtrack("Quiet", {});
    const auto listed = run({"list"});
    EXPECT_EQ(listed.exitStatus, 0) << listed.err;
    // The listing's order is not fixed, so either order of the two saved names passes.
    EXPECT_TRUE(listed.out == "Night Drive\nQuiet\n" || listed.out == "Quiet\nNight Drive\n") << listed.out;
    EXPECT_EQ(listed.err, "");
}

TEST_F(SoundtrackProgram, SavedThenInstalledThenRestored) {
    // Two contents of different sizes, 7001 and 3007 bytes, so each track's offset shows where the
    // other ended.
    const std::string first(7001, 'a');
    const std::string second = "OggS" + std::string(3000, '\x02') + "end";
    testing::writeFileBytes(scratch / "audio" / "first.ogg", first);
    testing::writeFileBytes(scratch / "audio" / "second.ogg", second);

    // Restore is checked against CustomSoundtracks/backup/clean_res_file.backup, so the backup
    // must run before anything is installed.
    const auto backup = run({"backup"});
    ASSERT_EQ(backup.exitStatus, 0) << backup.err;

    // Track 3 by index, track 12 by its listed name; the files relative to the working folder.
    const auto& one = game.clips()[3];
    const auto& two = game.clips()[12];
    const auto saved = run(
        {"save", "Mix", "3=audio/first.ogg", platform::latin1ToUtf8(two.nameBytes) + "=audio/second.ogg"});
    ASSERT_EQ(saved.exitStatus, 0) << saved.err;
    EXPECT_EQ(saved.out,
              "Your custom soundtrack has been saved inside CustomSoundtracks\\ folder.\n"
              "It should be available for install in the main list.\n");
    EXPECT_EQ(readFileBytes(game.path("CustomSoundtracks/Mix.tracks")),
              game.soundtrackScript("Mix", {{3, "first.ogg", first}, {12, "second.ogg", second}}));

    const auto installed = run({"install", "Mix"});
    ASSERT_EQ(installed.exitStatus, 0) << installed.err;
    EXPECT_EQ(installed.out, "Custom Soundtrack has been installed.\n");
    const auto resources = game.path("resources.assets.resS");
    const auto assets = game.path("resources.assets");
    // Install appends both files in assignment order: the resource file grows from
    // CleanResFileSize by 7001 + 3007 bytes.
    ASSERT_EQ(fs::file_size(resources), game::CleanResFileSize + first.size() + second.size());
    EXPECT_EQ(readFileRange(resources, game::CleanResFileSize, first.size() + second.size()), first + second);
    // Each clip's size and offset fields now point into the appended region: track 3 at
    // CleanResFileSize, track 12 at CleanResFileSize + 7001.
    EXPECT_EQ(readWord(assets, one.sizeFieldPos), first.size());
    EXPECT_EQ(readWord(assets, one.offsetFieldPos), game::CleanResFileSize);
    EXPECT_EQ(readWord(assets, two.sizeFieldPos), second.size());
    EXPECT_EQ(readWord(assets, two.offsetFieldPos), game::CleanResFileSize + first.size());
    // The asset file keeps its size, because only fields inside it are overwritten.
    EXPECT_EQ(fs::file_size(assets), game.assetsSize());

    const auto restored = run({"restore"});
    ASSERT_EQ(restored.exitStatus, 0) << restored.err;
    EXPECT_EQ(restored.out, "Original Velmorian Soundtrack has been restored.\n");
    // Restore brings the resource file back to its clean size and to the backup's bytes, and
    // returns the track list and music library to what the builder wrote.
    EXPECT_EQ(fs::file_size(resources), game::CleanResFileSize);
    EXPECT_TRUE(testing::filesEqual(resources, game.path("CustomSoundtracks/backup/clean_res_file.backup")));
    EXPECT_EQ(readFileRange(assets, game::TrackListOffset, game::TrackListLength), game.trackListRegion());
    EXPECT_EQ(readFileBytes(game.path(GameFolderBuilder::musicLibraryRelativePath().generic_string())),
              game.musicLibrary());
}

TEST_F(SoundtrackProgram, AnInstallThatFailsExitsOneWithTheErrorReportsText) {
    game.writeSoundtrack("Broken", {{0, "gone.ogg", "OggS gone"}});
    fs::remove(game.path("CustomSoundtracks/Broken/gone.ogg"));
    const auto installed = run({"install", "Broken"});
    EXPECT_EQ(installed.exitStatus, 1);
    EXPECT_EQ(installed.out, "");
    // rfind from position 0 is a starts-with test: the message opens with the quoted path.
    EXPECT_EQ(installed.err.rfind("Cannot open file \"", 0), 0U) << installed.err;
    EXPECT_NE(installed.err.find("gone.ogg\". "), npos) << installed.err;
    EXPECT_EQ(installed.err.substr(installed.err.size() - 2), ".\n");
    // The failed install leaves the resource file at its clean size.
    EXPECT_EQ(fs::file_size(game.path("resources.assets.resS")), game::CleanResFileSize);
}

TEST_F(SoundtrackProgram, AUsageErrorExitsTwoWithTheUsage) {
    // A missing soundtrack name and an unknown command are both usage errors.
    for (const auto& arguments : std::vector<std::vector<std::string>>{{"install"}, {"uninstall", "Mix"}}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.exitStatus, 2) << arguments[0];
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Usage: soundtrack"), npos) << result.err;
    }
}

TEST(SoundtrackProgramFolder, IsTheExecutablesFolderAtFullLength) {
    // As deep as the system lets a program run and find its files: past 300 characters where
    // it can, just short of 260 on Windows.
    testing::ScratchFolder scratch;
    const fs::path deepest = fs::path("CustomSoundtracks") / "Far Away.tracks";
    fs::path folder = scratch.path();
    // Segments are added while the path to the .tracks file plus a separator and one character
    // still fits; with room = limit - length - 1, a last short segment lands exactly on the limit.
    // With limit 340 and length 300: room 39, 39 'd's plus a separator make 340, and 342 > 340
    // ends the loop.
    while (text(folder / deepest).size() + 2 <= testing::longestUsablePath()) {
        const std::size_t room = testing::longestUsablePath() - text(folder / deepest).size() - 1;
        folder /= std::string(std::min<std::size_t>(room, 60), 'd');
    }
    fs::create_directories(folder / "CustomSoundtracks");
    testing::writeFileBytes(folder / "CustomSoundtracks" / "Far Away.tracks", "");
    const fs::path built = STM_SOUNDTRACK_PROGRAM;
    const auto program = folder / built.filename();
    fs::copy_file(built, program);

    // Run from elsewhere, so only the executable's own path can lead to the folder.
    const auto listed = testing::runProgram(program, {"list"}, scratch.path());
    EXPECT_EQ(listed.exitStatus, 0) << listed.err;
    // The name is listed without its .tracks ending.
    EXPECT_EQ(listed.out, "Far Away\n");
}

}  // namespace
}  // namespace stm
