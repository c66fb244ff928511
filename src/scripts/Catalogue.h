#pragma once

#include <filesystem>

#include "shell/ListModel.h"
#include "shell/ProgramFolder.h"

namespace stm {

// Fills `list` with the saved soundtracks of `folder`: one line per "*.tracks" file (folders
// skipped; hidden and read-only files listed), the file's name less its extension, in the file
// system's order. The list is cleared first, which drops its selection. A missing or unreadable
// folder leaves it empty. Returns whether the list holds a line; false at once for a null list.
bool FindSoundtracks(const std::filesystem::path& folder, ListModel* list);

// The catalogue of a program folder: FindSoundtracks over its CustomSoundtracks folder.
bool FindSoundtracks(const ProgramFolder& programFolder, ListModel* list);

}  // namespace stm
