#include <cstdint>
#include <limits>
#include <string>

#include "devtools/DevTools.h"
#include "gamedata/GameFiles.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace stm {

namespace {

using platform::File;
using platform::OpenMode;

// The splice counts its bytes in signed 32 bits; a longer input cannot be described.
constexpr std::uint64_t kLargestInput = std::numeric_limits<std::int32_t>::max();

void requireCountable(const File& file, std::uint64_t size) {
    if (size > kLargestInput) {
        throw Error("\"" + platform::pathToUtf8(file.path()) + "\" is too large to splice: " +
                    std::to_string(size) + " bytes, at most " + std::to_string(kLargestInput));
    }
}

// Copies exactly `count` bytes; the kernel copy keeps holes of a sparse source as holes, and
// gives the same bytes as a copy through a small buffer would.
void copyExactly(File& from, File& to, std::uint64_t count) {
    if (platform::copyBytes(from, to, count) != count) {
        throw Error("Stream read error");
    }
}

}  // namespace

void InsertFileAt(const std::filesystem::path& source, const std::filesystem::path& insert,
                  const std::filesystem::path& dest, std::int32_t count) {
    // Both inputs are held before the output is touched, so a missing one leaves it alone.
    File from = File::open(source, OpenMode::Read);
    File inserted = File::open(insert, OpenMode::Read);

    const std::uint64_t sourceSize = from.size();
    const std::uint64_t insertSize = inserted.size();
    requireCountable(from, sourceSize);
    requireCountable(inserted, insertSize);
    if (count < 0 || static_cast<std::uint64_t>(count) > sourceSize) {
        throw Error("Cannot insert at byte " + std::to_string(count) + " of \"" +
                    platform::pathToUtf8(source) + "\", which holds " + std::to_string(sourceSize) +
                    " bytes");
    }
    const auto head = static_cast<std::uint64_t>(count);

    platform::removeFile(dest);
    File to = File::open(dest, OpenMode::Create);
    copyExactly(from, to, head);
    copyExactly(inserted, to, insertSize);
    copyExactly(from, to, sourceSize - head);
    to.close();
}

void BinaryInsertTest(const ProgramFolder& folder) {
    InsertFileAt(folder.join(game::names::ResourcesAssets), folder.join(game::names::NewTrackTemplate),
                 folder.join(game::names::MergedAssets), TestInsertOffset);
}

}  // namespace stm
