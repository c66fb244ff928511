// The save and install commands in-process: how TRACK=FILE assignments reach the editor's
// operations, and which requests are refused before anything is written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliTesting.h"
#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "gamedata/GameFiles.h"
#include "platform/PathText.h"
#include "platform/TextCodePage.h"

namespace stm {
namespace {

namespace fs = std::filesystem;
using testing::GameFolderBuilder;
using testing::readFileBytes;
using testing::runCliIn;
using testing::writeFileBytes;

constexpr auto npos = std::string::npos;
// The exact text a successful save prints, its backslash included.
constexpr const char* kSavedMessage =
    "Your custom soundtrack has been saved inside CustomSoundtracks\\ folder.\n"
    "It should be available for install in the main list.\n";

std::string text(const fs::path& path) {
    return platform::pathToUtf8(path);
}

// Three OGG-like files, two of them named first.ogg in different folders, let a test tell which
// source a saved copy came from.
class SaveCommand : public ::testing::Test {
  protected:
    SaveCommand() : game(GameFolderBuilder::build(scratch / "game")) {
        writeFileBytes(scratch / "audio" / "first.ogg", "OggS first");
        writeFileBytes(scratch / "audio" / "second.ogg", "OggS second, a little longer");
        writeFileBytes(scratch / "other" / "first.ogg", "OggS the other first");
    }

    fs::path soundtracks() const { return game.path("CustomSoundtracks"); }

    testing::ScratchFolder scratch;
    GameFolderBuilder game;
};

TEST_F(SaveCommand, AssignsByIndexOrListedNameAndSavesWhatTheEditorWouldSave) {
    // Track 12's name, turned from its Latin-1 bytes into the UTF-8 a command line carries.
    const std::string cafe = platform::latin1ToUtf8(game.clips()[12].nameBytes);  // a name beyond ASCII
    const auto result =
        runCliIn(game.folder(), {"save", "Night Mix", "4=" + text(scratch / "other" / "first.ogg"),
                                 cafe + "=" + text(scratch / "audio" / "second.ogg"),
                                 "4=" + text(scratch / "audio" / "first.ogg")});
    ASSERT_EQ(result.status, 0) << result.err;
    // Only the save speaks: the assignments' confirmations stay off the terminal.
    EXPECT_EQ(result.out, kSavedMessage);
    EXPECT_EQ(result.err, "");
    // The later assignment of track 4 replaced the earlier one, as a second "Replace" does.
    EXPECT_EQ(readFileBytes(soundtracks() / "Night Mix.tracks"),
              game.soundtrackScript("Night Mix", {{4, "first.ogg", ""}, {12, "second.ogg", ""}}));
    // The copy holds audio/first.ogg's bytes, not other/first.ogg's, so the later assignment won.
    EXPECT_EQ(readFileBytes(soundtracks() / "Night Mix" / "first.ogg"), "OggS first");
    EXPECT_EQ(readFileBytes(soundtracks() / "Night Mix" / "second.ogg"), "OggS second, a little longer");
}

TEST_F(SaveCommand, ASaveWithNoAssignmentWritesAnEmptyScript) {
    const auto result = runCliIn(game.folder(), {"save", "Silence"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kSavedMessage);
    // With no assignment the script is empty but the soundtrack's folder is still created.
    EXPECT_EQ(readFileBytes(soundtracks() / "Silence.tracks"), "");
    EXPECT_TRUE(fs::is_directory(soundtracks() / "Silence"));
}

TEST_F(SaveCommand, ARefusedSaveExitsOneWithTheReasonAndCreatesNothing) {
    const std::string audio = text(scratch / "audio" / "first.ogg");
    // Refused cases: an empty name, a missing file, a folder given as FILE, an empty FILE, an
    // index past 60 and an unknown track name; none may leave Mix.tracks, the Mix folder or the
    // ".tracks" an empty name would produce.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"save", "", "3=" + audio},
         "Please select a name for your soundtrack, usually the same as your mod.\n"},
        {{"save", "Mix", "3=" + text(scratch / "audio" / "missing.ogg")},
         "Please load a valid ogg file and select a track to replace.\n"},
        {{"save", "Mix", "3=" + text(scratch / "audio")},
         "Please load a valid ogg file and select a track to replace.\n"},
        {{"save", "Mix", "3=" + audio, "7="},
         "Please load a valid ogg file and select a track to replace.\n"},
        {{"save", "Mix", "61=" + audio}, "There is no track 61: the tracks are numbered 0 to 60.\n"},
        {{"save", "Mix", "Nowhere_Theme=" + audio}, "There is no track named \"Nowhere_Theme\"\n"},
    };
    for (const auto& test : cases) {
        // Failures are labelled with the case's last argument.
        SCOPED_TRACE(test.arguments.back());
        const auto result = runCliIn(game.folder(), test.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, test.error);
        EXPECT_FALSE(fs::exists(soundtracks() / "Mix.tracks"));
        EXPECT_FALSE(fs::exists(soundtracks() / "Mix"));
        EXPECT_FALSE(fs::exists(soundtracks() / ".tracks"));
    }
}

TEST_F(SaveCommand, ARelativeFileIsTakenFromTheWorkingFolderAndSavedWithItsFullPathsFileName) {
    // The tool is not told where it runs from, so the working folder is the only base a relative
    // FILE can have; the game folder would be a surprise.
    const auto before = fs::current_path();
    fs::current_path(scratch / "audio");
    const auto result = runCliIn(game.folder(), {"save", "Here", "0=second.ogg"});
    // The working folder is put back before any ASSERT, which would otherwise return early and
    // leave it changed for later tests.
    fs::current_path(before);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFileBytes(soundtracks() / "Here" / "second.ogg"), "OggS second, a little longer");
}

TEST(InstallCommand, AnUnknownNameFailsBeforeTheGameIsTouched) {
    testing::ScratchFolder scratch;
    // A resource file backup is present, and 16 bytes ("installed before") are appended to the
    // resource file so an unwanted restore or install would change its size.
    const auto game = GameFolderBuilder::build(scratch.path(), {.resourceFileBackup = true});
    game.writeSoundtrack("Known", {{0, "a.ogg", "OggS a"}});
    const auto resources = game.path("resources.assets.resS");
    {
        std::ofstream file(resources, std::ios::binary | std::ios::app);
        file << "installed before";
    }
    // "known" differs from the saved "Known" only in case, and the command refuses it.
    const auto result = runCliIn(scratch.path(), {"install", "known"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("There is no soundtrack \"known\""), npos) << result.err;
    // The resource file still has its 16 extra bytes, so the game files were left alone.
    EXPECT_EQ(fs::file_size(resources), game::CleanResFileSize + 16);
}

}  // namespace
}  // namespace stm
