#pragma once

#include <string>
#include <vector>

#include "gamedata/EditorModel.h"
#include "platform/Dialogs.h"
#include "shell/ProgramFolder.h"

namespace stm {

// What became of one clean-state backup when the backups were taken.
enum class BackupOutcome {
    AlreadyThere,    // the backup exists; its game file was not looked at
    Taken,           // copied now
    NoBackupFolder,  // there is no backup folder to keep it in (the folder is never created)
    NotClean,        // the game file is not in its clean state: nothing taken
    Failed,          // the copy failed and left nothing behind; the reason is in `failures`
};

struct CleanBackups {
    BackupOutcome resourceFile = BackupOutcome::AlreadyThere;  // clean_res_file.backup
    BackupOutcome trackList = BackupOutcome::AlreadyThere;     // clean_track_list.backup
    BackupOutcome musicLibrary = BackupOutcome::AlreadyThere;  // clean_editor_strings.backup
    std::vector<std::string> failures;                         // one message per Failed backup
};

// Takes each clean-state backup that is missing from the backup folder while its game file is
// clean, without asking anything: the resource file when it is exactly CleanResFileSize long;
// the music list region when its 61 records lie inside it and point at no audio past the clean
// resource file; the music library when it is exactly MusicLibraryHeadLength long. Each copy
// goes to a temporary file that is renamed into place only when complete. The backup folder is
// never created. Throws stm::Error only when the resource file, whose backup is missing, cannot
// be opened (then nothing is taken); a copy that fails is reported in the result, and the other
// backups are still tried.
CleanBackups TakeCleanBackups(const ProgramFolder& folder);

// The start-up backup: TakeCleanBackups, and when the resource file is not clean, the question
// whether to go on (owned by the editor, Yes/No). Returns false when the user answers No: the
// caller ends the program. Throws stm::Error when the resource file cannot be opened or a backup
// copy failed (the messages of every failed copy, separated by CR LF); the start-up shows it through the
// error report and goes on, as after any error of a window's creation.
bool BackupCleanResFile(const ProgramFolder& folder, platform::Dialogs& dialogs);

// The "Restore Tracks" action: writes the first 2948 bytes of clean_track_list.backup over the
// music list region of resources.assets, puts clean_editor_strings.backup over the music library
// and clean_res_file.backup over the resource file, then runs LoadCleanTrackList on `model`.
// A missing library or resource file backup is skipped. Throws stm::Error, and stops there, when
// a file cannot be opened, when the track list backup is shorter than 2948 bytes or the resource
// file backup is not CleanResFileSize long (both before anything is written), or when a copy fails
// (its target keeps its old content).
void RestoreCleanState(const ProgramFolder& folder, EditorModel& model);

}  // namespace stm
