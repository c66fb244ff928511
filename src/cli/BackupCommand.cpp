/*
 * Implements the backup command: it takes the start-up backups without start-up's question and
 * prints one outcome line for each of the three backups. Only after all lines are printed does it
 * throw for a problem. The checks come in a fixed order: a resource file that is not clean, then
 * the collected failures joined one per line, then a missing backup folder.
 */
#include <string>

#include "cli/Commands.h"
#include "gamedata/CleanState.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/PathText.h"

namespace stm::cli {

namespace {

// Covers every BackupOutcome; "unknown" is returned only for a value outside them.
std::string outcomeText(BackupOutcome outcome) {
    switch (outcome) {
        case BackupOutcome::AlreadyThere:
            return "already there";
        case BackupOutcome::Taken:
            return "taken";
        case BackupOutcome::NoBackupFolder:
            return "not taken: no backup folder";
        case BackupOutcome::NotClean:
            return "not taken: the game's file is not clean";
        case BackupOutcome::Failed:
            return "failed";
    }
    return "unknown";
}

// The backups that start-up takes, without its question: a resource file that is not clean is
// reported as the failure it is, and the command stops there.
class BackupCommand : public Command {
  public:
    BackupCommand()
        : Command(
              "backup",
              "Take the missing clean-state backups, as start-up does; fails when resources.assets.resS is "
              "not clean") {}

    void run(const CommandContext& context) override {
        const CleanBackups backups = TakeCleanBackups(context.folder);
        const struct {
            const char* name;
            BackupOutcome outcome;
        } lines[] = {{"clean_res_file.backup", backups.resourceFile},
                     {"clean_track_list.backup", backups.trackList},
                     {"clean_editor_strings.backup", backups.musicLibrary}};
        bool noBackupFolder = false;
        for (const auto& line : lines) {
            context.out << line.name << ": " << outcomeText(line.outcome) << '\n';
            // Any one of the three backups lacking the folder is enough to fail the command, but
            // only after the earlier checks.
            noBackupFolder = noBackupFolder || line.outcome == BackupOutcome::NoBackupFolder;
        }

        // Checked first, so this message wins even when there are also failures or no backup
        // folder.
        if (backups.resourceFile == BackupOutcome::NotClean) {
            throw Error("Couldn't find a clean resources.assets.resS file for backup.");
        }
        if (!backups.failures.empty()) {
            std::string message;
            for (const auto& failure : backups.failures) {
                // The first failure gets no separator, so "a" and "b" become "a\nb".
                message += (message.empty() ? "" : "\n") + failure;
            }
            throw Error(message);
        }
        // The program never creates the folder; a backup that had nowhere to go was not taken.
        if (noBackupFolder) {
            throw Error("Cannot take the backups: the folder \"" +
                        platform::pathToUtf8(context.folder.join(game::names::BackupFolder)) +
                        "\" does not exist");
        }
    }
};

}  // namespace

std::unique_ptr<Command> makeBackupCommand() {
    return std::make_unique<BackupCommand>();
}

}  // namespace stm::cli
