#include <algorithm>

#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/PathText.h"
#include "scripts/Catalogue.h"
#include "scripts/InstallSoundtrack.h"

namespace stm::cli {

namespace {

// "Install Selected" with the named soundtrack selected in the catalogue.
class InstallCommand : public Command {
  public:
    InstallCommand()
        : Command("install", "Restore the clean state, then run CustomSoundtracks\\NAME.tracks") {}

    void declareArguments(CLI::App& parser) override {
        parser.add_option("NAME", name_, "The soundtrack's name, as `list` prints it")->required();
    }

    void run(const CommandContext& context) override {
        ListModel catalogue;
        FindSoundtracks(context.folder, &catalogue);
        const auto& names = catalogue.items();
        const auto found = std::find(names.begin(), names.end(), name_);
        // Refused before the clean state is put back: a mistyped name must not touch the game.
        if (found == names.end()) {
            throw Error("There is no soundtrack \"" + name_ + "\" in \"" +
                        platform::pathToUtf8(context.folder.join(game::names::CustomSoundtracks)) + "\"");
        }
        catalogue.select(static_cast<int>(found - names.begin()));
        EditorModel editor;
        InstallSoundtrack(context.folder, catalogue, editor, context.dialogs);
    }

  private:
    std::string name_;
};

}  // namespace

std::unique_ptr<Command> makeInstallCommand() {
    return std::make_unique<InstallCommand>();
}

}  // namespace stm::cli
