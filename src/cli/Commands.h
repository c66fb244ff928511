#pragma once

#include <memory>

#include "cli/Command.h"

// The tool's commands, one factory each.
namespace stm::cli {

std::unique_ptr<Command> makeListCommand();
std::unique_ptr<Command> makeInstallCommand();
std::unique_ptr<Command> makeRestoreCommand();
std::unique_ptr<Command> makeBackupCommand();
std::unique_ptr<Command> makeTracksCommand();
std::unique_ptr<Command> makeSaveCommand();

// The developer actions, under `dev`.
std::unique_ptr<Command> makeNewTrackCommand();
std::unique_ptr<Command> makeInsertTestCommand();
std::unique_ptr<Command> makeFixCommand();

}  // namespace stm::cli
