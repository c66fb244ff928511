#pragma once

#include <cstdint>
#include <filesystem>

#include "shell/ProgramFolder.h"

// The editor's hidden developer buttons: they build test data in the program folder.
namespace stm {

// Where BinaryInsertTest splices the template record: 8 bytes past the end of the music list.
inline constexpr std::int32_t TestInsertOffset = 1814121724;  // 0x6C214CFC

// Writes `dest` as the first `count` bytes of `source`, the whole of `insert`, then the rest of
// `source`; the two inputs are left unchanged. Both inputs are opened (and held) before `dest` is
// deleted and created, so a missing input leaves an existing `dest` alone. A count outside
// [0, size of `source`] and an input of 2 GiB or more throw stm::Error before `dest` is touched:
// the counts are 32-bit. A short write throws "Stream write error" and leaves what was written.
void InsertFileAt(const std::filesystem::path& source, const std::filesystem::path& insert,
                  const std::filesystem::path& dest, std::int32_t count);

// Splices my_new_track.txt into a copy of resources.assets at TestInsertOffset, giving
// resources.assets.merged.
void BinaryInsertTest(const ProgramFolder& folder);

// Writes the 51-byte template clip record my_new_track.txt (replacing it) and appends one
// 44-byte sample entry to the music library, which must exist.
void WriteNewTrackTemplate(const ProgramFolder& folder);

// Writes music.mlib.bytes.clean: the music library's first 1625 bytes, zero-filled where the
// library is shorter.
void SnapshotMusicLibrary(const ProgramFolder& folder);

}  // namespace stm
