/*
 * Tests RestoreCleanState, which puts the game's files back from the clean backups and rebuilds
 * the editor's track list. install() points two clips into newly appended audio, appends an entry
 * to the music library and assigns a track in an EditorModel. The tests then restore and compare
 * each file with its backup or with the builder's clean bytes. The failing cases show the order:
 * the backups are checked first, then the track list region is written, then the library, then the
 * resource file is copied. The restore stops at the first error, leaves no new files in either
 * folder and does not rebuild the track list.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameDataTesting.h"
#include "ScriptedDialogs.h"
#include "gamedata/CleanState.h"
#include "gamedata/ClipTable.h"
#include "gamedata/GameFiles.h"
#include "platform/File.h"
#include "platform/IoFaults.h"

namespace stm {
namespace {

using testing::GameFolderTest;
using testing::readFileBytes;
using testing::readFileRange;

// These give the byte range in the asset file that holds the track list.
constexpr std::uint64_t kRegionStart = static_cast<std::uint64_t>(game::TrackListOffset);
constexpr std::size_t kRegionLength = static_cast<std::size_t>(game::TrackListLength);
// install() appends these 8000 bytes to the resource file; clips 3 and 40 are pointed into them.
const std::string kAppendedAudio(8000, 'A');
const std::string kLibraryEntry = "\x0A\x0C\x0A\x03new\x12\x05Extra";

class CleanRestoreTest : public GameFolderTest {
  public:
    // Changes the game's files as an installed soundtrack does, and assigns a track in the editor.
    void install() {
        const auto clean = static_cast<std::uint32_t>(game::CleanResFileSize);
        // Clip 3 covers bytes 0 to 5000 of the appended audio, and clip 40 covers bytes 5000 to
        // 8000. Together they fill all 8000 appended bytes.
        setClip(3, 5000, clean);
        setClip(40, 3000, clean + 5000);
        testing::appendToFile(resourceFile(), kAppendedAudio);
        testing::appendToFile(library(), kLibraryEntry);
        // installedRegion_ is read after the clip patches, so a restore that writes nothing can be
        // compared with it.
        installedRegion_ = assetsRegion();
        // The model is loaded from the clean track list and then given a track. A rebuild sets
        // that track back to "none".
        LoadCleanTrackList(folder(), model_);
        model_.ListBox2.set(3, "/music/a.ogg");
    }
    void setClip(int index, std::uint32_t size, std::uint32_t offset) {
        const auto& clip = game_.clips()[static_cast<std::size_t>(index)];
        testing::patchFile(assets(), static_cast<std::uint64_t>(clip.sizeFieldPos),
                           testing::wordBytes(size) + testing::wordBytes(offset));
    }

    bool resourceFileIsClean() const {
        // Only the length and the last 4096 bytes are compared with the builder's clean bytes, not
        // the whole file.
        return std::filesystem::file_size(resourceFile()) == game::CleanResFileSize &&
               readFileRange(resourceFile(), game::CleanResFileSize - 4096, 4096) ==
                   testing::cleanResourceBytes(game::CleanResFileSize - 4096, 4096);
    }
    bool resourceFileIsInstalled() const {
        // The installed state is the clean length plus 8000, with the appended audio right after
        // the clean end.
        return std::filesystem::file_size(resourceFile()) == game::CleanResFileSize + kAppendedAudio.size() &&
               readFileRange(resourceFile(), game::CleanResFileSize, kAppendedAudio.size()) == kAppendedAudio;
    }
    void expectTrackListRebuilt() const {
        // A rebuilt list holds 2 * ClipCount entries in ListBox3. A failed restore leaves
        // ClipCount, the number from install's own load.
        EXPECT_EQ(model_.TrackCount, game::ClipCount);
        EXPECT_EQ(model_.ListBox2.at(3), "none");
        EXPECT_EQ(model_.ListBox3.size(), 2U * game::ClipCount);
    }

    EditorModel model_;
    std::string installedRegion_;
};

TEST_F(CleanRestoreTest, PutsBackTheCleanFilesAndRebuildsTheTrackList) {
    build({.resourceFileBackup = true});
    // These snapshots around the region prove that the restore writes the region and nothing next
    // to it.
    const auto head = readFileRange(assets(), 0, 65536);
    const auto beforeRegion = readFileRange(assets(), kRegionStart - 4096, 4096);
    const auto afterRegion = readFileRange(assets(), kRegionStart + kRegionLength, 1 << 20);
    install();
    // The region must differ after install, so the equality after the restore shows that the
    // restore wrote it.
    ASSERT_NE(installedRegion_, game_.trackListRegion());
    const auto gameEntries = testing::entriesOf(game_.folder());
    const auto libraryEntries = testing::entriesOf(library().parent_path());

    RestoreCleanState(folder(), model_);

    EXPECT_EQ(std::filesystem::file_size(assets()), game_.assetsSize());
    EXPECT_EQ(assetsRegion(), readFileBytes(trackListBackup()));
    EXPECT_EQ(readFileRange(assets(), 0, 65536), head);
    EXPECT_EQ(readFileRange(assets(), kRegionStart - 4096, 4096), beforeRegion);
    EXPECT_EQ(readFileRange(assets(), kRegionStart + kRegionLength, 1 << 20), afterRegion);
    EXPECT_EQ(readFileBytes(library()), readFileBytes(libraryBackup()));
    EXPECT_TRUE(testing::filesEqual(resourceFile(), resourceBackup()));
    expectTrackListRebuilt();
    // The rebuilt table takes its field positions from the restored asset file, which match the
    // builder's clip layout.
    EXPECT_EQ(model_.TrackTable[3].SizeFieldPos, game_.clips()[3].sizeFieldPos);
    // Unchanged folder listings mean no temporary file was left behind.
    EXPECT_EQ(testing::entriesOf(game_.folder()), gameEntries);
    EXPECT_EQ(testing::entriesOf(library().parent_path()), libraryEntries);
}

TEST_F(CleanRestoreTest, UsesOnlyTheFirst2948BytesOfALongerTrackListBackup) {
    build({.resourceFileBackup = true});
    std::string backup = game_.trackListRegion();
    backup[4 + 8] = 'X';  // the last letter of the first name, "MainTitle"
    // The backup carries 100 extra bytes after the region, but only TrackListLength bytes of it
    // are written back.
    testing::writeFileBytes(trackListBackup(), backup + std::string(100, 'J'));
    const auto afterRegion = readFileRange(assets(), kRegionStart + kRegionLength, 100);
    install();

    RestoreCleanState(folder(), model_);

    EXPECT_EQ(assetsRegion(), backup);
    // The extra 'J' bytes never reach the asset file past the region.
    EXPECT_EQ(readFileRange(assets(), kRegionStart + kRegionLength, 100), afterRegion);
    // The rebuilt list reads the name from the restored region, so the changed letter shows up.
    EXPECT_EQ(model_.ListBox1.at(0), "MainTitlX");
}

TEST_F(CleanRestoreTest, AMissingLibraryOrResourceFileBackupLeavesThatFileAsItIs) {
    for (const bool libraryBackupMissing : {true, false}) {
        SCOPED_TRACE(libraryBackupMissing ? "no library backup" : "no resource file backup");
        // Exactly one backup is missing in each pass. The track list region is restored and the
        // list rebuilt either way, while the file without a backup keeps its installed bytes.
        build({.libraryBackup = !libraryBackupMissing, .resourceFileBackup = libraryBackupMissing});
        install();

        RestoreCleanState(folder(), model_);

        EXPECT_EQ(assetsRegion(), game_.trackListRegion());
        EXPECT_EQ(readFileBytes(library()),
                  game_.musicLibrary() + (libraryBackupMissing ? kLibraryEntry : std::string()));
        EXPECT_EQ(resourceFileIsClean(), libraryBackupMissing);
        EXPECT_EQ(resourceFileIsInstalled(), !libraryBackupMissing);
        expectTrackListRebuilt();
        // The model is reset, so the next pass starts without the rebuilt list.
        model_ = EditorModel();
    }
}

// What a failing restore leaves: the files it reached are restored, the rest untouched; no
// temporary file stays behind and the track list is not rebuilt.
TEST_F(CleanRestoreTest, ARefusedOrFailedRestoreStopsWhereItFailsWithAnError) {
    // Hold keeps an open file or an active fault alive until it is replaced after the restore.
    struct Hold {
        std::optional<platform::File> file;
        std::unique_ptr<platform::ScopedIoFault> fault;
    };
    enum Reached { Nothing, Region, RegionAndLibrary };
    const auto hold = [](const std::filesystem::path& path) {
        return Hold{platform::File::open(path, platform::OpenMode::Read), nullptr};
    };
    const auto fault = [](platform::ScopedIoFault::Limits limits) {
        return Hold{std::nullopt, std::make_unique<platform::ScopedIoFault>(limits)};
    };
    // Bytes the restore reads and writes before the resource file's copy: the region and the library.
    const std::uint64_t beforeResourceCopy =
        kRegionLength + static_cast<std::uint64_t>(game::MusicLibraryHeadLength);
    const struct {
        const char* what;
        std::function<Hold(CleanRestoreTest&)> prepare;
        std::string errorNames;
        Reached reached;
    } cases[] = {
        {"track list backup one byte short",
         [](CleanRestoreTest& t) {
             testing::writeFileBytes(t.trackListBackup(),
                                     t.game_.trackListRegion().substr(0, kRegionLength - 1));
             return Hold{};
         },
         "clean_track_list.backup\" holds 2947 bytes", Nothing},
        {"no track list backup",
         [](CleanRestoreTest& t) {
             std::filesystem::remove(t.trackListBackup());
             return Hold{};
         },
         "Cannot open file", Nothing},
        {"no asset file",
         [](CleanRestoreTest& t) {
             std::filesystem::remove(t.assets());
             return Hold{};
         },
         "resources.assets\". ", Nothing},
        {"resource file backup one byte short",
         [](CleanRestoreTest& t) {
             std::filesystem::resize_file(t.resourceBackup(), game::CleanResFileSize - 1);
             return Hold{};
         },
         "clean_res_file.backup\" is 88155335 bytes long", Nothing},
        {"resource file backup one byte long",
         [](CleanRestoreTest& t) {
             testing::appendToFile(t.resourceBackup(), "x");
             return Hold{};
         },
         "clean_res_file.backup\" is 88155337 bytes long", Nothing},
        {"library held by another program", [&](CleanRestoreTest& t) { return hold(t.library()); },
         "music.mlib.bytes\". ", Region},
        {"resource file held by another program", [&](CleanRestoreTest& t) { return hold(t.resourceFile()); },
         "resources.assets.resS\". ", RegionAndLibrary},
        {"full disk while copying the resource file",
         [&](CleanRestoreTest&) { return fault(testing::fullDiskAfter(beforeResourceCopy + 65536)); },
         "Stream write error", RegionAndLibrary},
        {"read error while copying the resource file",
         [&](CleanRestoreTest&) { return fault(testing::readErrorAfter(beforeResourceCopy + 65536)); },
         "Stream read error", RegionAndLibrary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model_ = EditorModel();
        build({.resourceFileBackup = true});
        install();
        // The Hold returned by prepare stays in held while the restore runs.
        auto held = c.prepare(*this);
        const auto gameEntries = testing::entriesOf(game_.folder());
        const auto libraryEntries = testing::entriesOf(library().parent_path());

        const std::string message = testing::errorOf([&] { RestoreCleanState(folder(), model_); });
        // Replacing held closes any held file and lifts any fault before the files are read back.
        held = Hold{};

        EXPECT_NE(message.find(c.errorNames), std::string::npos) << message;
        // The asset file is gone in the "no asset file" case, so its region cannot be read there.
        if (std::filesystem::exists(assets())) {
            EXPECT_EQ(assetsRegion(), c.reached == Nothing ? installedRegion_ : game_.trackListRegion());
        }
        EXPECT_EQ(readFileBytes(library()),
                  game_.musicLibrary() + (c.reached == RegionAndLibrary ? std::string() : kLibraryEntry));
        // Every failure leaves the resource file exactly as installed, even when its copy had
        // started.
        EXPECT_TRUE(resourceFileIsInstalled());
        // The assigned track survives and ListBox3 keeps its pre-restore size, so no rebuild took
        // place.
        EXPECT_EQ(model_.ListBox2.at(3), "/music/a.ogg");
        EXPECT_EQ(model_.ListBox3.size(), static_cast<std::size_t>(game::ClipCount));
        EXPECT_EQ(testing::entriesOf(game_.folder()), gameEntries);
        EXPECT_EQ(testing::entriesOf(library().parent_path()), libraryEntries);
    }
}

// Without the backups that the original ships, the program's own backups must make a restore work.
TEST_F(CleanRestoreTest, RestoresFromTheBackupsTakenAtStartUp) {
    build({.trackListBackup = false, .libraryBackup = false});
    testing::ScriptedDialogs dialogs;
    // The start-up takes the resource file, track list and library backups before install()
    // changes anything.
    ASSERT_TRUE(BackupCleanResFile(folder(), dialogs));
    install();

    RestoreCleanState(folder(), model_);

    // The restore then succeeds from those backups alone, and every file comes back clean.
    EXPECT_EQ(assetsRegion(), game_.trackListRegion());
    EXPECT_EQ(readFileBytes(library()), game_.musicLibrary());
    EXPECT_TRUE(resourceFileIsClean());
    EXPECT_TRUE(testing::filesEqual(resourceFile(), resourceBackup()));
    expectTrackListRebuilt();
}

}  // namespace
}  // namespace stm
