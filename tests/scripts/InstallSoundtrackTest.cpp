/*
 * Tests for installing a catalogued soundtrack. Each test builds a game folder with clean-state
 * backups in a scratch folder, writes soundtrack scripts, rereads the catalogue, selects one and
 * calls InstallSoundtrack. GameState snapshots the parts of the game files an install touches, so
 * two installs can be compared whole. dirty moves those files out of their clean state, and
 * expectClean checks them against the backups and the builder's clean copies. The cases are a
 * two-track install and its repeat, no selection, an empty script, a script deleted after
 * selection, and a missing backup that stops the install.
 */
#include <gtest/gtest.h>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "ScriptedDialogs.h"
#include "gamedata/CleanState.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "scripts/Catalogue.h"
#include "scripts/InstallSoundtrack.h"

namespace stm::testing {
namespace {

// Length of the clean resource file; appended audio starts at this offset.
constexpr std::uint64_t kClean = game::CleanResFileSize;

// The game's files as far as an install touches them: the resource file's length and what lies
// after its clean part, the music list region and the music library.
struct GameState {
    std::uint64_t resourceSize = 0;
    // Bytes past kClean, empty when the file is no longer than that.
    std::string appended;
    std::string region;
    std::string library;
    // The defaulted comparison lets one EXPECT_EQ compare whole snapshots of two installs.
    bool operator==(const GameState&) const = default;
};

class InstallSoundtrackTest : public ::testing::Test {
  protected:
    // The game folder is the scratch folder itself. resourceFileBackup makes the builder write the
    // backups that restores read.
    InstallSoundtrackTest()
        : game_(GameFolderBuilder::build(scratch_.path(), {.resourceFileBackup = true})),
          folder_(scratch_.path()) {}

    // Rereads the catalogue after writing each script, so the new soundtrack can be selected.
    void writeSoundtrack(const std::string& name, const std::vector<SoundtrackTrack>& tracks) {
        game_.writeSoundtrack(name, tracks);
        FindSoundtracks(folder_, &catalogue_);
    }

    // A name missing from the catalogue gives the index one past the last item; the assertion then
    // reports that name.
    void select(const std::string& name) {
        const auto& items = catalogue_.items();
        catalogue_.select(static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin()));
        ASSERT_TRUE(catalogue_.hasSelection()) << name;
    }

    bool install() { return InstallSoundtrack(folder_, catalogue_, model_, dialogs_); }

    std::filesystem::path resourceFile() const { return game_.path("resources.assets.resS"); }
    std::filesystem::path assets() const { return game_.path("resources.assets"); }

    GameState state() const {
        GameState s;
        s.resourceSize = std::filesystem::file_size(resourceFile());
        // The guard keeps the unsigned subtraction from wrapping when the file is at or below the
        // clean length.
        s.appended =
            s.resourceSize > kClean ? readFileRange(resourceFile(), kClean, s.resourceSize - kClean) : "";
        // The region is the fixed span of the assets file that holds the clips' size and offset
        // words.
        s.region = readFileRange(assets(), static_cast<std::uint64_t>(game::TrackListOffset),
                                 static_cast<std::size_t>(game::TrackListLength));
        s.library = readFileBytes(game_.path(GameFolderBuilder::musicLibraryRelativePath().string()));
        return s;
    }

    // Puts the game's files out of their clean state the way an install does, without one.
    void dirty() const {
        // Ten extra bytes and a changed music library mimic an earlier install, so a test can tell
        // whether a restore ran.
        std::filesystem::resize_file(resourceFile(), kClean + 10);
        writeFileBytes(game_.path(GameFolderBuilder::musicLibraryRelativePath().string()), "changed");
    }

    void expectClean() const {
        // The resource file is compared with its backup byte for byte; the region and library are
        // compared with the builder's clean copies.
        EXPECT_TRUE(filesEqual(resourceFile(), game_.path("CustomSoundtracks/backup/clean_res_file.backup")));
        const auto now = state();
        EXPECT_EQ(now.region, game_.trackListRegion());
        EXPECT_EQ(now.library, game_.musicLibrary());
    }

    ScratchFolder scratch_;
    GameFolderBuilder game_;
    ProgramFolder folder_;
    ListModel catalogue_;
    EditorModel model_;
    ScriptedDialogs dialogs_;
};

TEST_F(InstallSoundtrackTest, InstallsTheComposersTwoTrackScript) {
    const std::string a(70001, 'A');
    const std::string b = "B-audio";
    // The script is written with B listed first. A's 70001 bytes must still land at kClean, and
    // B's right after, at kClean + 70001.
    const int trackA = 12, trackB = 40;  // A first in the script: the composer writes track order
    writeSoundtrack("Night", {{trackB, "b.ogg", b}, {trackA, "a.ogg", a}});
    select("Night");
    // This unsaved editor assignment must not reach the install; the restore rebuilds the list
    // with every row at "none".
    model_.ListBox2.add("C:\\music\\unsaved.ogg");  // an assignment the editor did not save

    ASSERT_TRUE(install());
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    const auto& message = dialogs_.shown()[0];
    EXPECT_EQ(message.text, "Custom Soundtrack has been installed.");
    EXPECT_EQ(message.caption, "Soundtrack Installed");
    EXPECT_EQ(message.icon, platform::Icon::Information);
    EXPECT_EQ(message.buttons, platform::Buttons::Ok);
    EXPECT_EQ(message.owner, platform::Owner::Manager);

    const auto installed = state();
    EXPECT_EQ(installed.resourceSize, kClean + a.size() + b.size());
    EXPECT_EQ(installed.appended, a + b);
    // The first and last 4096 clean bytes are unchanged, so the audio was appended rather than
    // written over clean data.
    EXPECT_EQ(readFileRange(resourceFile(), 0, 4096), cleanResourceBytes(0, 4096));
    EXPECT_EQ(readFileRange(resourceFile(), kClean - 4096, 4096), cleanResourceBytes(kClean - 4096, 4096));
    const auto& clipA = game_.clips()[trackA];
    const auto& clipB = game_.clips()[trackB];
    EXPECT_EQ(readWord(assets(), static_cast<std::uint64_t>(clipA.offsetFieldPos)), kClean);
    EXPECT_EQ(readWord(assets(), static_cast<std::uint64_t>(clipA.sizeFieldPos)), a.size());
    EXPECT_EQ(readWord(assets(), static_cast<std::uint64_t>(clipB.offsetFieldPos)), kClean + a.size());
    EXPECT_EQ(readWord(assets(), static_cast<std::uint64_t>(clipB.sizeFieldPos)), b.size());
    // Every other clip keeps its clean words.
    std::string expectedRegion = game_.trackListRegion();
    // Builds the expected region by writing each changed word into the clean copy, least
    // significant byte first. Byte i of the value goes at the field's position minus
    // TrackListOffset plus i.
    for (const auto& [clip, offset, size] :
         {std::tuple{clipA, kClean, a.size()}, {clipB, kClean + a.size(), b.size()}}) {
        for (const auto& [pos, value] : {std::pair{clip.sizeFieldPos, size}, {clip.offsetFieldPos, offset}}) {
            for (int i = 0; i < 4; ++i) {
                expectedRegion[static_cast<std::size_t>(pos - game::TrackListOffset + i)] =
                    static_cast<char>((value >> (8 * i)) & 0xFF);
            }
        }
    }
    EXPECT_EQ(installed.region, expectedRegion);
    // The restore rebuilt the editor's track list with every track unassigned.
    EXPECT_EQ(model_.TrackCount, game::ClipCount);
    EXPECT_EQ(model_.ListBox2.items(), std::vector<std::string>(game::ClipCount, "none"));

    // The install starts from the clean state, so a second one gives the same files.
    dialogs_.forget();
    // The install restores first, so a second run appends nothing twice: the length stays kClean +
    // 70001 + 7.
    ASSERT_TRUE(install());
    EXPECT_EQ(state(), installed);
    EXPECT_EQ(dialogs_.shown().size(), 1u);

    // Restoring after an install must bring back exactly the backed-up files.
    RestoreCleanState(folder_, model_);
    expectClean();
}

// Without a selection the install returns false, performs no restore (the dirty files stay as they
// were) and shows no dialog.
TEST_F(InstallSoundtrackTest, DoesNothingWithoutASelection) {
    writeSoundtrack("Night", {{3, "a.ogg", "A"}});
    dirty();
    const auto before = state();
    EXPECT_FALSE(install());
    EXPECT_EQ(state(), before) << "nothing restored";
    EXPECT_TRUE(dialogs_.shown().empty());
}

// An empty script still gets the restore and the success message, leaving the files clean.
TEST_F(InstallSoundtrackTest, AnEmptyScriptLeavesTheCleanStateAndSucceeds) {
    writeSoundtrack("Night", {{3, "a.ogg", "A"}});
    writeFileBytes(game_.path("CustomSoundtracks/Empty.tracks"), "");
    FindSoundtracks(folder_, &catalogue_);
    dirty();
    select("Empty");
    ASSERT_TRUE(install());
    expectClean();
    EXPECT_EQ(dialogs_.shown().size(), 1u);
}

// The restore runs before the script is read, so the missing script throws only after the files
// are clean. TrackCount shows the track list was rebuilt, and no success message appears.
TEST_F(InstallSoundtrackTest, ADeletedScriptFailsAfterTheRestoreWithoutTheMessage) {
    writeSoundtrack("Night", {{3, "a.ogg", "A"}});
    select("Night");
    dirty();
    std::filesystem::remove(game_.path("CustomSoundtracks/Night.tracks"));
    try {
        install();
        ADD_FAILURE() << "installed a deleted script";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The specified file was not found");
    }
    expectClean();
    EXPECT_EQ(model_.TrackCount, game::ClipCount);
    EXPECT_TRUE(dialogs_.shown().empty());
}

// With the track list backup removed, the restore throws. The resource file keeps its clean
// length, so the script's append never ran.
TEST_F(InstallSoundtrackTest, AFailedRestoreStopsTheInstallBeforeTheScript) {
    writeSoundtrack("Night", {{3, "a.ogg", "A"}});
    select("Night");
    std::filesystem::remove(game_.path("CustomSoundtracks/backup/clean_track_list.backup"));
    EXPECT_THROW(install(), Error);
    EXPECT_EQ(std::filesystem::file_size(resourceFile()), kClean) << "the script ran";
    EXPECT_TRUE(dialogs_.shown().empty());
}

}  // namespace
}  // namespace stm::testing
