/*
 * Takes and restores the clean-state backups of the game's files. The three backup helpers each
 * check, in their own order, whether the backup is already there, whether the backup folder exists
 * and whether the game file is clean. Each reports an outcome and puts the text of a failed copy
 * in the shared failures list. TakeCleanBackups runs them in turn, and BackupCleanResFile adds the
 * not-clean question and turns the failures into one error. RestoreCleanState writes the backups
 * back and reloads the track list into the model.
 */
#include "gamedata/CleanState.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "gamedata/ClipRecordReader.h"
#include "gamedata/ClipTable.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace stm {

namespace {

namespace names = game::names;
using platform::File;
using platform::OpenMode;

constexpr std::string_view kNotCleanQuestion =
    "Couldn't find a clean resources.assets.resS file for backup.\r\nContinue anyway?";

std::string quoted(const std::filesystem::path& path) {
    return "\"" + platform::pathToUtf8(path) + "\"";
}

// The folder's name ends with a separator, so only a folder of that name counts.
bool backupFolderExists(const ProgramFolder& folder) {
    return platform::fileExists(folder.join(names::BackupFolder));
}

// Writes `bytes` as the whole of `target`: into a temporary file beside it, renamed over it when
// complete, so that `target` never holds part of them.
void writeWholeFile(const std::filesystem::path& target, std::string_view bytes) {
    const auto temporary = platform::temporarySibling(target);
    try {
        File file = File::open(temporary, OpenMode::Create);
        file.writeAll(bytes.data(), bytes.size());
        // Flushed to disk before the rename, so the target's name never points at bytes not yet
        // stored. Any failure, the rename's included, removes the temporary and rethrows.
        file.flushToDisk();
        file.close();
        platform::renameReplacing(temporary, target);
    } catch (...) {
        platform::removeFile(temporary);
        throw;
    }
}

// The music list region of resources.assets when it is clean: its 61 records lie inside it and
// none points at audio past the clean resource file (an installed soundtrack points clips at
// audio appended after it). std::nullopt otherwise.
std::optional<std::string> cleanTrackListRegion(const ProgramFolder& folder) {
    File assets = File::open(folder.join(names::ResourcesAssets), OpenMode::Read);
    std::string region(static_cast<std::size_t>(game::TrackListLength), '\0');
    assets.seek(static_cast<std::uint64_t>(game::TrackListOffset));
    // A file too short to hold the region cannot be clean: nullopt rather than an error.
    if (assets.read(region.data(), region.size()) != region.size()) {
        return std::nullopt;
    }
    assets.close();

    // The scan reads only the copied region, so a record that runs past its end finds no bytes and
    // fails.
    AssetBytes bytes(region, game::TrackListOffset);
    std::int64_t position = game::TrackListOffset;
    for (int i = 0; i < game::ClipCount; ++i) {
        const auto clip = scanClipRecord(bytes, position);
        if (!clip) {
            return std::nullopt;
        }
        const auto size = bytes.wordAt(clip->sizeFieldPos());
        const auto offset = bytes.wordAt(clip->offsetFieldPos());
        // The sum is taken in 64 bits, so two large words cannot wrap around to a small total and
        // pass as clean.
        if (!size || !offset || std::uint64_t{*size} + *offset > game::CleanResFileSize) {
            return std::nullopt;
        }
        // The next record begins where the scan says, after any zero filler word.
        position = clip->next;
    }
    return region;
}

void noteFailure(std::vector<std::string>& failures, const std::filesystem::path& backup,
                 const Error& error) {
    failures.push_back("Cannot take the backup " + quoted(backup) + ". " + error.what());
}

BackupOutcome backUpResourceFile(const ProgramFolder& folder, std::vector<std::string>& failures) {
    const auto backup = folder.join(names::CleanResFileBackup);
    if (platform::fileExists(backup)) {
        return BackupOutcome::AlreadyThere;
    }
    const auto resourceFile = folder.join(names::ResourcesAssetsResS);
    // Opened rather than measured by name, so a file that another program holds is reported.
    const std::uint64_t size = File::open(resourceFile, OpenMode::Read).size();
    if (size != game::CleanResFileSize) {
        // Checked before the backup folder. A resource file that is not clean is therefore
        // NotClean even where no backup folder exists, and the start-up question still comes up.
        return BackupOutcome::NotClean;
    }
    if (!backupFolderExists(folder)) {
        return BackupOutcome::NoBackupFolder;
    }
    try {
        platform::replaceByCopy(resourceFile, backup, game::CleanResFileSize);
        return BackupOutcome::Taken;
    } catch (const Error& error) {
        noteFailure(failures, backup, error);
        return BackupOutcome::Failed;
    }
}

BackupOutcome backUpTrackList(const ProgramFolder& folder, std::vector<std::string>& failures) {
    const auto backup = folder.join(names::CleanTrackListBackup);
    if (platform::fileExists(backup)) {
        return BackupOutcome::AlreadyThere;
    }
    if (!backupFolderExists(folder)) {
        return BackupOutcome::NoBackupFolder;
    }
    try {
        // The region is read inside the try, so a resources.assets that cannot be opened becomes a
        // reported failure here rather than an exception.
        const auto region = cleanTrackListRegion(folder);
        if (!region) {
            return BackupOutcome::NotClean;
        }
        writeWholeFile(backup, *region);
        return BackupOutcome::Taken;
    } catch (const Error& error) {
        noteFailure(failures, backup, error);
        return BackupOutcome::Failed;
    }
}

BackupOutcome backUpMusicLibrary(const ProgramFolder& folder, std::vector<std::string>& failures) {
    const auto backup = folder.join(names::CleanEditorStringsBackup);
    if (platform::fileExists(backup)) {
        return BackupOutcome::AlreadyThere;
    }
    if (!backupFolderExists(folder)) {
        return BackupOutcome::NoBackupFolder;
    }
    const auto library = folder.join(names::MusicLibrary);
    const auto cleanLength = static_cast<std::uint64_t>(game::MusicLibraryHeadLength);
    // A library of any other length counts as not clean, even one longer than the clean head.
    if (platform::fileSize(library) != cleanLength) {
        return BackupOutcome::NotClean;
    }
    try {
        platform::replaceByCopy(library, backup, cleanLength);
        return BackupOutcome::Taken;
    } catch (const Error& error) {
        noteFailure(failures, backup, error);
        return BackupOutcome::Failed;
    }
}

// Reads the clean music list region from the track list backup, whose bytes after the first
// 2948 are not used.
std::string readTrackListBackup(const std::filesystem::path& path) {
    File backup = File::open(path, OpenMode::Read);
    std::string region(static_cast<std::size_t>(game::TrackListLength), '\0');
    // A longer backup is read only up to TrackListLength. A shorter one returns fewer bytes and is
    // refused below.
    const std::size_t got = backup.read(region.data(), region.size());
    if (got != region.size()) {
        throw Error("The backup " + quoted(path) + " holds " + std::to_string(got) +
                    " bytes, fewer than the " + std::to_string(game::TrackListLength) +
                    " bytes of the music list");
    }
    return region;
}

}  // namespace

CleanBackups TakeCleanBackups(const ProgramFolder& folder) {
    CleanBackups backups;
    // The resource file goes first, so when it cannot be opened the exception leaves before either
    // other backup is written.
    backups.resourceFile = backUpResourceFile(folder, backups.failures);
    backups.trackList = backUpTrackList(folder, backups.failures);
    backups.musicLibrary = backUpMusicLibrary(folder, backups.failures);
    return backups;
}

bool BackupCleanResFile(const ProgramFolder& folder, platform::Dialogs& dialogs) {
    const CleanBackups backups = TakeCleanBackups(folder);
    // Only a resource file that is not clean asks the question; a NotClean track list or library
    // passes silently.
    if (backups.resourceFile == BackupOutcome::NotClean) {
        const platform::Message question{platform::Owner::Editor, std::string(kNotCleanQuestion), "Error",
                                         platform::Icon::Error, platform::Buttons::YesNo};
        if (dialogs.showMessage(question) == platform::Answer::No) {
            return false;
        }
    }
    // Reached after a Yes too: failed copies are reported even when the user chose to go on. They
    // are joined with CR LF, so failures "A" and "B" give "A\r\nB".
    if (!backups.failures.empty()) {
        std::string message;
        for (const auto& failure : backups.failures) {
            message += (message.empty() ? "" : "\r\n") + failure;
        }
        throw Error(message);
    }
    return true;
}

void RestoreCleanState(const ProgramFolder& folder, EditorModel& model) {
    const auto resourceBackup = folder.join(names::CleanResFileBackup);
    const auto libraryBackup = folder.join(names::CleanEditorStringsBackup);
    {
        // Opened first, so a missing or held resources.assets throws before the backup is read or
        // anything is written.
        File assets = File::open(folder.join(names::ResourcesAssets), OpenMode::WriteExisting);
        const std::string region = readTrackListBackup(folder.join(names::CleanTrackListBackup));
        // Refused before anything is written: copied over the game's file it would be taken for clean.
        const auto resourceBackupSize = platform::fileSize(resourceBackup);
        // A missing resource backup has no size and passes here; the copy further down skips it.
        if (resourceBackupSize && *resourceBackupSize != game::CleanResFileSize) {
            throw Error("The backup " + quoted(resourceBackup) + " is " +
                        std::to_string(*resourceBackupSize) + " bytes long, not the " +
                        std::to_string(game::CleanResFileSize) + " bytes of a clean resource file");
        }
        // The same offset the region was read from when the backup was taken. Once this write is
        // done, a later copy that throws leaves the region already restored.
        assets.seek(static_cast<std::uint64_t>(game::TrackListOffset));
        assets.writeAll(region.data(), region.size());
        assets.close();
    }
    // A missing backup leaves its file as it is; one that exists must be copied whole.
    if (platform::fileExists(libraryBackup)) {
        platform::replaceByCopy(libraryBackup, folder.join(names::MusicLibrary));
    }
    if (platform::fileExists(resourceBackup)) {
        platform::replaceByCopy(resourceBackup, folder.join(names::ResourcesAssetsResS),
                                game::CleanResFileSize);
    }
    LoadCleanTrackList(folder, model);
}

}  // namespace stm
