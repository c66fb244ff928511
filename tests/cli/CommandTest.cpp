// The commands run in-process: what each prints, its exit status, and what it leaves in the game's files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliTesting.h"
#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "cli/SoundtrackCli.h"
#include "gamedata/GameFiles.h"
#include "platform/PathText.h"
#include "platform/TextCodePage.h"

namespace stm {
namespace {

namespace fs = std::filesystem;
using testing::GameFolderBuilder;
using testing::GameFolderOptions;
using testing::readFileBytes;
using testing::runCli;
using testing::runCliIn;
using testing::writeFileBytes;

constexpr auto npos = std::string::npos;

// Gives a path as UTF-8 text, the form a --game-dir argument takes.
std::string text(const fs::path& path) {
    return platform::pathToUtf8(path);
}

// Brackets each argument so an empty one stays visible in the trace: {"a", ""} gives "[a] [] ".
std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) {
        line += "[" + word + "] ";
    }
    return line;
}

// Prints "$" and uppercase hex, e.g. 4660 gives "$1234"; a negative value is cast to unsigned
// first, so -1 gives "$FFFFFFFF", nine characters that fit the 16-byte buffer with the terminator.
std::string scriptHex(std::int32_t position) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "$%X", static_cast<unsigned>(position));
    return digits;
}

// Append mode puts the bytes after the existing content and creates the file if it is missing.
void appendBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << bytes;
}

// The cases cover no command, no command after the folder, an unknown command, a missing folder,
// wrong argument counts, an unknown dev action and an unknown option; there is no default folder,
// so any case that asked for one would hit the factory's throw.
TEST(SoundtrackUsage, AMistakenCommandLineExitsTwoWithTheUsageAndRunsNothing) {
    testing::ScratchFolder game;
    const std::string dir = text(game.path());
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--game-dir", dir},
        {"--game-dir", dir, "shuffle"},
        {"--game-dir", text(game / "missing"), "list"},
        {"--game-dir", dir, "list", "extra"},
        {"--game-dir", dir, "install"},
        {"--game-dir", dir, "install", "One", "Two"},
        {"--game-dir", dir, "save"},
        {"--game-dir", dir, "save", "Mix", "3"},
        {"--game-dir", dir, "dev"},
        {"--game-dir", dir, "dev", "polish"},
        {"--game-dir", dir, "tracks", "--fast"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(joined(arguments));
        const auto result = runCli(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Usage: soundtrack"), npos) << result.err;
    }
    // Nothing was created in the folder, so none of the commands ran.
    EXPECT_TRUE(fs::is_empty(game.path()));
}

TEST(SoundtrackUsage, HelpListsEveryCommandAndVersionPrintsTheProjectVersion) {
    const auto help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Each name must start a line indented by two spaces and be followed by a space, so the same
    // word inside a description does not count.
    for (const char* command : {"list", "install", "restore", "backup", "tracks", "save", "dev"}) {
        EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), npos) << command;
    }
    const auto devHelp = runCli({"dev", "--help"});
    EXPECT_EQ(devHelp.status, 0);
    for (const char* action : {"new-track", "insert-test", "fix"}) {
        EXPECT_NE(devHelp.out.find(std::string("\n  ") + action + " "), npos) << action;
    }
    const auto version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version output is exactly the program name, a space, STM_VERSION and one line end.
    EXPECT_EQ(version.out, std::string("soundtrack ") + STM_VERSION + "\n");
}

TEST(SoundtrackList, ListsTheCatalogueOfTheGameFolderOrElseOfTheDefaultFolder) {
    testing::ScratchFolder home;
    testing::ScratchFolder other;
    writeFileBytes(home / "CustomSoundtracks" / "Home Mix.tracks", "");
    writeFileBytes(other / "CustomSoundtracks" / "Away.tracks", "");
    // A folder named like a soundtrack file must not be listed, only the .tracks files, which are
    // listed without their extension.
    fs::create_directories(other / "CustomSoundtracks" / "Folder.tracks");

    // Without --game-dir the default folder is used; --game-dir replaces it whether it comes
    // before or after the command.
    EXPECT_EQ(runCli({"list"}, home.path()).out, "Home Mix\n");
    EXPECT_EQ(runCli({"--game-dir", text(other.path()), "list"}, home.path()).out, "Away\n");
    EXPECT_EQ(runCli({"list", "--game-dir", text(other.path())}, home.path()).out, "Away\n");

    testing::ScratchFolder bare;  // no CustomSoundtracks folder: an empty list, as in the manager
    const auto empty = runCliIn(bare.path(), {"list"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "");
}

TEST(SoundtrackList, OutputThatCannotBeWrittenIsAFailure) {
    testing::ScratchFolder home;
    writeFileBytes(home / "CustomSoundtracks" / "Mix.tracks", "");
    std::ostringstream out;
    out.setstate(std::ios::badbit);  // as a full disk or a closed pipe leaves the output
    std::ostringstream err;
    const int status = cli::runSoundtrack({"--game-dir", text(home.path()), "list"}, out, err,
                                          [&home] { return ProgramFolder(home.path()); });
    // The status is 1 even though the catalogue was read, because writing the output failed.
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("could not write to the standard output"), npos) << err.str();
}

TEST(SoundtrackTracks, PrintsEveryClipWithItsWordPositionsAsScriptsWriteThem) {
    testing::ScratchFolder scratch;
    const auto game = GameFolderBuilder::build(scratch.path());
    const auto result = runCliIn(scratch.path(), {"tracks"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string expected;
    // Each expected line is the index, the Latin-1 name as UTF-8, and the size and offset word
    // positions in script hex, tab-separated; a clip 0 at 4660 and 4664 gives
    // "0\tname\t$1234\t$1238".
    for (std::size_t i = 0; i < game.clips().size(); ++i) {
        const auto& clip = game.clips()[i];
        expected += std::to_string(i) + "\t" + platform::latin1ToUtf8(clip.nameBytes) + "\t" +
                    scriptHex(clip.sizeFieldPos) + "\t" + scriptHex(clip.offsetFieldPos) + "\n";
    }
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
}

TEST(SoundtrackTracks, AMissingAssetFileFailsWithTheOpenErrorOfTheErrorReport) {
    testing::ScratchFolder scratch;
    GameFolderBuilder::build(scratch.path(), GameFolderOptions{.assets = false});
    const auto result = runCliIn(scratch.path(), {"tracks"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // rfind from position 0 checks that err begins with this text.
    EXPECT_EQ(result.err.rfind("Cannot open file \"", 0), 0U) << result.err;
    EXPECT_NE(result.err.find("resources.assets\""), npos) << result.err;
    EXPECT_EQ(result.err.substr(result.err.size() - 2), ".\n");
}

TEST(SoundtrackBackup, TakesTheMissingResourceFileBackupOnceWithoutAsking) {
    testing::ScratchFolder scratch;
    const auto game = GameFolderBuilder::build(scratch.path());
    const auto backup = game.path("CustomSoundtracks/backup/clean_res_file.backup");

    const auto first = runCliIn(scratch.path(), {"backup"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("clean_res_file.backup: taken\n"), npos) << first.out;
    // The backup is a byte-for-byte copy of the resource file.
    EXPECT_TRUE(testing::filesEqual(backup, game.path("resources.assets.resS")));

    // A second run leaves the existing backup alone, reports it and still exits 0.
    const auto second = runCliIn(scratch.path(), {"backup"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("clean_res_file.backup: already there\n"), npos) << second.out;
}

TEST(SoundtrackBackup, ABackupThatCannotBeTakenExitsOneAndTakesNothing) {
    // A resource file one byte too long or too short is refused as not clean, and a missing backup
    // folder or resource file fails at opening; each case checks its error text and that no backup
    // file was left.
    const struct {
        const char* what;
        GameFolderOptions options;
        std::string error;
    } cases[] = {
        {"one byte too long",
         {.resourceFileSizeDelta = 1},
         "Couldn't find a clean resources.assets.resS file for backup.\n"},
        {"one byte too short",
         {.resourceFileSizeDelta = -1},
         "Couldn't find a clean resources.assets.resS file for backup.\n"},
        {"no backup folder", {.backupFolder = false}, "backup"},
        {"no resource file", {.resourceFile = false}, "Cannot open file \""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case gets a fresh folder, so files from one case cannot affect the next.
        testing::ScratchFolder scratch;
        const auto game = GameFolderBuilder::build(scratch.path(), test.options);
        const auto result = runCliIn(scratch.path(), {"backup"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(test.error), npos) << result.err;
        EXPECT_FALSE(fs::exists(game.path("CustomSoundtracks/backup/clean_res_file.backup")));
    }
}

TEST(SoundtrackRestore, PutsTheCleanStateBackAndSaysSo) {
    testing::ScratchFolder scratch;
    const auto game = GameFolderBuilder::build(scratch.path(), GameFolderOptions{.resourceFileBackup = true});
    const auto resources = game.path("resources.assets.resS");
    const auto assets = game.path("resources.assets");
    const auto library = game.path(GameFolderBuilder::musicLibraryRelativePath().generic_string());
    // These writes stand for an installed soundtrack: bytes appended to the resource file and the
    // library, and one clip's size word changed.
    appendBytes(resources, "installed audio");
    appendBytes(library, "an added entry");
    {
        // An installed clip: its size word rewritten in place.
        std::fstream file(assets, std::ios::binary | std::ios::in | std::ios::out);
        // The write position is clip 5's size field, and the four bytes replace the word in place.
        file.seekp(game.clips()[5].sizeFieldPos);
        file.write("\x10\x20\x30\x40", 4);
    }

    const auto result = runCliIn(scratch.path(), {"restore"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Original Velmorian Soundtrack has been restored.\n");
    EXPECT_EQ(result.err, "");
    // The restore must undo all three changes: the resource file equals its backup, the track list
    // region is the builder's, and the library is its clean content.
    EXPECT_TRUE(testing::filesEqual(resources, game.path("CustomSoundtracks/backup/clean_res_file.backup")));
    EXPECT_EQ(testing::readFileRange(assets, game::TrackListOffset, game::TrackListLength),
              game.trackListRegion());
    EXPECT_EQ(readFileBytes(library), game.musicLibrary());
}

TEST(SoundtrackRestore, AFailedRestoreShowsItsErrorAndNoSuccessMessage) {
    testing::ScratchFolder scratch;
    // Without the track list backup, the restore fails, prints no success line and names the
    // missing backup.
    GameFolderBuilder::build(scratch.path(), GameFolderOptions{.trackListBackup = false});
    const auto result = runCliIn(scratch.path(), {"restore"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("clean_track_list.backup"), npos) << result.err;
}

TEST(SoundtrackDev, NewTrackAndFixWriteTheirFilesAndPrintNothing) {
    testing::ScratchFolder scratch;
    const auto game = GameFolderBuilder::build(scratch.path());
    const auto library = game.path(GameFolderBuilder::musicLibraryRelativePath().generic_string());

    const auto newTrack = runCliIn(scratch.path(), {"dev", "new-track"});
    ASSERT_EQ(newTrack.status, 0) << newTrack.err;
    EXPECT_EQ(newTrack.out + newTrack.err, "");
    // new-track writes a 51-byte template file and makes the library exactly 44 bytes longer.
    EXPECT_EQ(fs::file_size(game.path("my_new_track.txt")), 51U);
    EXPECT_EQ(readFileBytes(library).size(), game.musicLibrary().size() + 44);

    const auto fix = runCliIn(scratch.path(), {"dev", "fix"});
    ASSERT_EQ(fix.status, 0) << fix.err;
    // fix saves the library's first MusicLibraryHeadLength bytes, read after new-track changed it,
    // as music.mlib.bytes.clean.
    EXPECT_EQ(readFileBytes(game.path("music.mlib.bytes.clean")),
              readFileBytes(library).substr(0, game::MusicLibraryHeadLength));
}

TEST(SoundtrackDev, InsertTestWithoutTheTemplateFailsAndWritesNothing) {
    testing::ScratchFolder scratch;
    const auto game = GameFolderBuilder::build(scratch.path());
    // insert-test needs the my_new_track.txt template, so without it the error names that file and
    // no merged file is written.
    const auto result = runCliIn(scratch.path(), {"dev", "insert-test"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("my_new_track.txt"), npos) << result.err;
    EXPECT_FALSE(fs::exists(game.path("resources.assets.merged")));
}

}  // namespace
}  // namespace stm
