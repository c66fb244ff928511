#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ListModel.h"

namespace stm {

// What ListBox2 holds for a track that has no audio file assigned (compared exactly).
inline constexpr std::string_view NoTrackAssigned = "none";

// Where one music clip's words lie in resources.assets, as the scan found them.
struct TTrackEntry {
    std::int32_t NameLength = 0;      // the record's first word, as stored
    std::int32_t NamePos = 0;         // the first name byte: the record's position + 4
    std::int32_t SizeFieldPos = 0;    // the clip's ResourceSize word
    std::int32_t OffsetFieldPos = 0;  // the clip's ResourceOffset word, always SizeFieldPos + 4
};

// The editor's state without its window, so that the scan, the composer and the tests work on it
// and the editor window only shows it. Line i of ListBox1 and ListBox2 and TrackTable entry i
// describe the same clip.
struct EditorModel {
    // One entry more than a scan fills.
    std::array<TTrackEntry, 62> TrackTable{};
    // Entries filled by the current scan, and so the entry the next record fills.
    std::int32_t TrackCount = 0;
    ListModel ListBox1;  // track names as listed (UTF-8 of the Latin-1 bytes, cut at the first NUL); its
                         // selection is the selected track
    ListModel ListBox2;  // per track the assigned audio file's full path, or "none"
    ListModel ListBox3;  // the copy of the names that only grows
    std::string Edit1, Edit2 = "none", Edit3;  // hidden name box, file box, soundtrack name box
};

}  // namespace stm
