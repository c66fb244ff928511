#pragma once

#include <cstdint>

#include "gamedata/EditorModel.h"
#include "shell/ProgramFolder.h"

namespace stm {

// Reads the clip record at `position` of the folder's resources.assets into TrackTable entry
// TrackCount, adds its name to ListBox1 and ListBox3 and "none" to ListBox2, counts it in
// TrackCount and returns where the next record begins. Throws stm::Error when the file cannot be
// opened (`Cannot open file "<path>". <reason>`), when it ends before the record's marker (the
// message names the file), or when the table is full; the model is then left as it was.
std::int32_t ReadTrackRecord(const ProgramFolder& folder, EditorModel& model, std::int32_t position);

// The "Get Clean List" action: empties ListBox1 and ListBox2 (not ListBox3), sets TrackCount to 0
// and reads the 61 clip records from TrackListOffset, so every track ends up unassigned. On an
// error the lists keep the records read before it and TrackCount counts them.
void LoadCleanTrackList(const ProgramFolder& folder, EditorModel& model);

}  // namespace stm
