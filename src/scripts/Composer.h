#pragma once

#include "gamedata/EditorModel.h"
#include "platform/Dialogs.h"
#include "shell/ListModel.h"
#include "shell/ProgramFolder.h"

namespace stm {

// A click in the track list: the selected track's listed name goes to Edit1 and its assignment
// (an audio file's path, or "none") to Edit2. Nothing happens without a selection.
void ShowSelectedTrack(EditorModel& model);

// A character typed in the track list: the selected track's assignment goes to Edit2 (Edit1 is
// left alone). Nothing happens without a selection.
void ShowSelectedTrackFile(EditorModel& model);

// The "Replace Selected Track" action: assigns the file named in Edit2 to the selected track when
// it is an existing file, and says so; otherwise changes nothing and warns. Only the file's
// existence is checked, not its kind.
void ReplaceSelectedTrack(EditorModel& model, platform::Dialogs& dialogs);

// The "Save Soundtrack" action: saves the assignments as the soundtrack named in Edit3, that is
// the script CustomSoundtracks\<name>.tracks and a copy of every assigned file in
// CustomSoundtracks\<name>\ under its own name, then refreshes `catalogue` (which drops its
// selection) and tells the user. A name that cannot be a file name or cannot be written in the
// script's code page, and an audio file name the script cannot hold, are refused with a warning
// and nothing is created. The copies and the script are written beside their targets and put in
// place only once all of them are complete, so a failed save (a stm::Error: a missing
// CustomSoundtracks folder, a folder that cannot be created, a copy or write that fails) leaves
// an existing soundtrack of that name as it was and the catalogue unrefreshed.
void SaveSoundtrack(const ProgramFolder& folder, EditorModel& model, ListModel& catalogue,
                    platform::Dialogs& dialogs);

}  // namespace stm
