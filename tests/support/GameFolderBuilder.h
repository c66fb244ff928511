#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Lays out a synthetic game folder: the game's files as the program expects them, with the
// resource file's 88 MB and the asset file's 1.8 GB kept sparse so that a folder takes well
// under a second. Shared by the tests, the benchmarks and the demo.
namespace stm::testing {

// Where the builder put one clip record of the music list region.
struct ClipLayout {
    std::string nameBytes;  // the name as stored, one byte a character (no padding)
    std::uint32_t nameLength = 0;
    std::int32_t recordPos = 0;
    std::int32_t namePos = 0;
    int zeroPadding = 0;  // zero bytes between the name and the marker
    std::int32_t sizeFieldPos = 0;
    std::int32_t offsetFieldPos = 0;
    bool fillerWord = false;  // a zero word after the record's tail
    std::uint32_t resourceSize = 0;
    std::uint32_t resourceOffset = 0;
};

struct GameFolderOptions {
    bool assets = true;                      // resources.assets
    bool resourceFile = true;                // resources.assets.resS
    std::int64_t resourceFileSizeDelta = 0;  // bytes added to the clean length (negative: fewer)
    bool musicLibrary = true;
    bool customSoundtracks = true;  // the CustomSoundtracks folder
    bool backupFolder = true;       // CustomSoundtracks/backup
    bool trackListBackup = true;    // the two backups that come with the program
    bool libraryBackup = true;
    bool resourceFileBackup = false;  // taken at the first start, so absent by default
};

// One audio file of a soundtrack written by writeSoundtrack.
struct SoundtrackTrack {
    int trackIndex = 0;
    std::string fileName;
    std::string audioBytes;
};

class GameFolderBuilder {
  public:
    // Lays out the folder in `folder` (created if missing) and returns its description.
    static GameFolderBuilder build(const std::filesystem::path& folder,
                                   const GameFolderOptions& options = {});

    const std::filesystem::path& folder() const { return folder_; }
    // A path below the folder, "/" separated ("CustomSoundtracks/backup").
    std::filesystem::path path(const std::string& relative) const { return folder_ / relative; }

    const std::vector<ClipLayout>& clips() const { return clips_; }
    // The clean 2948 bytes of the music list region.
    const std::string& trackListRegion() const { return trackListRegion_; }
    // The clean music library.
    const std::string& musicLibrary() const { return musicLibrary_; }
    std::uint64_t assetsSize() const { return assetsSize_; }

    // Writes CustomSoundtracks/<name>.tracks as the editor writes it, with the audio files in
    // CustomSoundtracks/<name>/. An independent writer, so tests can check the program's against it.
    void writeSoundtrack(const std::string& name, const std::vector<SoundtrackTrack>& tracks) const;
    // The script text (Windows-1252 bytes, CR LF line ends) that writeSoundtrack writes.
    std::string soundtrackScript(const std::string& name, const std::vector<SoundtrackTrack>& tracks) const;

    static std::filesystem::path musicLibraryRelativePath();

  private:
    std::filesystem::path folder_;
    std::vector<ClipLayout> clips_;
    std::string trackListRegion_;
    std::string musicLibrary_;
    std::uint64_t assetsSize_ = 0;
};

// Byte helpers for checking files.
std::string readFileBytes(const std::filesystem::path& path);
std::string readFileRange(const std::filesystem::path& path, std::uint64_t offset, std::size_t length);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);
std::uint32_t readWord(const std::filesystem::path& path, std::uint64_t offset);
// Compares two files in blocks (for the 88 MB ones).
bool filesEqual(const std::filesystem::path& a, const std::filesystem::path& b);
// Makes a file of `size` bytes that is all hole but for a little data at `dataOffsets`.
void writeSparseFile(const std::filesystem::path& path, std::uint64_t size,
                     const std::vector<std::pair<std::uint64_t, std::string>>& data);
// The clean content of the synthetic resource file at [offset, offset + length).
std::string cleanResourceBytes(std::uint64_t offset, std::size_t length);

}  // namespace stm::testing
