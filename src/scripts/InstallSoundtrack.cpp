/*
 * Installs the catalogue's selected soundtrack by restoring the game's clean files and then
 * running its script.
 */
#include "scripts/InstallSoundtrack.h"

#include <string>

#include "gamedata/CleanState.h"
#include "gamedata/GameFiles.h"
#include "scripts/ScriptInterpreter.h"

namespace stm {

bool InstallSoundtrack(const ProgramFolder& folder, const ListModel& catalogue, EditorModel& model,
                       platform::Dialogs& dialogs) {
    if (!catalogue.hasSelection()) {
        return false;
    }
    RestoreCleanState(folder, model);
    // Checked again after the restore. Losing the selection there returns false with the clean
    // state already written.
    if (!catalogue.hasSelection()) {
        return false;
    }
    // The selected line names the script, joined under CustomSoundtracks with the soundtrack
    // extension.
    const std::string& name = catalogue.at(static_cast<std::size_t>(catalogue.selectedIndex()));
    const auto script = folder.join(std::string(game::names::CustomSoundtracks) + name +
                                    std::string(game::names::SoundtrackExtension));
    RunSoundtrackScript(folder, script);
    dialogs.showMessage({platform::Owner::Manager, "Custom Soundtrack has been installed.",
                         "Soundtrack Installed", platform::Icon::Information, platform::Buttons::Ok});
    return true;
}

}  // namespace stm
