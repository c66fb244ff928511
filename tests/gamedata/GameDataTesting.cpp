/*
 * Implements the shared game data test helpers: reading the track list region of the asset file,
 * single-limit fault settings for ScopedIoFault, in-place and appending file edits, little-endian
 * words, folder listings and capture of an stm::Error message.
 */
#include "GameDataTesting.h"

#include <fstream>
#include <stdexcept>

#include "gamedata/GameFiles.h"
#include "platform/Error.h"

namespace stm::testing {

std::string GameFolderTest::assetsRegion() const {
    return readFileRange(assets(), static_cast<std::uint64_t>(game::TrackListOffset),
                         static_cast<std::size_t>(game::TrackListLength));
}

// Only the write limit is set; the read limit keeps its default.
platform::ScopedIoFault::Limits fullDiskAfter(std::uint64_t bytes) {
    platform::ScopedIoFault::Limits limits;
    limits.bytesThatFit = bytes;
    return limits;
}

platform::ScopedIoFault::Limits readErrorAfter(std::uint64_t bytes) {
    platform::ScopedIoFault::Limits limits;
    limits.bytesReadable = bytes;
    return limits;
}

void patchFile(const std::filesystem::path& path, std::uint64_t offset, const std::string& bytes) {
    // in|out keeps the existing content and does not truncate it, but the open fails if the file
    // does not exist.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's failed state persists, so this single check also catches a failed open or seek.
    if (!file) {
        throw std::runtime_error("cannot patch " + path.string());
    }
}

void appendToFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot append to " + path.string());
    }
}

// Least significant byte first: 0x01020304 gives the bytes 04 03 02 01.
std::string wordBytes(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return bytes;
}

std::set<std::string> entriesOf(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Exceptions of other types are not caught here. When nothing is thrown, it records a non-fatal
// failure and returns an empty string.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "no stm::Error was thrown";
    return {};
}

}  // namespace stm::testing
