/*
 * Turns each developer action into a command. The action is a plain function of the program
 * folder, and its factory supplies the command's name and description. run hands the action only
 * the context's folder, so these commands neither print nor show messages; a failure is whatever
 * the action throws.
 */
#include "cli/Commands.h"
#include "devtools/DevTools.h"

namespace stm::cli {

namespace {

// The editor's hidden developer buttons; like them, they print nothing when they succeed.
class DevCommand : public Command {
  public:
    using Action = void (*)(const ProgramFolder&);

    DevCommand(std::string name, std::string description, Action action)
        : Command(std::move(name), std::move(description)), action_(action) {}

    void run(const CommandContext& context) override { action_(context.folder); }

  private:
    // A function pointer, so each command can only name a free function.
    Action action_;
};

}  // namespace

std::unique_ptr<Command> makeNewTrackCommand() {
    return std::make_unique<DevCommand>(
        "new-track",
        "Write the template clip record my_new_track.txt and add a sample entry to the music library",
        &WriteNewTrackTemplate);
}

std::unique_ptr<Command> makeInsertTestCommand() {
    return std::make_unique<DevCommand>(
        "insert-test", "Splice my_new_track.txt into a copy of resources.assets: resources.assets.merged",
        &BinaryInsertTest);
}

std::unique_ptr<Command> makeFixCommand() {
    return std::make_unique<DevCommand>(
        "fix", "Snapshot the music library's clean head into music.mlib.bytes.clean", &SnapshotMusicLibrary);
}

}  // namespace stm::cli
