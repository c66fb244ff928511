#pragma once

#include "gamedata/EditorModel.h"
#include "platform/Dialogs.h"
#include "shell/ListModel.h"
#include "shell/ProgramFolder.h"

namespace stm {

// The "Install Selected" action: with a soundtrack selected in `catalogue`, puts the game's files
// back into their clean state (RestoreCleanState, which also rebuilds the editor's track list),
// runs the soundtrack's script CustomSoundtracks\<name>.tracks and tells the user through
// `dialogs` that it is installed. Returns false, having done nothing, when nothing is selected.
// Throws stm::Error at the first failure; what was written before it stays written.
bool InstallSoundtrack(const ProgramFolder& folder, const ListModel& catalogue, EditorModel& model,
                       platform::Dialogs& dialogs);

}  // namespace stm
