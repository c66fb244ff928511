#pragma once

#include <cstdint>
#include <string_view>

// What the program relies on in the game's files, and where every file of the program lives.
namespace stm::game {

// The music list region of resources.assets: 61 clip records one after another.
inline constexpr std::int32_t TrackListOffset = 1814118768;  // 0x6C214170
inline constexpr std::int32_t TrackListLength = 2948;
inline constexpr int ClipCount = 61;

// The length of a clean resources.assets.resS; replacement audio is appended after it.
inline constexpr std::uint64_t CleanResFileSize = 88155336;  // 0x054124C8

// The length of a clean music library.
inline constexpr std::int32_t MusicLibraryHeadLength = 1625;

// Relative names below the program folder, exactly as the program forms them: each is appended
// to the folder (which ends with a separator), so the joined text holds a doubled separator that
// the file system takes as one (see ProgramFolder::join).
namespace names {
inline constexpr std::string_view CustomSoundtracks = "\\CustomSoundtracks\\";
inline constexpr std::string_view BackupFolder = "\\CustomSoundtracks\\backup\\";
inline constexpr std::string_view CleanResFileBackup = "\\CustomSoundtracks\\backup\\clean_res_file.backup";
inline constexpr std::string_view CleanTrackListBackup =
    "\\CustomSoundtracks\\backup\\clean_track_list.backup";
inline constexpr std::string_view CleanEditorStringsBackup =
    "\\CustomSoundtracks\\backup\\clean_editor_strings.backup";
inline constexpr std::string_view ResourcesAssets = "\\resources.assets";
inline constexpr std::string_view ResourcesAssetsResS = "\\resources.assets.resS";
inline constexpr std::string_view MusicLibrary =
    "\\StreamingAssets\\ContentPacks\\velmorian_core\\data\\misc\\music.mlib.bytes";
inline constexpr std::string_view ReadMe = "\\Tolvik_ReadMe.txt";
inline constexpr std::string_view NewTrackTemplate = "\\my_new_track.txt";
inline constexpr std::string_view MergedAssets = "\\resources.assets.merged";
inline constexpr std::string_view MusicLibrarySnapshot = "\\music.mlib.bytes.clean";

// The catalogue's search pattern, appended to the CustomSoundtracks folder.
inline constexpr std::string_view SoundtrackPattern = "*.tracks";
inline constexpr std::string_view SoundtrackExtension = ".tracks";
}  // namespace names

}  // namespace stm::game
