/*
 * Restores the clean state with a fresh editor model, then reports success through the context's
 * dialogs, which print it to the terminal.
 */
#include "cli/Commands.h"
#include "gamedata/CleanState.h"

namespace stm::cli {

namespace {

// "Restore Original": the clean state back in the game's files.
class RestoreCommand : public Command {
  public:
    RestoreCommand() : Command("restore", "Restore the game's own music from the clean-state backups") {}

    void run(const CommandContext& context) override {
        EditorModel editor;
        RestoreCleanState(context.folder, editor);
        // Reached only if RestoreCleanState returns without throwing.
        context.dialogs.showMessage(
            {platform::Owner::Manager, "Original Velmorian Soundtrack has been restored.",
             "Soundtrack Restored", platform::Icon::Information, platform::Buttons::Ok});
    }
};

}  // namespace

std::unique_ptr<Command> makeRestoreCommand() {
    return std::make_unique<RestoreCommand>();
}

}  // namespace stm::cli
