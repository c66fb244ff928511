/*
 * Builds a synthetic game folder for tests and offers helpers to read and write file bytes. build
 * lays out one music list record per clip, a music library head and, as options ask,
 * resources.assets, a mostly sparse resources.assets.resS, the library file and backup copies,
 * recording each clip's layout in clips_. soundtrackScript reads those recorded positions to write
 * a script that appends each track and patches its size and offset words, and writeSoundtrack puts
 * that script beside the audio files. cleanResourceBytes recomputes any range of a clean resource
 * file so tests can compare bytes without a stored copy.
 */
#include "GameFolderBuilder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "gamedata/GameFiles.h"

namespace stm::testing {

namespace {

namespace fs = std::filesystem;

// Resource data fills only the first 16 KiB of each 1 MiB stride and the file's last 16 KiB; the
// rest is a hole that reads as zero, keeping large files cheap to create.
constexpr std::uint64_t kResourceDataStride = 1024 * 1024;
constexpr std::uint64_t kResourceDataLength = 16 * 1024;
constexpr std::uint64_t kAssetsSizeAfterRegion = 8192;

// Derives each byte from its position alone, so any range can be regenerated without reading the
// file.
char resourceByteAt(std::uint64_t position) {
    const std::uint64_t mixed = (position * 2654435761ULL) ^ (position >> 16) ^ 0x5A;
    return static_cast<char>((mixed >> 11) & 0xFF);
}

// Position 1048576 + 100 holds data (100 < 16384) and 1048576 + 20000 does not, unless it lies
// within the last 16384 bytes of fileSize.
bool resourcePositionHoldsData(std::uint64_t position, std::uint64_t fileSize) {
    return position % kResourceDataStride < kResourceDataLength || position + kResourceDataLength >= fileSize;
}

// Four bytes, lowest first; readWord reverses this order.
void appendWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// 61 names of varied shape: most plain, one holding a byte 2 that is no marker (the byte four
// places after it is not 14), a few with bytes above 127 (Latin-1).
std::vector<std::string> clipNames() {
    static const std::array<const char*, 8> areas = {"Harbor", "Forest", "Citadel", "Mines",
                                                     "Marsh",  "Tundra", "Village", "Caves"};
    static const std::array<const char*, 5> moods = {"Calm", "Tense", "Battle", "Night", "Dawn"};
    std::vector<std::string> names;
    for (int i = 0; i < game::ClipCount; ++i) {
        char number[4];
        std::snprintf(number, sizeof number, "%02d", i);
        names.push_back(std::string(areas[i % areas.size()]) + "_" + moods[(i / 3) % moods.size()] + "_" +
                        number);
    }
    names[0] = "MainTitle";
    names[7] = std::string("Bell\x02Tower");    // byte 2 at Q, "ower"[3] = 'r' at Q + 4
    names[12] = std::string("Caf\xE9_Nights");  // e acute
    names[33] = std::string("\xC4rger_Theme");  // A umlaut
    names[50] = std::string("End_\xFF");        // y umlaut, the highest byte
    names[60] = "Credits";
    return names;
}

std::string buildLibrary(const std::vector<std::string>& names) {
    // Entries of the library's form (field 1 holding a text and the clip's name) until it is full.
    std::string library;
    for (const auto& name : names) {
        const std::string text = "velmorian_core";
        // For "Credits" the entry is 2 + 14 + 2 + 7 = 25 bytes and the record 27, since each
        // length is a single byte.
        std::string entry;
        entry += '\x0A';
        entry += static_cast<char>(text.size());
        entry += text;
        entry += '\x12';
        entry += static_cast<char>(name.size());
        entry += name;
        std::string record;
        record += '\x0A';
        record += static_cast<char>(entry.size());
        record += entry;
        // The first record that would pass MusicLibraryHeadLength stops the loop, so later names
        // are left out as well.
        if (library.size() + record.size() > static_cast<std::size_t>(game::MusicLibraryHeadLength)) {
            break;
        }
        library += record;
    }
    // The rest up to MusicLibraryHeadLength is filled with letters cycling from 'a' to 'z' by
    // position.
    for (std::size_t i = library.size(); i < static_cast<std::size_t>(game::MusicLibraryHeadLength); ++i) {
        library.push_back(static_cast<char>('a' + i % 26));
    }
    return library;
}

// Stream failures here are not checked; finish detects them through fail() after closing.
void writeAt(std::fstream& file, std::uint64_t offset, const std::string& bytes) {
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::fstream createBinary(const fs::path& path) {
    fs::create_directories(path.parent_path());
    // trunc with in and out creates the file if missing and empties it otherwise, and createBinary
    // throws if that fails.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot create " + path.string());
    }
    return file;
}

// Closing flushes the stream so a failed write shows in fail(); resize_file then sets the exact
// size, cutting or extending.
void finish(std::fstream& file, const fs::path& path, std::uint64_t size) {
    file.close();
    if (file.fail()) {
        throw std::runtime_error("cannot write " + path.string());
    }
    fs::resize_file(path, size);  // extends with a hole where nothing was written
}

}  // namespace

// Positions outside the data areas stay zero, matching the holes of a resource file of exactly
// CleanResFileSize bytes.
std::string cleanResourceBytes(std::uint64_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        if (resourcePositionHoldsData(offset + i, game::CleanResFileSize)) {
            bytes[i] = resourceByteAt(offset + i);
        }
    }
    return bytes;
}

fs::path GameFolderBuilder::musicLibraryRelativePath() {
    return fs::path("StreamingAssets") / "ContentPacks" / "velmorian_core" / "data" / "misc" /
           "music.mlib.bytes";
}

GameFolderBuilder GameFolderBuilder::build(const fs::path& folder, const GameFolderOptions& options) {
    GameFolderBuilder built;
    built.folder_ = folder;
    fs::create_directories(folder);

    // The music list region: 61 records, some names zero-padded to a multiple of four, some
    // records followed by a zero filler word.
    const auto names = clipNames();
    std::string region;
    for (int i = 0; i < game::ClipCount; ++i) {
        ClipLayout clip;
        clip.nameBytes = names[static_cast<std::size_t>(i)];
        clip.nameLength = static_cast<std::uint32_t>(clip.nameBytes.size());
        // recordPos is the record's position in resources.assets: TrackListOffset plus what the
        // region already holds.
        clip.recordPos = game::TrackListOffset + static_cast<std::int32_t>(region.size());
        clip.namePos = clip.recordPos + 4;
        // Clips 1, 4, 7 and so on pad their names with zeros to a multiple of four: a 9-byte name
        // gets 3 zeros, an 8-byte one none.
        clip.zeroPadding = (i % 3 == 1) ? static_cast<int>((4 - clip.nameBytes.size() % 4) % 4) : 0;
        // Clips 2, 6, 10 and so on get an extra zero word after their record, never the last clip.
        clip.fillerWord = i % 4 == 2 && i != game::ClipCount - 1;
        // Offsets step by 1400000 and sizes by 1000 from 600000, so no two clips share an offset
        // or a size.
        clip.resourceOffset = static_cast<std::uint32_t>(i) * 1400000U;
        clip.resourceSize = 600000U + static_cast<std::uint32_t>(i) * 1000U;

        appendWord(region, clip.nameLength);
        region += clip.nameBytes;
        region.append(static_cast<std::size_t>(clip.zeroPadding), '\0');
        const auto markerPos = game::TrackListOffset + static_cast<std::int32_t>(region.size());
        // Six words follow the name and padding: 2, 14, 0, 2, size, offset, putting the size word
        // 16 bytes past the marker and the offset word 20.
        clip.sizeFieldPos = markerPos + 16;
        clip.offsetFieldPos = markerPos + 20;
        for (const std::uint32_t word : {2U, 14U, 0U, 2U, clip.resourceSize, clip.resourceOffset}) {
            appendWord(region, word);
        }
        if (clip.fillerWord) {
            appendWord(region, 0);
        }
        built.clips_.push_back(clip);
    }
    // The records must fit TrackListLength; the zero-filled region is then shared by the assets
    // file and the track list backup.
    if (region.size() > static_cast<std::size_t>(game::TrackListLength)) {
        throw std::logic_error("synthetic clip records do not fit the music list region");
    }
    region.resize(static_cast<std::size_t>(game::TrackListLength), '\0');
    built.trackListRegion_ = region;
    built.musicLibrary_ = buildLibrary(names);
    // resources.assets ends kAssetsSizeAfterRegion bytes after the region's start.
    built.assetsSize_ = static_cast<std::uint64_t>(game::TrackListOffset) + kAssetsSizeAfterRegion;

    if (options.assets) {
        const auto path = folder / "resources.assets";
        auto file = createBinary(path);
        // Pattern bytes fill the first 64 KiB and the tail after the region; anything between
        // stays zero once finish sets the size.
        std::string head(65536, '\0');
        for (std::size_t i = 0; i < head.size(); ++i) {
            head[i] = resourceByteAt(i * 7 + 3);
        }
        writeAt(file, 0, head);
        writeAt(file, static_cast<std::uint64_t>(game::TrackListOffset), region);
        // The tail runs from the region's end to exactly assetsSize_.
        std::string tail(kAssetsSizeAfterRegion - static_cast<std::uint64_t>(game::TrackListLength), '\0');
        for (std::size_t i = 0; i < tail.size(); ++i) {
            tail[i] = resourceByteAt(i * 13 + 1);
        }
        writeAt(file, static_cast<std::uint64_t>(game::TrackListOffset + game::TrackListLength), tail);
        finish(file, path, built.assetsSize_);
    }

    // The delta lets a test make the resource file larger or smaller than the clean size.
    const std::uint64_t resourceSize = static_cast<std::uint64_t>(
        static_cast<std::int64_t>(game::CleanResFileSize) + options.resourceFileSizeDelta);
    auto writeResourceFile = [&](const fs::path& path) {
        auto file = createBinary(path);
        // One data area per stride, trimmed by min where the file ends mid-area.
        for (std::uint64_t at = 0; at < resourceSize; at += kResourceDataStride) {
            const auto length = static_cast<std::size_t>(std::min(kResourceDataLength, resourceSize - at));
            writeAt(file, at, cleanResourceBytes(at, length));
        }
        // The last 16 KiB, or the whole file when smaller, is written too, since
        // resourcePositionHoldsData treats the end as data.
        const std::uint64_t lastStart =
            resourceSize > kResourceDataLength ? resourceSize - kResourceDataLength : 0;
        writeAt(file, lastStart,
                cleanResourceBytes(lastStart, static_cast<std::size_t>(resourceSize - lastStart)));
        finish(file, path, resourceSize);
    };
    if (options.resourceFile) {
        writeResourceFile(folder / "resources.assets.resS");
    }
    if (options.musicLibrary) {
        writeFileBytes(folder / musicLibraryRelativePath(), built.musicLibrary_);
    }
    // Backups are written only inside CustomSoundtracks/backup, each holding the same bytes as the
    // file it copies.
    if (options.customSoundtracks) {
        fs::create_directories(folder / "CustomSoundtracks");
        if (options.backupFolder) {
            const auto backup = folder / "CustomSoundtracks" / "backup";
            fs::create_directories(backup);
            if (options.trackListBackup) {
                writeFileBytes(backup / "clean_track_list.backup", region);
            }
            if (options.libraryBackup) {
                writeFileBytes(backup / "clean_editor_strings.backup", built.musicLibrary_);
            }
            if (options.resourceFileBackup) {
                writeResourceFile(backup / "clean_res_file.backup");
            }
        }
    }
    return built;
}

std::string GameFolderBuilder::soundtrackScript(const std::string& name,
                                                const std::vector<SoundtrackTrack>& tracks) const {
    // The stable sort puts lines in clip order whatever order the caller used and keeps tracks
    // with the same index in their given order.
    std::vector<SoundtrackTrack> ordered = tracks;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.trackIndex < b.trackIndex; });
    std::string script;
    char hex[16];
    for (const auto& track : ordered) {
        // at() throws for a trackIndex beyond the recorded clips.
        const auto& clip = clips_.at(static_cast<std::size_t>(track.trackIndex));
        // Track names are single bytes; the ones used here are the same bytes in Windows-1252.
        script += "binary_append*resources.assets.resS*CustomSoundtracks\\" + name + "\\" + track.fileName +
                  "*[" + clip.nameBytes + "]\r\n";
        // Positions go out as uppercase hex after "$", which ReadScriptInteger reads as
        // hexadecimal; each append is followed by patches of that clip's size and offset words.
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(clip.sizeFieldPos));
        script += std::string("patch_dword*resources.assets*$") + hex + "*res_size\r\n";
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(clip.offsetFieldPos));
        script += std::string("patch_dword*resources.assets*$") + hex + "*res_offset\r\n";
    }
    return script;
}

void GameFolderBuilder::writeSoundtrack(const std::string& name,
                                        const std::vector<SoundtrackTrack>& tracks) const {
    const auto soundtracks = folder_ / "CustomSoundtracks";
    fs::create_directories(soundtracks / name);
    for (const auto& track : tracks) {
        writeFileBytes(soundtracks / name / track.fileName, track.audioBytes);
    }
    // Audio files go into a folder named after the soundtrack and the script beside it as
    // name.tracks, whose lines reach those files through CustomSoundtracks\name.
    writeFileBytes(soundtracks / (name + ".tracks"), soundtrackScript(name, tracks));
}

std::string readFileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A read past the end yields fewer bytes; the string is cut to gcount, which readWord uses to
// detect a missing word.
std::string readFileRange(const fs::path& path, std::uint64_t offset, std::size_t length) {
    std::ifstream file(path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(length, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(length));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

void writeFileBytes(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open and a short write both throw.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::uint32_t readWord(const fs::path& path, std::uint64_t offset) {
    const std::string bytes = readFileRange(path, offset, 4);
    if (bytes.size() != 4) {
        throw std::runtime_error("no word at that offset of " + path.string());
    }
    std::uint32_t value = 0;
    // Bytes are combined from the last to the first, making the first the lowest: 01 02 00 00
    // gives 0x201, that is 513.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    return value;
}

// Sizes are compared first, so the loop sees only files of equal length; each pair of 1 MiB reads
// must return the same count and bytes.
bool filesEqual(const fs::path& a, const fs::path& b) {
    if (fs::file_size(a) != fs::file_size(b)) {
        return false;
    }
    std::ifstream fileA(a, std::ios::binary);
    std::ifstream fileB(b, std::ios::binary);
    std::vector<char> blockA(1 << 20);
    std::vector<char> blockB(1 << 20);
    while (fileA && fileB) {
        fileA.read(blockA.data(), static_cast<std::streamsize>(blockA.size()));
        fileB.read(blockB.data(), static_cast<std::streamsize>(blockB.size()));
        if (fileA.gcount() != fileB.gcount() ||
            !std::equal(blockA.begin(), blockA.begin() + fileA.gcount(), blockB.begin())) {
            return false;
        }
    }
    return true;
}

// Writes each offset and bytes pair, then sets the size, so every byte left unwritten reads as
// zero.
void writeSparseFile(const fs::path& path, std::uint64_t size,
                     const std::vector<std::pair<std::uint64_t, std::string>>& data) {
    auto file = createBinary(path);
    for (const auto& [offset, bytes] : data) {
        writeAt(file, offset, bytes);
    }
    finish(file, path, size);
}

}  // namespace stm::testing
