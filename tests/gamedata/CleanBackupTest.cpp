/*
 * Tests the start-up backup of the clean resource file (BackupCleanResFile) and TakeCleanBackups,
 * which reports an outcome per game file plus a list of failure messages. Each test builds a game
 * folder through GameFolderTest, changes it, runs the start-up with scripted dialogs, and checks
 * the backup folder's entries and any question that was shown. A resource file of the wrong length
 * gets a Yes/No question and is not copied. A missing backup folder makes every outcome
 * NoBackupFolder. I/O faults show that a failed copy leaves no backup behind and that a later
 * fault-free start takes it.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameDataTesting.h"
#include "ScriptedDialogs.h"
#include "gamedata/CleanState.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/IoFaults.h"

namespace stm {
namespace {

using platform::Answer;
using testing::GameFolderTest;

// startUp runs BackupCleanResFile with the fixture's scripted dialogs, so a test can queue answers
// and read back every question shown.
class CleanBackupTest : public GameFolderTest {
  public:
    bool startUp() { return BackupCleanResFile(folder(), dialogs_); }
    // The backup folder as the game folder ships it: only the two backups that come with the program.
    std::set<std::string> shippedBackups() const {
        // This is the expected folder content whenever the start-up copies nothing new.
        return {"clean_editor_strings.backup", "clean_track_list.backup"};
    }
    // dialogs_ lasts for the whole test, so questions from several startUp calls accumulate until
    // forget() is called.
    testing::ScriptedDialogs dialogs_;
};

TEST_F(CleanBackupTest, CopiesACleanResourceFileOnceWithoutAsking) {
    build();
    EXPECT_TRUE(startUp());
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_TRUE(testing::filesEqual(resourceFile(), resourceBackup()));
    auto expected = shippedBackups();
    expected.insert("clean_res_file.backup");
    EXPECT_EQ(testing::entriesOf(backupFolder()), expected);

    // The second check reports AlreadyThere, so the copy is taken once and never repeated.
    EXPECT_EQ(TakeCleanBackups(folder()).resourceFile, BackupOutcome::AlreadyThere);
}

TEST_F(CleanBackupTest, AnExistingBackupLeavesTheResourceFileUnopenedAndNothingAsked) {
    // Each case would make an open throw, or a size check ask, if the resource file were looked
    // at. With a backup already present, startUp must succeed and stay silent.
    const struct {
        const char* what;
        std::function<std::optional<platform::File>(CleanBackupTest&)> prepare;
    } cases[] = {
        {"resource file held by another program",
         [](CleanBackupTest& t) { return platform::File::open(t.resourceFile(), platform::OpenMode::Read); }},
        {"resource file not clean",
         [](CleanBackupTest& t) {
             testing::appendToFile(t.resourceFile(), "x");
             return std::optional<platform::File>();
         }},
        {"no resource file",
         [](CleanBackupTest& t) {
             std::filesystem::remove(t.resourceFile());
             return std::optional<platform::File>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build({.resourceFileBackup = true});
        // held keeps the read handle open until the end of the iteration. The first case returns
        // one, so the resource file stays in use while startUp runs; the other cases return an
        // empty optional.
        const auto held = c.prepare(*this);
        EXPECT_TRUE(startUp());  // an open would throw, a size check would ask unanswered
        EXPECT_TRUE(dialogs_.shown().empty());
    }
}

TEST_F(CleanBackupTest, AResourceFileOfAnyOtherLengthIsQuestionedAndNotCopied) {
    // The deltas are one byte short, one byte long, and 2^32 bytes long. The last length equals
    // the clean size in its low 32 bits, so only a full-width comparison refuses it.
    const std::int64_t deltas[] = {-1, 1, std::int64_t{1} << 32};
    for (const auto delta : deltas) {
        SCOPED_TRACE(delta);
        build();
        // Sparse, so that the file 4 GiB longer takes no room.
        testing::writeSparseFile(resourceFile(), static_cast<std::uint64_t>(game::CleanResFileSize + delta),
                                 {});
        // forget() drops the previous case's question. The queued Yes lets startUp continue and
        // return true.
        dialogs_.forget();
        dialogs_.answerNext(Answer::Yes);

        EXPECT_TRUE(startUp());
        // Exactly one question is shown. Answering Yes continues the start-up but copies nothing.
        ASSERT_EQ(dialogs_.shown().size(), 1U);
        const auto& question = dialogs_.shown()[0];
        EXPECT_EQ(question.owner, platform::Owner::Editor);
        EXPECT_EQ(question.text,
                  "Couldn't find a clean resources.assets.resS file for backup.\r\nContinue anyway?");
        EXPECT_EQ(question.caption, "Error");
        EXPECT_EQ(question.icon, platform::Icon::Error);
        EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(testing::entriesOf(backupFolder()), shippedBackups());
    }
}

TEST_F(CleanBackupTest, AnsweringNoEndsTheStartUp) {
    build({.resourceFileSizeDelta = 1});
    dialogs_.answerNext(Answer::No);
    // Answering No makes startUp return false, and no resource backup is written.
    EXPECT_FALSE(startUp());
    EXPECT_EQ(dialogs_.shown().size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(resourceBackup()));
}

TEST_F(CleanBackupTest, WithoutABackupFolderNothingIsCopiedOrSaidAtEveryStart) {
    build({.backupFolder = false});
    // Two starts in a row both ask nothing, and neither creates the backup folder.
    EXPECT_TRUE(startUp());
    EXPECT_TRUE(startUp());
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_FALSE(std::filesystem::exists(backupFolder()));
    // Without a backup folder, all three files report NoBackupFolder.
    const auto backups = TakeCleanBackups(folder());
    EXPECT_EQ(backups.resourceFile, BackupOutcome::NoBackupFolder);
    EXPECT_EQ(backups.trackList, BackupOutcome::NoBackupFolder);
    EXPECT_EQ(backups.musicLibrary, BackupOutcome::NoBackupFolder);
}

TEST_F(CleanBackupTest, AMissingResourceFileIsReportedAndNothingIsCopied) {
    build({.resourceFile = false});
    const std::string message = testing::errorOf([&] { startUp(); });
    // The quoted path starts with the game folder and, checked next, ends in
    // resources.assets.resS.
    EXPECT_EQ(message.rfind("Cannot open file \"" + game_.folder().string(), 0), 0U) << message;
    EXPECT_NE(message.find("resources.assets.resS\""), std::string::npos) << message;
    EXPECT_EQ(testing::entriesOf(backupFolder()), shippedBackups());
}

TEST_F(CleanBackupTest, AFailedCopyIsReportedLeavesNoBackupAndTheNextStartTakesIt) {
    const struct {
        const char* what;
        // Both faults trigger after 64 KiB, so the copy has already started when it fails.
        platform::ScopedIoFault::Limits fault;
        const char* reason;
    } cases[] = {
        {"full disk", testing::fullDiskAfter(64 * 1024), "Stream write error"},
        {"read error", testing::readErrorAfter(64 * 1024), "Stream read error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        std::string message;
        {
            platform::ScopedIoFault fault(c.fault);
            message = testing::errorOf([&] { startUp(); });
        }
        // The message names the backup file and the fault's reason. No question is asked, and the
        // partial copy is gone from the folder.
        EXPECT_NE(message.find("clean_res_file.backup"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_TRUE(dialogs_.shown().empty());
        EXPECT_EQ(testing::entriesOf(backupFolder()), shippedBackups());

        // A later start finds no backup and takes the copy again, this time whole.
        EXPECT_TRUE(startUp());
        EXPECT_TRUE(testing::filesEqual(resourceFile(), resourceBackup()));
        std::filesystem::remove(resourceBackup());
    }
}

// The two backups that the program ships in the original cannot ship here: they are taken from
// the game's own files while those are clean.
TEST_F(CleanBackupTest, TakesTheMissingTrackListAndLibraryBackupsOfACleanGame) {
    // Neither backup exists at build time, so the start-up must take them. The track list backup
    // matches the clean track list region, and the library backup matches the music library.
    build({.trackListBackup = false, .libraryBackup = false});
    EXPECT_TRUE(startUp());
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_EQ(testing::readFileBytes(trackListBackup()), game_.trackListRegion());
    EXPECT_EQ(testing::readFileBytes(libraryBackup()), game_.musicLibrary());
    EXPECT_EQ(testing::entriesOf(backupFolder()),
              (std::set<std::string>{"clean_editor_strings.backup", "clean_res_file.backup",
                                     "clean_track_list.backup"}));
}

TEST_F(CleanBackupTest, TakesNothingFromAGameFileThatIsNotClean) {
    // markerPos is 16 bytes before a clip's size field.
    const auto markerPos = [](const testing::ClipLayout& clip) {
        return static_cast<std::uint64_t>(clip.sizeFieldPos - 16);
    };
    // setClip writes the size word and then the offset word, starting at the clip's size field.
    const auto setClip = [](CleanBackupTest& t, int index, std::uint32_t size, std::uint32_t offset) {
        const auto& clip = t.game_.clips()[static_cast<std::size_t>(index)];
        testing::patchFile(t.assets(), static_cast<std::uint64_t>(clip.sizeFieldPos),
                           testing::wordBytes(size) + testing::wordBytes(offset));
    };
    const std::uint32_t clean = static_cast<std::uint32_t>(game::CleanResFileSize);
    const struct {
        const char* what;
        std::function<void(CleanBackupTest&)> change;
        BackupOutcome trackList;
        BackupOutcome musicLibrary;
    } cases[] = {
        {"a clip pointing at appended audio", [&](CleanBackupTest& t) { setClip(t, 5, 1000, clean); },
         BackupOutcome::NotClean, BackupOutcome::Taken},
        {"a clip reaching one byte past the clean file",
         [&](CleanBackupTest& t) { setClip(t, 40, 1001, clean - 1000); }, BackupOutcome::NotClean,
         BackupOutcome::Taken},
        {"a clip ending with the clean file", [&](CleanBackupTest& t) { setClip(t, 40, 1000, clean - 1000); },
         BackupOutcome::Taken, BackupOutcome::Taken},
        {"the last record running past the region",
         [&](CleanBackupTest& t) {
             // This one byte, four bytes past clip 60's marker, is what makes the last record run
             // past the region.
             testing::patchFile(t.assets(), markerPos(t.game_.clips()[60]) + 4, "\x0F");
         },
         BackupOutcome::NotClean, BackupOutcome::Taken},
        {"a library one byte longer", [](CleanBackupTest& t) { testing::appendToFile(t.library(), "x"); },
         BackupOutcome::Taken, BackupOutcome::NotClean},
        {"a library one byte shorter",
         [](CleanBackupTest& t) {
             std::filesystem::resize_file(t.library(),
                                          static_cast<std::uintmax_t>(game::MusicLibraryHeadLength - 1));
         },
         BackupOutcome::Taken, BackupOutcome::NotClean},
        {"no library", [](CleanBackupTest& t) { std::filesystem::remove(t.library()); }, BackupOutcome::Taken,
         BackupOutcome::NotClean},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The resource backup already exists, so only the track list and library backups are at
        // stake.
        build({.trackListBackup = false, .libraryBackup = false, .resourceFileBackup = true});
        c.change(*this);
        const auto backups = TakeCleanBackups(folder());
        EXPECT_EQ(backups.trackList, c.trackList);
        EXPECT_EQ(backups.musicLibrary, c.musicLibrary);
        // A file that is not clean is not a failure. Its backup is simply not taken, so each
        // backup file exists exactly when its outcome is Taken.
        EXPECT_TRUE(backups.failures.empty());
        EXPECT_EQ(std::filesystem::exists(trackListBackup()), c.trackList == BackupOutcome::Taken);
        EXPECT_EQ(std::filesystem::exists(libraryBackup()), c.musicLibrary == BackupOutcome::Taken);
    }
}

TEST_F(CleanBackupTest, ATrackListBackupThatCannotBeTakenIsReportedAndLeavesNothing) {
    const struct {
        const char* what;
        bool holdAssets;
        platform::ScopedIoFault::Limits fault;
        const char* reason;
    } cases[] = {
        {"asset file held by another program", true, {}, "Cannot open file"},
        {"full disk", false, testing::fullDiskAfter(100), "Stream write error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build({.trackListBackup = false, .resourceFileBackup = true});
        // When filled, held keeps the asset file open read-only through both calls below.
        std::optional<platform::File> held;
        if (c.holdAssets) {
            held = platform::File::open(assets(), platform::OpenMode::Read);
        }
        CleanBackups backups;
        std::string message;
        {
            // Both TakeCleanBackups and startUp run under the same fault. The start-up's error
            // must equal the message that TakeCleanBackups recorded.
            platform::ScopedIoFault fault(c.fault);
            backups = TakeCleanBackups(folder());
            message = testing::errorOf([&] { startUp(); });
        }
        EXPECT_EQ(backups.trackList, BackupOutcome::Failed);
        ASSERT_EQ(backups.failures.size(), 1U);
        EXPECT_EQ(message, backups.failures[0]);
        EXPECT_NE(message.find("clean_track_list.backup"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // The failed track list backup leaves no file behind; only the two backups that exist at
        // build time remain.
        EXPECT_EQ(testing::entriesOf(backupFolder()),
                  (std::set<std::string>{"clean_editor_strings.backup", "clean_res_file.backup"}));
    }
}

}  // namespace
}  // namespace stm
